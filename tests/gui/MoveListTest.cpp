#include <gtest/gtest.h>
#include <wx/menu.h>

#include <optional>
#include <string>
#include <vector>

#include "board/WorkDirectory.hpp"
#include "gui/MainFrame.hpp"
#include "gui/board/BoardPanel.hpp"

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
    Transfer = std::make_unique<GameTransfer>(*Frame->GetBoard(), asker);
    Frame->Show();
  }
  ~MoveListTest() override { delete Frame; }

  BoardController& C() { return Frame->GetBoard()->C; }
  MoveList& List() { return *Frame->GetMoveList(); }
  std::string Marked() { return List().Marked() ? List().Marked()->San : std::string(); }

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

  const std::string saved = Work.Path("saved.pgn").string();
  ASSERT_TRUE(Transfer->Save(saved));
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

TEST_F(MoveListTest, WhatCannotBeReadOrWrittenIsToldAndTheGameStays) {
  ASSERT_TRUE(Transfer->Paste("1. e4 e5 *"));
  const std::string broken = Write("broken.pgn", "1. e4 e5 2. Ke3 *\n");
  const std::string missing = Work.Path("missing.pgn").string();
  const std::string unwritable = Work.Path("no/dir/game.pgn").string();
  EXPECT_FALSE(Transfer->Open(broken));
  EXPECT_FALSE(Transfer->Open(missing));
  EXPECT_FALSE(Transfer->Save(unwritable));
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
  EXPECT_FALSE(List().IsShown());
  EXPECT_EQ(Frame->GetBoard()->GetSize().GetWidth(), Frame->GetClientSize().GetWidth());
}

}  // namespace
}  // namespace tarnel::gui
