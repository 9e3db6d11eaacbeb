#include <gtest/gtest.h>
#include <wx/menu.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/WorkDirectory.hpp"
#include "gui/GameHeaderView.hpp"
#include "gui/MainFrame.hpp"
#include "gui/board/BoardPanel.hpp"
#include "model/notation/San.hpp"

namespace tarnel::gui {
namespace {

const char* const kVariations =
    "[White \"Anna\"]\n[Black \"Bert\"]\n[Result \"*\"]\n\n"
    "{Open} 1. e4 e5 (1... c5 2. Nf3 (2. c3) d6) 2. Nf3 {Develops} Nc6 3. Bb5 a6 *\n";

// The main window with its move list and its games in and out; what would open a dialog is
// recorded instead.
class MoveListTest : public ::testing::Test {
 protected:
  MoveListTest() : Frame(new MainFrame("Tarnel", wxPoint(50, 50), wxSize(860, 700))) {
    GameTransfer::Asker asker;
    asker.Tell = [this](const std::string& sentence) { Told.push_back(sentence); };
    asker.ChooseGame = [this](const std::vector<GameSummary>& games) {
      Offered = games;
      return Choice;
    };
    asker.ChooseSavePath = [this](const std::string&) { return SavePath; };
    asker.Choose = [this](const std::string& question, const std::vector<std::string>& answers) {
      Asked.push_back(question);
      const auto answer = std::find(answers.begin(), answers.end(), Answer);
      return static_cast<std::size_t>(answer - answers.begin());
    };
    Transfer = std::make_unique<GameTransfer>(*Frame->GetBoard(), Frame->GetSession(), asker);
    Frame->Show();
  }
  ~MoveListTest() override { delete Frame; }

  play::GameSession& C() { return Frame->GetSession(); }
  MoveList& List() { return *Frame->GetMoveList(); }
  std::string Marked() {
    return List().Marked() ? model::notation::SanOf(*List().Marked()) : std::string();
  }

  void Key(int code) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    Frame->GetBoard()->GetEventHandler()->ProcessEvent(event);
  }

  void Click(const model::GameState& node) {
    const wxRect place = List().PlaceOf(node);
    ASSERT_FALSE(place.IsEmpty());
    wxMouseEvent event(wxEVT_LEFT_DOWN);
    event.SetPosition(place.GetPosition() + wxPoint(2, place.GetHeight() / 2));
    event.SetEventObject(&List());
    List().GetEventHandler()->ProcessEvent(event);
  }

  std::string Write(const std::string& name, const std::string& text) {
    return Work.WriteFile(name, text).string();
  }

