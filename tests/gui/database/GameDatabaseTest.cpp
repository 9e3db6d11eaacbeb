/*
 * Runs a GameDatabase against PGN files that the tests write to a work directory, and checks what
 * a user would see of it. Open writes a file and runs events until its scan is done. A test then
 * acts on the database or one of its windows and reads the result from the list rows, from the
 * game in Session, or from the sentences gathered in Told. The position search, the opening tree
 * and the players' report draw on the file in front, and the tree can be limited to the games its
 * list's filter leaves. Most waits poll a state flag, because the work goes on after the call that
 * starts it has returned.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "../PendingEvents.hpp"
#include "../board/WorkDirectory.hpp"
#include "gui/board/BoardPanel.hpp"
#include "gui/database/GameDatabase.hpp"
#include "gui/database/OpeningTreeView.hpp"
#include "model/notation/San.hpp"
#include "play/GameSession.hpp"
#include "support/TempDirectory.hpp"

namespace tarnel::gui {
namespace {

// The second game has sound tags but breaks off at 2. Kd3, which no king on e1 can play, so it can
// be listed and filtered but not opened. The third game has no tags, so its row in the White
// column shows its moves instead of a name.
const char* const kThreeGames =
    "[White \"Anna\"]\n[Black \"Bert\"]\n[Result \"1-0\"]\n[Date \"2024.05.01\"]\n\n"
    "1. e4 e5 2. Nf3 Nc6 1-0\n\n"
    "[White \"Cleo\"]\n[Black \"Dora\"]\n[Result \"0-1\"]\n[Date \"2019.01.02\"]\n\n"
    "1. d4 d5 2. Kd3 Ke6 3. Ke4 Kd7 4. Ke5 Ke8 5. Ke6 0-1\n\n"
    "1. c4 e5 2. Nc3 *\n";

// Members are built in the order they are declared, so Session, Frame and Board exist before
// Database is given them. Told comes last, so the callback must not be called while Database is
// still being constructed.
class GameDatabaseTest : public ::testing::Test {
 protected:
  GameDatabaseTest()
      : Frame(new wxFrame(nullptr, wxID_ANY, "board")),
        Board(new BoardPanel(Frame, Session)),
        Database(*Frame, *Board, Session,
                 [this](const std::string& sentence) { Told.push_back(sentence); }) {}
  // The frame destroys its child windows, the board panel among them. This body runs before any
  // member is destroyed, so Session is still there when the panel goes.
  ~GameDatabaseTest() override { delete Frame; }

  // Opens the file and waits until its scan has handed over the whole index and its games'
  // openings are named.
  void Open(const std::string& name, const std::string& text) {
    Database.Open(Work.WriteFile(name, text).string());
    // The scan and the naming are separate phases. With the first condition alone, a test could
    // read the ECO and Opening columns before they are filled from the moves.
    test::WaitWhile([this] { return Database.Scanning() || Database.NamingOpenings(); });
  }

  // Reads the texts through the list control, so the result holds the rows the filter leaves, in
  // the order shown. An index into it is a row of the narrowed list, not the number of a game in
  // the file.
  std::vector<std::string> Rows(GameColumn column = ColumnOf(IndexedTag::White)) {
    std::vector<std::string> rows;
    VirtualList& list = Database.List()->List();
    for (long row = 0; row < list.GetItemCount(); ++row) {
      rows.push_back(list.GetItemText(row, static_cast<int>(column)).utf8_string());
    }
    return rows;
  }

  // Gives the SAN of the first continuation from the root, or an empty text when the session's
  // game has no move yet. The tests use it to tell which game is on the board, since their games
  // open differently.
  std::string FirstMove() {
    const auto& first = Session.G().Root().NextStates;
    return first.empty() ? "" : model::notation::SanOf(*first.front());
  }

  test::WorkDirectory Work;
  play::GameSession Session;  // the game the panel shows, which outlives it
  wxFrame* Frame;
  BoardPanel* Board;
  GameDatabase Database;
  std::vector<std::string> Told;
};

TEST_F(GameDatabaseTest, ListsTheGamesFiltersThemAndOpensTheOneChosenAndItsNeighbours) {
  Open("three.pgn", kThreeGames);
  ASSERT_NE(Database.List(), nullptr);
  EXPECT_TRUE(Database.List()->IsShown());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Anna", "Cleo", "1. c4 e5 2. Nc3"}));
  EXPECT_EQ(Database.List()->Progress().Text(), "3 games in the file.");

  Database.OpenGame(2);
  EXPECT_EQ(FirstMove(), "c4");
  // Steps count from the game opened last, here index 2, so this one tries index 1, the game with
  // the illegal king move. The failure leaves c4 on the board, and from then on the row shows the
  // reason in place of "Cleo".
  Database.StepGame(-1);  // the game before in the list cannot be read: told, and marked
  ASSERT_EQ(Told.size(), 1u);
  EXPECT_NE(Told[0].find("cannot be read"), std::string::npos) << Told[0];
  EXPECT_EQ(FirstMove(), "c4");
  EXPECT_EQ(Rows()[1].rfind("Cannot be read: ", 0), 0u) << Rows()[1];
  Database.OpenGame(0);
  EXPECT_EQ(FirstMove(), "e4");

  EXPECT_EQ(Database.List()->CountText().GetLabel(), "3 games");
  // Matches the date 2019.01.02 of the second game. Its row still begins with "Cannot be read: ",
  // so narrowing the list does not lose that mark.
  Database.List()->FilterBox().SetValue("2019");  // typed: the list narrows at once
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].rfind("Cannot be read: ", 0), 0u);
  EXPECT_EQ(Database.List()->CountText().GetLabel(), "1 of 3 games");
  // Both terms must hold. Anna's game is dated 2024, inside the open range that starts at 2020.
  Database.List()->FilterBox().SetValue("white:anna year:2020-");
  EXPECT_EQ(Rows(), std::vector<std::string>{"Anna"});
  Database.List()->FilterBox().SetValue("");
  // Game 0 was opened last, so this step tries index 1 and the count of sentences goes from 1 to
  // 2.
  Database.StepGame(1);
  EXPECT_EQ(Told.size(), 2u);  // game 2 again, still unreadable
  Database.StepGame(-1);
  EXPECT_EQ(Told.size(), 2u);  // nothing before the first game
  EXPECT_EQ(FirstMove(), "e4");
}

TEST_F(GameDatabaseTest, GamesWithoutOpeningTagsShowTheOpeningTheirMovesReach) {
  // The extra game in front moves the three others down by one row, so the untagged game is row 3.
  // The new game keeps the B00 and the name in its own tags, whatever its moves 1. e4 e5 would be
  // called.
  Open("three.pgn",
       std::string("[ECO \"B00\"]\n[Opening \"Its own\"]\n\n1. e4 e5 *\n\n") + kThreeGames);
  // The third row gets D00 from 1. d4 d5 alone. The illegal second move ends what can be read of
  // that game, yet the moves before it still name an opening.
  EXPECT_EQ(Rows(ColumnOf(IndexedTag::ECO)),
            (std::vector<std::string>{"B00", "C44", "D00", "A21"}));
  EXPECT_EQ(Rows(ColumnOf(IndexedTag::Opening))[3],
            "English Opening: King's English Variation, Reversed Sicilian");
  Database.List()->FilterBox().SetValue("A2");  // the names found are filtered on
  EXPECT_EQ(Rows(), std::vector<std::string>{"1. c4 e5 2. Nc3"});
}

TEST_F(GameDatabaseTest, AFileOfOneGameGoesStraightOntoTheBoard) {
  Open("one.pgn", "[White \"Anna\"]\n\n1. f4 e5 *\n");
  // With a single game there is nothing to choose from, so no list window is made and callers must
  // expect a null List().
  EXPECT_EQ(Database.List(), nullptr);
  EXPECT_EQ(FirstMove(), "f4");
  EXPECT_EQ(Told, std::vector<std::string>{});
}

TEST_F(GameDatabaseTest, WhatCannotBeOpenedIsToldAndTheBoardStays) {
  Open("empty.pgn", "% nothing but a comment\n");
  // Calls the database directly, because the fixture's Open would create the file that has to be
  // missing. The sentence about the empty file was told during the wait before, which fixes the
  // order of the two entries in Told.
  Database.Open(Work.Path("missing.pgn").string());
  test::WaitWhile([this] { return Database.Scanning(); });
  ASSERT_EQ(Told.size(), 2u);
  EXPECT_NE(Told[0].find("holds no PGN game"), std::string::npos) << Told[0];
  EXPECT_NE(Told[1].find("cannot be read"), std::string::npos) << Told[1];
  EXPECT_EQ(Database.List(), nullptr);
  EXPECT_EQ(FirstMove(), "");
}

TEST_F(GameDatabaseTest, FindsTheBoardsPositionInTheGamesOfTheFile) {
  Open("three.pgn", kThreeGames);
  // Of the three games only the first starts with 1. e4, so the search has one game to find and
  // one reply, e5, to list.
  ASSERT_TRUE(Session.Move(model::Coord("e2"), model::Coord("e4")));
  Database.FindShownPosition();
  test::WaitWhile([this] { return Database.Searching(); });
  ASSERT_NE(Database.Search(), nullptr);
  VirtualList& moves = Database.Search()->MoveList();
  ASSERT_EQ(moves.GetItemCount(), 1);
  EXPECT_EQ(moves.GetItemText(0, 0).utf8_string(), "e5");
  EXPECT_EQ(moves.GetItemText(0, 2).utf8_string(), "100.0 %");
  EXPECT_EQ(Database.Search()->Progress().Text(), "1 game reaches the position.");
  Database.Search()->GameList().SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  // Stands for a double click on the row. The event is built by hand, so the row has to be set in
  // it as the control would do.
  wxListEvent open(wxEVT_LIST_ITEM_ACTIVATED, Database.Search()->GameList().GetId());
  open.m_itemIndex = 0;
  Database.Search()->GameList().GetEventHandler()->ProcessEvent(open);
  // Before this the session held only the typed 1. e4. A second move in it shows that the game was
  // loaded from the file.
  EXPECT_EQ(model::notation::SanOf(*Session.G().Root().NextStates.front()->NextStates.front()),
            "e5");
}

// Each of the four players has two games. Only the first two games carry ratings, and the last has
// no result, which lets the tests see how averages and percentages treat missing values.
const char* const kRatedGames =
    "[White \"Anna\"]\n[Black \"Bert\"]\n[WhiteElo \"2400\"]\n[BlackElo \"2200\"]\n"
    "[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 1-0\n\n"
    "[White \"Cleo\"]\n[Black \"Bert\"]\n[WhiteElo \"2000\"]\n[BlackElo \"2200\"]\n"
    "[Result \"0-1\"]\n\n1. e4 c5 0-1\n\n"
    "[White \"Anna\"]\n[Black \"Dora\"]\n[Result \"1/2-1/2\"]\n\n1. e4 e5 2. Bc4 1/2-1/2\n\n"
    "[White \"Dora\"]\n[Black \"Cleo\"]\n[Result \"*\"]\n\n1. d4 d5 *\n";

TEST_F(GameDatabaseTest, TheOpeningTreeFollowsTheBoardAndPlaysTheMoveClicked) {
  OpeningTreeView tree(*Frame, *Board, Session, Database);
  // Follow starts the work for the position and filter of the moment, and the rows are right only
  // once Working has ended. Each change below is therefore read through this helper.
  const auto shows = [&tree] {
    tree.Follow();  // as the window does at every step
    test::WaitWhile([&tree] { return tree.Working(); });
    return tree.Pane()->GetRows();
  };
  EXPECT_FALSE(tree.Pane()->IsShown());  // no file open
  bool asked = false;
  Database.OnFindPosition([&asked] { asked = true; });
  Database.ShowTree();  // Find this position: told why there is no tree
  ASSERT_EQ(Told.size(), 1u);
  EXPECT_EQ(Told[0].rfind("No PGN file of several games is open", 0), 0u) << Told[0];
  EXPECT_FALSE(asked);
  Open("rated.pgn", kRatedGames);
  Database.ShowTree();
  EXPECT_TRUE(asked);
  // The percentages are White's wins, draws and Black's wins. After them come the mover's average
  // rating, (2400 + 2000) / 2 = 2200, and a figure that agrees with the opponents' average plus
  // 400 for a win and less 400 for a loss, over the rated games: 2200 + 400 - 400. The unfinished
  // d4 game is counted but adds to no percentage, and without ratings both figures stay blank.
  EXPECT_EQ(shows(), (std::vector<std::string>{"e4 3 33.3 % 33.3 % 33.3 % 2200 2200",
                                               "d4 1 0.0 % 0.0 % 0.0 %  "}));
  EXPECT_TRUE(tree.Pane()->IsShown());
  EXPECT_EQ(tree.Pane()->GetHeading(), "Opening tree: 4 games reach the position");
  tree.Pane()->ChooseRow(0);  // a click on e4 plays it
  EXPECT_EQ(FirstMove(), "e4");
  // Now Black is the mover. For c5 that is Bert's 2200, and his win against 2000 gives 2000 + 400
  // = 2400. For e5 his loss to 2400 gives 2000, and the unrated draw changes the percentages but
  // not these figures.
  EXPECT_EQ(shows(), (std::vector<std::string>{"e5 2 50.0 % 50.0 % 0.0 % 2200 2000",
                                               "c5 1 0.0 % 0.0 % 100.0 % 2200 2400"}));
  Database.List()->FilterBox().SetValue("white:anna");
  tree.Pane()->FilteredBox().SetValue(true);
  EXPECT_EQ(shows(), (std::vector<std::string>{"e5 2 50.0 % 50.0 % 0.0 % 2200 2000"}));
  EXPECT_EQ(tree.Pane()->GetHeading(),
            "Opening tree of the filtered games: 2 games reach the position");
  // Only the list's filter changes here. The box in the pane stays ticked, so the tree has to take
  // up the new filter at the next Follow.
  Database.List()->FilterBox().SetValue("white:cleo");
  EXPECT_EQ(shows(), (std::vector<std::string>{"c5 1 0.0 % 0.0 % 100.0 % 2200 2400"}));
  EXPECT_EQ(tree.Pane()->GetHeading(),
            "Opening tree of the filtered games: 1 game reaches the position");
  tree.Show(false);
  EXPECT_FALSE(tree.Pane()->IsShown());
}

TEST_F(GameDatabaseTest, APlayersGamesAndASearchKeptStayTheListUntilCleared) {
  Open("rated.pgn", kRatedGames);
  Database.ShowPlayers();
  ASSERT_NE(Database.Players(), nullptr);
  VirtualList& players = Database.Players()->PlayerList();
  ASSERT_EQ(players.GetItemCount(), 4);
  EXPECT_EQ(players.GetItemText(0, 0).utf8_string(), "Anna");  // most games, then by name
  EXPECT_EQ(players.GetItemText(1, 0).utf8_string(), "Bert");
  EXPECT_EQ(players.GetItemText(1, 2).utf8_string(), "50.0 %");
  EXPECT_EQ(players.GetItemText(1, 4).utf8_string(), "2200");
  Database.Players()->ChoosePlayer(1);
  // Bert beat Cleo in 1. e4 c5 and lost to Anna in 1. e4 e5 2. Nf3, 1 point of 2. He has no game
  // with White, and that empty group reads 0.0 % instead of dividing by zero.
  EXPECT_EQ(Database.Players()->ReportText().GetValue().utf8_string(),
            "Bert: 2 games, +1 =0 -1, 50.0 %\n"
            "With White: 0 games, +0 =0 -0, 0.0 %\n"
            "With Black: 2 games, +1 =0 -1, 50.0 %\n"
            "    B20 Sicilian Defense: 1, +1 =0 -0, 100.0 %\n"
            "    C40 King's Knight Opening: 1, +0 =0 -1, 0.0 %\n");  // named by their moves
  Database.Players()->OpenPlayer(1);  // a double click lists Bert's games
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Anna", "Cleo"}));
  EXPECT_EQ(Database.List()->CountText().GetLabel(), "2 of 4 games");
  // The player's games and the text in the box are two filters that both apply. Cleo also plays
  // Black in the last game, but Bert does not play in it, so one row is left.
  Database.List()->FilterBox().SetValue("cleo");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Cleo"}));
  // Removes the kept filter and leaves the box alone, so "cleo" now finds both her games, one of
  // them listed under its White player, Dora.
  Database.List()->ClearFilter();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Cleo", "Dora"}));  // the box still filters
  // Turns the box's filter into the kept one and empties the box. The count stays at 2 of 4, and
  // the next text typed narrows those two further.
  Database.List()->KeepFilter();
  EXPECT_EQ(Database.List()->FilterBox().GetValue(), "");
  EXPECT_EQ(Database.List()->CountText().GetLabel(), "2 of 4 games");
  EXPECT_TRUE(Database.List()->ClearButton().IsEnabled());
  Database.List()->FilterBox().SetValue("white:dora");  // then the list turned round
  const auto exported = Work.Path("exported.pgn");
  // Writes the games left by the kept filter and the box together, here one. The text comes out as
  // it stood in the source, with a blank line after it.
  Database.ExportFilteredTo(exported.string());
  EXPECT_EQ(Told.back(), "1 game written to \"" + exported.string() + "\".");
  EXPECT_EQ(test::ReadFile(exported),
            "[White \"Dora\"]\n[Black \"Cleo\"]\n[Result \"*\"]\n\n1. d4 d5 *\n\n");
}

TEST_F(GameDatabaseTest, SeveralFilesStayOpenAndTheOneWhoseListIsUsedComesToTheFront) {
  Open("three.pgn", kThreeGames);
  // The pointer is kept because List() gives the window of the file in front, which changes with
  // the next Open, while this window stays open.
  GameListWindow* first = Database.List();
  Open("rated.pgn", kRatedGames);
  const std::string three = Work.Path("three.pgn").string();
  const std::string rated = Work.Path("rated.pgn").string();
  EXPECT_NE(Database.List(), first);
  EXPECT_TRUE(first->IsShown());
  EXPECT_EQ(Database.OpenPaths(), (std::vector<std::string>{rated, three}));
  // The event goes to the window that is not in front. Opening a game from it has to bring its
  // file forward too, so that StepGame then walks this list.
  wxListEvent open(wxEVT_LIST_ITEM_ACTIVATED, first->List().GetId());
  open.m_itemIndex = 2;  // 1. c4, a game of the first file only
  first->List().GetEventHandler()->ProcessEvent(open);
  EXPECT_EQ(FirstMove(), "c4");
  EXPECT_EQ(Database.List(), first);
  EXPECT_EQ(Database.OpenPaths(), (std::vector<std::string>{three, rated}));
  Database.StepGame(-1);  // the list in front steps: to its unreadable game 2
  EXPECT_EQ(Told.size(), 1u);
  // OpenPaths lists the file in front first. Opening a path that is already open moves it there
  // and leaves two entries, not three.
  Open("rated.pgn", kRatedGames);  // opened again: read again, in front, not twice
  EXPECT_EQ(Database.OpenPaths(), (std::vector<std::string>{rated, three}));
  EXPECT_EQ(Database.CompleteIndex()->Games.size(), 4u);
  EXPECT_FALSE(Database.BringToFront(Work.Path("none.pgn").string()));
}

}  // namespace
}  // namespace tarnel::gui