  test::WorkDirectory Work;
  MainFrame* Frame;
  std::unique_ptr<GameTransfer> Transfer;
  std::vector<std::string> Told;
  std::vector<GameSummary> Offered;
  std::optional<std::size_t> Choice;
  std::optional<std::string> SavePath;
  std::string Answer = "Cancel";  // the answer to every question asked
  std::vector<std::string> Asked;
};

TEST_F(MoveListTest, ShowsTheGameWithItsVariationsAndFollowsEveryStep) {
  ASSERT_TRUE(Transfer->Paste(kVariations));
  EXPECT_EQ(
      List().Text(),
      "{Open} 1. e4 e5 (1... c5 2. Nf3 (2. c3) 2... d6) 2. Nf3 {Develops} 2... Nc6 3. Bb5 a6");
  EXPECT_EQ(Marked(), "a6");  // a game read is shown at its end
  Key(WXK_HOME);
  EXPECT_EQ(List().Marked(), nullptr);
  Key(WXK_RIGHT);
  Key(WXK_RIGHT);
  EXPECT_EQ(Marked(), "e5");
  Key(WXK_DOWN);
  EXPECT_EQ(Marked(), "c5");
  Key(WXK_END);
  EXPECT_EQ(Marked(), "d6");
  Key(WXK_UP);
  EXPECT_EQ(Marked(), "d6");  // no line before it
  Key(WXK_LEFT);
  Key(WXK_DOWN);
  EXPECT_EQ(Marked(), "c3");
  EXPECT_EQ(C().G().GetFen(), "rnbqkbnr/pp1ppppp/8/2p5/4P3/2P5/PP1P1PPP/RNBQKBNR b KQkq - 0 2");
}

TEST_F(MoveListTest, AClickShowsThePositionOfItsMoveAndAMoveFromThereStartsAVariation) {
  ASSERT_TRUE(Transfer->Paste(kVariations));
  const model::GameState& e4 = *C().G().Root().NextStates.front();
  const model::GameState& c5 = *e4.NextStates[1];
  Click(c5);
  EXPECT_EQ(&C().G().Current(), &c5);
  EXPECT_EQ(Marked(), "c5");
  ASSERT_TRUE(C().Move(model::Coord("d2"), model::Coord("d4")));
  Frame->GetBoard()->TakeBack();                                  // no engine: one move
  ASSERT_TRUE(C().Move(model::Coord("g1"), model::Coord("f3")));  // already there: followed
  EXPECT_EQ(c5.NextStates.size(), 2u);
  ASSERT_TRUE(C().Move(model::Coord("b8"), model::Coord("c6")));
  Frame->GetBoard()->NewGame();  // shown at once, the list follows
  EXPECT_EQ(List().Text(), "");
}

// Where a move stands in the list: its row, counted from the first move's, and how many
// levels its row is indented, as a book lays out variations; -1 for a row not checked.
struct MovePlace {
  std::vector<std::size_t> Path;  // the children followed from the first position
  int Row;
  int Level;
};

const model::GameState& NodeAt(const model::GameState& root, const std::vector<std::size_t>& path) {
  const model::GameState* node = &root;
  for (const std::size_t child : path) {
    node = node->NextStates.at(child);
  }
  return *node;
}

TEST_F(MoveListTest, EachVariationHasRowsOfItsOwnIndentedByItsDepth) {
  std::string longLine = "1. e4 e5 (1... c5";
  for (int n = 2; n < 30; ++n) {
    longLine +=
        n % 2 == 0 ? " " + std::to_string(n) + ". Nf3 Nf6" : " " + std::to_string(n) + ". Ng1 Ng8";
  }
  longLine += ") 2. Nf3 *";
  std::vector<std::size_t> inLong = {0, 1};
  inLong.insert(inLong.end(), 56, 0);
  const struct {
    std::string Pgn;
    std::vector<MovePlace> Places;
  } cases[] = {
      {"1. e4 e5 (1... c5 2. Nf3 (2. c3 d5) d6) 2. Nf3 *",
       {{{0}, 0, 0},
        {{0, 0}, 0, 0},
        {{0, 1}, 1, 1},
        {{0, 1, 0}, 1, 1},
        {{0, 1, 1}, 2, 2},
        {{0, 1, 1, 0}, 2, 2},
        {{0, 1, 0, 0}, 3, 1},
        {{0, 0, 0}, 4, 0}}},
      // Two variations of one move, each on its row.
      {"1. e4 e5 (1... c5) (1... e6) 2. Nf3 *",
       {{{0, 1}, 1, 1}, {{0, 2}, 2, 1}, {{0, 0, 0}, 3, 0}}},
      // Three levels closing at once: their brackets stay on the deepest row.
      {"1. d4 d5 (1... Nf6 2. c4 (2. Nf3 g6 (2... d5)) 2... e6) 2. c4 *",
       {{{0, 1}, 1, 1},
        {{0, 1, 0}, 1, 1},
        {{0, 1, 1}, 2, 2},
        {{0, 1, 1, 0}, 2, 2},
        {{0, 1, 1, 1}, 3, 3},
        {{0, 1, 0, 0}, 4, 1},
        {{0, 0, 0}, 5, 0}}},
      // A variation of the first move, with a comment of its own.
      {"1. e4 (1. d4 {The other centre pawn} d5) 1... e5 *",
       {{{1}, 1, 1}, {{1, 0}, -1, 1}, {{0, 0}, -1, 0}}},
      // A long variation's rows all keep its indent.
      {longLine, {{{0, 1}, 1, 1}, {inLong, -1, 1}, {{0, 0, 0}, -1, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pgn);
    ASSERT_TRUE(Transfer->Paste(c.Pgn));
    const model::GameState& root = C().G().Root();
    const wxRect first = List().PlaceOf(NodeAt(root, {0}));
    const int mainStart = List().RowStartOf(NodeAt(root, {0}));
    const auto levelOne = std::find_if(c.Places.begin(), c.Places.end(),
                                       [](const MovePlace& place) { return place.Level == 1; });
    const int step = List().RowStartOf(NodeAt(root, levelOne->Path)) - mainStart;
    ASSERT_GT(step, 0) << "a variation is not indented";
    for (const MovePlace& place : c.Places) {
      const model::GameState& node = NodeAt(root, place.Path);
      const wxRect drawn = List().PlaceOf(node);
      ASSERT_FALSE(drawn.IsEmpty()) << model::notation::SanOf(node);
      if (place.Row >= 0) {
        EXPECT_EQ((drawn.GetY() - first.GetY()) / drawn.GetHeight(), place.Row)
            << model::notation::SanOf(node);
      }
      EXPECT_EQ(List().RowStartOf(node), mainStart + place.Level * step)
          << model::notation::SanOf(node);
      EXPECT_LE(drawn.GetRight(), List().GetClientSize().GetWidth());
    }
  }
  EXPECT_GT(List().Rows(), 4) << "the long variation did not wrap";
}

// The players, their ratings, the event, the site, the date and the result stand above the
// moves; a study's chapter, which has no players, is named by its chapter's name.
TEST_F(MoveListTest, AHeaderAboveTheMovesNamesThePlayersOrTheChapter) {
  ASSERT_TRUE(Transfer->Paste(
      "[Event \"Wch\"]\n[Site \"Dubai UAE\"]\n[Date \"2021.12.03\"]\n[White \"Carlsen\"]\n"
      "[Black \"Nepomniachtchi\"]\n[WhiteElo \"2855\"]\n[BlackElo \"2782\"]\n[Result \"1-0\"]\n\n"
      "1. d4 Nf6 1-0\n"));
  wxTheApp->ProcessPendingEvents();  // the area lays out the header's height
  GameHeaderView& header = *Frame->GetGameHeader();
  ASSERT_TRUE(header.IsShownOnScreen());
  wxString shown = wxJoin(header.Rows(), ' ', '\0');
  shown.Replace("  ", " ");  // the result's gap, when it is not wrapped
  EXPECT_EQ(shown, wxString::FromUTF8("Carlsen (2855) \u2013 Nepomniachtchi (2782) 1-0 Wch, Dubai "
                                      "UAE, 2021.12.03"));
  EXPECT_LE(header.GetScreenRect().GetBottom(), List().GetScreenRect().GetTop());
  EXPECT_EQ(header.GetScreenRect().GetLeft(), List().GetScreenRect().GetLeft());

  ASSERT_TRUE(Transfer->Paste(
      "[Event \"Openings: Italian\"]\n[Site \"https://lichess.org/study/abcdEFGH/ijklMNOP\"]\n"
      "[Result \"*\"]\n[StudyName \"Openings\"]\n[ChapterName \"Italian\"]\n"
      "[ChapterMode \"normal\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bc4 *\n"));
  ASSERT_FALSE(header.Rows().IsEmpty());
  EXPECT_EQ(header.Rows().front(), "Italian");  // the chapter's name, bold
  EXPECT_EQ(List().Text(), "1. e4 e5 2. Nf3 Nc6 3. Bc4");

  ASSERT_TRUE(Transfer->Paste("1. e4 *"));  // no tags: nothing above the moves
  EXPECT_FALSE(header.IsShown());
}

TEST_F(MoveListTest, OpensOneOfSeveralGamesAndSavesWhatItShowsWithItsTags) {
  const std::string path = Write("two.pgn", std::string(kVariations) +
                                                "\n[White \"Cleo\"]\n[Date \"2020.01.02\"]\n\n"
                                                "1. d4 d5 *\n");
  Choice = 1;
  ASSERT_TRUE(Transfer->Open(path));
  ASSERT_EQ(Offered.size(), 2u);
  EXPECT_EQ(SummaryLine(1, Offered[1]), "2. Cleo - ?, *, 2020.01.02");
  EXPECT_EQ(List().Text(), "1. d4 d5");
  Choice = std::nullopt;
  EXPECT_FALSE(Transfer->Open(path));  // chose none: the game stays
  EXPECT_EQ(List().Text(), "1. d4 d5");

  SavePath = Work.Path("saved.pgn").string();
  ASSERT_TRUE(Transfer->SaveAs());
  const std::string text = Work.ReadFile("saved.pgn");
  EXPECT_NE(text.find("[White \"Cleo\"]"), std::string::npos) << text;
  EXPECT_NE(text.find("1. d4 d5 *"), std::string::npos) << text;
  EXPECT_EQ(Told, std::vector<std::string>{});
}

TEST_F(MoveListTest, AGamePlayedHereIsSavedWithItsPlayersDateAndResult) {
  for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
           {"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}}) {
    ASSERT_TRUE(C().Move(model::Coord(from), model::Coord(to)));
  }
  const std::string pgn = Transfer->GamePgn();
  EXPECT_NE(pgn.find("[Result \"0-1\"]"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("[Date \"" + PgnDate(std::time(nullptr)) + "\"]"), std::string::npos) << pgn;
  EXPECT_EQ(pgn.find("[White \"?\"]"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("1. f3 e5 2. g4 Qh4# 0-1"), std::string::npos) << pgn;
  EXPECT_EQ(Transfer->PositionFen(),
            "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
}

// The day a game is first saved stays its date, however often and late it is saved again.
TEST_F(MoveListTest, ASecondSaveKeepsTheDateOfTheFirst) {
  ASSERT_TRUE(C().Move(model::Coord("e2"), model::Coord("e4")));
  Transfer->GamePgn();
  C().GetRecord().SetTag("Date", "2020.01.02");  // as if that first save was long ago
  ASSERT_TRUE(C().Move(model::Coord("e7"), model::Coord("e5")));
  const std::string pgn = Transfer->GamePgn();
  EXPECT_NE(pgn.find("[Date \"2020.01.02\"]"), std::string::npos) << pgn;
}

TEST_F(MoveListTest, WhatCannotBeReadOrWrittenIsToldAndTheGameStays) {
  ASSERT_TRUE(Transfer->Paste("1. e4 e5 *"));
  const std::string broken = Write("broken.pgn", "1. e4 e5 2. Ke3 *\n");
  const std::string missing = Work.Path("missing.pgn").string();
  const std::string unwritable = Work.Path("no/dir/game.pgn").string();
  EXPECT_FALSE(Transfer->Open(broken));
  EXPECT_FALSE(Transfer->Open(missing));
  SavePath = unwritable;
  EXPECT_FALSE(Transfer->SaveAs());
  EXPECT_FALSE(Transfer->Paste("8/8/8/8/8/8/8/8 w - - 0 1"));
  EXPECT_FALSE(Transfer->Paste("no chess here"));
  ASSERT_EQ(Told.size(), 5u);
  EXPECT_EQ(
      Told[0].rfind("The file \"" + broken + "\" cannot be read: game 1, line 1, move 2. Ke3", 0),
      0u)
      << Told[0];
  EXPECT_EQ(Told[1], "The file \"" + missing + "\" cannot be read: No such file or directory.");
  EXPECT_EQ(Told[2],
            "The file \"" + unwritable + "\" cannot be written: No such file or directory.");
  EXPECT_EQ(Told[3], "The pasted position cannot be played: White has no king.");
  EXPECT_EQ(Told[4].rfind("The pasted text is neither a FEN position nor a PGN game", 0), 0u);
  EXPECT_EQ(List().Text(), "1. e4 e5");
}

TEST_F(MoveListTest, APositionFromAFenIsPlayedFromAndTheViewMenuHidesTheList) {
  ASSERT_TRUE(Transfer->Paste("4k3/8/8/8/8/8/4P3/4K3 b - - 0 30"));
  ASSERT_TRUE(C().Move(model::Coord("e8"), model::Coord("d7")));
  Key(WXK_LEFT);
  Key(WXK_RIGHT);
  EXPECT_EQ(List().Text(), "30... Kd7");
  EXPECT_TRUE(C().IsPlayedHere());

  wxCommandEvent hide(wxEVT_MENU, ID_ViewMoveList);
  hide.SetInt(0);
  Frame->GetEventHandler()->ProcessEvent(hide);
  EXPECT_FALSE(List().IsShownOnScreen());
  EXPECT_EQ(Frame->GetBoard()->GetSize().GetWidth(), Frame->GetClientSize().GetWidth());
}

// Each analysed move's score is drawn just after it on its row; a move without one has none,
// and with the scores switched off in the View menu the moves close up.
TEST_F(MoveListTest, ScoresStandBesideTheirMovesUntilSwitchedOff) {
  ASSERT_TRUE(Transfer->Paste("1. e4 {[%eval 0.31]} e5 {[%eval 0.25]} 2. Nf3 Nc6 *"));
  const model::GameState& e4 = *C().G().Root().NextStates.front();
  const model::GameState& e5 = *e4.NextStates.front();
  const model::GameState& nf3 = *e5.NextStates.front();
  const wxRect move = List().PlaceOf(e4);
  const wxRect score = List().ScorePlaceOf(e4);
  ASSERT_FALSE(score.IsEmpty());
  EXPECT_EQ(score.GetY(), move.GetY());
  EXPECT_GE(score.GetLeft(), move.GetRight());
  EXPECT_LT(score.GetLeft(), List().PlaceOf(e5).GetLeft());
  EXPECT_TRUE(List().ScorePlaceOf(nf3).IsEmpty());
  const int e5Before = List().PlaceOf(e5).GetLeft();

  wxCommandEvent hide(wxEVT_MENU, ID_ViewScores);
  hide.SetInt(0);
  Frame->GetEventHandler()->ProcessEvent(hide);
  EXPECT_TRUE(List().ScorePlaceOf(e4).IsEmpty());
  EXPECT_LT(List().PlaceOf(e5).GetLeft(), e5Before);
  EXPECT_FALSE(Frame->GetMenuBar()->IsChecked(ID_ViewScores));
}

// Over many rows, no analysed move is parted from its score at a row's end.
TEST_F(MoveListTest, AMoveAndItsScoreShareTheirRow) {
  std::string pgn;
  for (int ply = 0; ply < 40; ++ply) {
    const char* moves[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
    pgn += (ply % 2 == 0 ? std::to_string(ply / 2 + 1) + ". " : "") + moves[ply % 4] + " {[%eval " +
           std::to_string((ply * 37) % 300 - 150) + ".0" + std::to_string(ply % 10) + "]} ";
  }
  ASSERT_TRUE(Transfer->Paste(pgn + "*"));
  ASSERT_GT(List().Rows(), 5);
  for (const model::GameState* node = &C().G().Root(); !node->NextStates.empty();) {
    node = node->NextStates.front();
    const wxRect score = List().ScorePlaceOf(*node);
    ASSERT_FALSE(score.IsEmpty());
    EXPECT_EQ(score.GetY(), List().PlaceOf(*node).GetY())
        << model::notation::SanOf(*node) << " at ply " << node->Ply;
  }
}

const char* const kThreeGames =
    "[Event \"One\"]\n\n1. e4 e5 *\n\n\n"
    "[Event \"Two\"]\r\n\r\n1. d4 d5 2. c4 *\r\n"
    "\n[Event \"Three\"]\n[Annotator \"  spaced  \"]\n\n1. c4 {kept as it is} *\n";

// Game 2 of 3, played on and saved twice: it is written back in its place, the bytes of the
// other two stay as they were, and no dialog is needed.
TEST_F(MoveListTest, SaveWritesAGameOfAFileBackInItsPlaceAndKeepsTheOthers) {
  const std::string path = Write("three.pgn", kThreeGames);
  const std::string text(kThreeGames);
  const std::size_t second = text.find("[Event \"Two\"]");
  const std::size_t third = text.find("\n[Event \"Three\"]");
  Choice = 1;
  ASSERT_TRUE(Transfer->Open(path));
  ASSERT_TRUE(C().Move(model::Coord("e7"), model::Coord("e6")));
  ASSERT_TRUE(Transfer->Save());
  ASSERT_TRUE(C().Move(model::Coord("b1"), model::Coord("c3")));
  ASSERT_TRUE(Transfer->Save());
  EXPECT_EQ(Asked, std::vector<std::string>{});
  EXPECT_EQ(Told, std::vector<std::string>{});
  const std::string after = Work.ReadFile("three.pgn");
  EXPECT_EQ(after.substr(0, second), text.substr(0, second));
  ASSERT_GE(after.size(), text.size() - third);
  EXPECT_EQ(after.substr(after.size() - (text.size() - third)), text.substr(third));
  EXPECT_NE(after.find("2. c4 e6 3. Nc3"), std::string::npos) << after;
  EXPECT_FALSE(Transfer->IsModified());
}

// A file written by another program since the game was read is not written to unasked.
TEST_F(MoveListTest, AFileChangedOnDiskIsNotOverwrittenWithoutAsking) {
  const std::string path = Write("three.pgn", kThreeGames);
  Choice = 2;
  ASSERT_TRUE(Transfer->Open(path));
  Write("three.pgn", std::string(kThreeGames) + "\n[Event \"Four\"]\n\n1. f4 *\n");
  ASSERT_TRUE(C().Move(model::Coord("e7"), model::Coord("e5")));
  EXPECT_FALSE(Transfer->Save());
  ASSERT_EQ(Asked.size(), 1u);
  EXPECT_EQ(Asked[0].rfind("The file \"" + path + "\" has changed since the game was read", 0), 0u);
  EXPECT_EQ(Work.ReadFile("three.pgn"),
            std::string(kThreeGames) + "\n[Event \"Four\"]\n\n1. f4 *\n");
}

// Save As to a file that exists: the game is added at its end, or replaces it, as answered.
TEST_F(MoveListTest, SaveAsAddsAGameAtTheEndOfAFileOrReplacesIt) {
  const std::string path = Write("three.pgn", kThreeGames);
  ASSERT_TRUE(C().Move(model::Coord("g1"), model::Coord("f3")));
  SavePath = path;
  Answer = "Add at the end";
  ASSERT_TRUE(Transfer->SaveAs());
  const std::string added = Work.ReadFile("three.pgn");
  EXPECT_EQ(added.rfind(kThreeGames, 0), 0u) << added;
  EXPECT_NE(added.find("1. Nf3 *", std::string(kThreeGames).size()), std::string::npos) << added;
  ASSERT_TRUE(C().Move(model::Coord("g8"), model::Coord("f6")));
  ASSERT_TRUE(Transfer->Save()) << "again in the place it was added at";
  EXPECT_EQ(Work.ReadFile("three.pgn").rfind(kThreeGames, 0), 0u);
  EXPECT_NE(Work.ReadFile("three.pgn").find("1. Nf3 Nf6 *"), std::string::npos);

  Answer = "Replace";
  ASSERT_TRUE(Transfer->SaveAs());
  EXPECT_EQ(Work.ReadFile("three.pgn").find("[Event \"One\"]"), std::string::npos);
}

// New game, Open (its caller asks) and Paste of a game ask before moves not saved are lost;
// a game only looked at is not asked about.
TEST_F(MoveListTest, MovesNotSavedAreNotDiscardedWithoutAsking) {
  ASSERT_TRUE(C().Move(model::Coord("e2"), model::Coord("e4")));
  EXPECT_FALSE(Transfer->NewGame());
  EXPECT_FALSE(Transfer->Paste("1. d4 *"));
  EXPECT_EQ(Asked, std::vector<std::string>(2, "Save the current game?"));
  EXPECT_EQ(model::notation::SanOf(C().G().Current()), "e4") << "cancelled: the game stays";

  Answer = "Save";
  SavePath = Work.Path("kept.pgn").string();
  ASSERT_TRUE(Transfer->Paste("1. d4 *"));
  EXPECT_NE(Work.ReadFile("kept.pgn").find("1. e4 *"), std::string::npos);
  EXPECT_EQ(List().Text(), "1. d4");

  Asked.clear();
  EXPECT_TRUE(Transfer->MayDiscard()) << "a game looked at";
  ASSERT_TRUE(Transfer->NewGame());
  ASSERT_TRUE(C().Move(model::Coord("c2"), model::Coord("c4")));
  Answer = "Discard";
  ASSERT_TRUE(Transfer->NewGame());
  EXPECT_EQ(List().Text(), "");
  EXPECT_EQ(Asked.size(), 1u);
}

// A comment of many words wraps to the list's rows instead of running off its right edge;
// a move made after a long game measures only what it adds.
TEST_F(MoveListTest, CommentsWrapAndAMoveLaysOutOnlyWhatItAdds) {
  std::string words;
  for (int n = 0; n < 60; ++n) {
    words += " word" + std::to_string(n);
  }
  ASSERT_TRUE(Transfer->Paste("1. e4 {" + words + " } e5 *"));
  EXPECT_GE(List().Rows(), 4);
  const wxRect e5 = List().PlaceOf(C().G().Current());
  EXPECT_LE(e5.GetRight(), List().GetClientSize().GetWidth());
  EXPECT_EQ(List().Text(), "1. e4 {" + words.substr(1) + "} 1... e5");

  std::string moves;  // 1. a3 a6 2. b3 b6 ... 9. a4 a5 ... 16. h4 h5
  for (int n = 0; n < 16; ++n) {
    const char file = static_cast<char>('a' + n % 8);
    const std::string rank = n < 8 ? "3" : "4";
    const std::string black = n < 8 ? "6" : "5";
    moves += std::to_string(n + 1) + ". " + file + rank + " " + file + black + " ";
  }
  ASSERT_TRUE(Transfer->Paste(moves + "*"));
  EXPECT_EQ(List().LastMeasured(), 32u);  // a move, or a number and its move, each
  ASSERT_TRUE(C().Move(model::Coord("b1"), model::Coord("c3")));
  Frame->GetBoard()->GoTo(C().G().Current());  // a change shown: the list follows
  Key(WXK_LEFT);
  EXPECT_LE(List().LastMeasured(), 2u);
  EXPECT_EQ(List().Text().substr(List().Text().size() - 7), "17. Nc3");
}

// A long comment is shown cut at its 2,000th character, whatever the bytes of its characters:
// as many rows for 3,000 words of two letters as for 1,500, for two accented letters as for
// two plain ones, and fewer for 500.
TEST_F(MoveListTest, ALongCommentIsShownCutAtItsTwoThousandthCharacter) {
  const auto rowsFor = [this](int words, const std::string& word) {
    std::string comment;
    for (int n = 0; n < words; ++n) {
      comment += word + " ";
    }
    EXPECT_TRUE(Transfer->Paste("1. e4 {" + comment + "} *"));
    return List().Rows();
  };
  // The list first overflows here: the toolkit shows the scroll bar later, narrowing the
  // rows, so the counts compared are all taken with the bar in place.
  rowsFor(3000, "ee");
  const int cut = rowsFor(1500, "ee");
  EXPECT_EQ(rowsFor(3000, "ee"), cut);
  EXPECT_EQ(rowsFor(3000, "\u00e9\u00e9"), cut);
  EXPECT_LT(rowsFor(500, "ee"), cut);
}

// The same move is drawn in the main line's bold font and in the variations' plain one, each
// at its own width.
TEST_F(MoveListTest, AMoveTakesTheWidthOfItsOwnFont) {
  ASSERT_TRUE(Transfer->Paste("1. e4 (1. d4 d5) 1... e5 2. Nf3 d5 *"));
  const model::GameState& mainLine = C().G().Current();
  const model::GameState& variation = *mainLine.Root->NextStates[1]->NextStates[0];
  ASSERT_EQ(model::notation::SanOf(mainLine), "d5");
  ASSERT_EQ(model::notation::SanOf(variation), "d5");
  EXPECT_GT(List().PlaceOf(mainLine).GetWidth(), List().PlaceOf(variation).GetWidth());
}

// The list follows the game before it takes a click: a move taken back since the list was
// last shown cannot be chosen (its node is gone).
TEST_F(MoveListTest, AClickNeverReachesAMoveTakenBack) {
  ASSERT_TRUE(Transfer->Paste("1. e4 e5 2. Nf3 *"));
  const wxRect knight = List().PlaceOf(C().G().Current());
  ASSERT_FALSE(knight.IsEmpty());
  C().TakeBack();  // not shown yet
  wxMouseEvent event(wxEVT_LEFT_DOWN);
  event.SetPosition(knight.GetPosition() + wxPoint(2, knight.GetHeight() / 2));
  event.SetEventObject(&List());
  List().GetEventHandler()->ProcessEvent(event);
  EXPECT_EQ(List().Text(), "1. e4 e5");
  EXPECT_EQ(model::notation::SanOf(C().G().Current()), "e5");
}

// A change in the middle of a long game lays out the entries after it as a list built from
// scratch lays them out, measuring only a few of them again, and a click after the change or
// where a move taken back was drawn reaches the move drawn there now.
class MoveListChangeTest : public MoveListTest {
 protected:
  static std::string LongGame() {
    std::string moves;  // 1. a3 a6 ... 16. h4 h5, with a comment and a variation
    for (int n = 0; n < 16; ++n) {
      const char file = static_cast<char>('a' + n % 8);
      moves += std::to_string(n + 1) + ". " + file + (n < 8 ? "3 " : "4 ") + file +
               (n < 8 ? "6 " : "5 ");
      if (n == 9) {
        moves += "{a comment of some words that wraps over rows of the list} ";
      }
      if (n == 11) {
        moves += "(12... Nc6 13. Nc3) ";
      }
    }
    return moves + "17. Nc3 Nc6 18. Nf3 Nf6 19. Rb1 Rb8 20. Ra1 Ra8 21. Rb1 Rb8 *";
  }

  // Every move's place in the list against a list that shows the game from scratch.
  void ExpectLaidOutAfresh() {
    MoveList fresh(
        Frame, [](const model::GameState&) {}, [] {});
    fresh.SetSize(List().GetSize());
    fresh.Follow(C().G(), 0);
    fresh.Scroll(0, 0);
    List().Scroll(0, 0);
    EXPECT_EQ(List().Text(), fresh.Text());
    EXPECT_EQ(List().Rows(), fresh.Rows());
    std::vector<const model::GameState*> nodes{&C().G().Root()};
    while (!nodes.empty()) {
      const model::GameState* node = nodes.back();
      nodes.pop_back();
      nodes.insert(nodes.end(), node->NextStates.begin(), node->NextStates.end());
      if (node->ParentState != nullptr) {
        EXPECT_EQ(List().PlaceOf(*node), fresh.PlaceOf(*node)) << model::notation::SanOf(*node);
      }
    }
  }

  // A step back and forth, which shows the change the controller made.
  void ShowChange() {
    const model::GameState& current = C().G().Current();
    Key(WXK_LEFT);
    Frame->GetBoard()->GoTo(current);
  }

  void ClickAt(wxPoint at) {
    wxMouseEvent event(wxEVT_LEFT_DOWN);
    event.SetPosition(at);
    event.SetEventObject(&List());
    List().GetEventHandler()->ProcessEvent(event);
  }

  const model::GameState& MainLineMove(int ply) {
    const model::GameState* node = &C().G().Root();
    for (int n = 0; n < ply; ++n) {
      node = node->NextStates.front();
    }
    return *node;
  }
};

TEST_F(MoveListChangeTest, AnEditInTheMiddleLaysOutWhatFollowsAsAFreshListWould) {
  ASSERT_TRUE(Transfer->Paste(LongGame()));
  ASSERT_GE(List().Rows(), 8);
  Frame->GetBoard()->GoTo(MainLineMove(9));  // 5. e3
  ASSERT_TRUE(C().Move(model::Coord("b8"), model::Coord("d7")));
  const model::GameState& knight = C().G().Current();
  ShowChange();
  ASSERT_EQ(model::notation::SanOf(knight), "Nd7");
  EXPECT_LT(List().LastMeasured(), 30u) << "the rest of the list, 80 entries, was laid out again";
  ExpectLaidOutAfresh();

  const model::GameState& late = MainLineMove(39);  // 20. Ra1
  ASSERT_EQ(model::notation::SanOf(late), "Ra1");
  Click(late);
  EXPECT_EQ(&C().G().Current(), &late);

  Frame->GetBoard()->GoTo(knight);
  const wxRect taken = List().PlaceOf(knight);
  Frame->GetBoard()->TakeBack();
  ExpectLaidOutAfresh();
  ClickAt(taken.GetPosition() + wxPoint(2, taken.GetHeight() / 2));
  EXPECT_EQ(List().Marked() == nullptr ? std::string() : model::notation::SanOf(*List().Marked()),
            C().G().Current().ParentState == nullptr ? std::string()
                                                     : model::notation::SanOf(C().G().Current()));
  EXPECT_EQ(List().Text().find("Nd7"), std::string::npos);

  Frame->GetBoard()->GoTo(MainLineMove(21));  // 11. c4, just after the comment
  ASSERT_TRUE(C().Move(model::Coord("h6"), model::Coord("h5")));
  ShowChange();
  ExpectLaidOutAfresh();
}

}  // namespace
}  // namespace tarnel::gui
