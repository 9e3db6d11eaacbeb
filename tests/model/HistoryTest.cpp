/*
 * Records positions into a History, steps through them, bookmarks and erases them, and compares
 * the results mostly as FEN text. The fixture's one Position works in both directions: Record
 * loads it from a text and hands it to New, while Previous, Next and Erase rebuild a position into
 * it when given its address. The tests therefore look at two things separately: the node the
 * cursor is on, read from Current().Reached, and what was last written to the board, read by
 * OnBoard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestSupport.hpp"
#include "model/Fen.hpp"
#include "model/FenWriter.hpp"
#include "model/History.hpp"
#include "model/position/Position.hpp"

namespace tarnel::model {
namespace {

const std::string kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const std::string kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
const std::string kAfterD4 = "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 1";
const std::string kAfterE4E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2";

// A history with the position it records from and rebuilds into.
class HistoryTest : public ::testing::Test {
 protected:
  HistoryTest() { Load(kStart); }

  // Changes only the position; the history learns of it when Record passes it to New.
  void Load(const std::string& text) { position = Fen(text).GetPosition(); }
  void Record(const std::string& text) {
    Load(text);
    history.New(position);
  }
  // The position, written back.
  std::string OnBoard() { return FenText(position); }

  Position position;
  History history{Fen(kStart).GetPosition()};
};

TEST_F(HistoryTest, NewHistoryHasOnlyItsStart) {
  EXPECT_EQ(FenText(history.Current().Reached), kStart);
  EXPECT_FALSE(history.Previous());
  EXPECT_FALSE(history.Next());
  EXPECT_FALSE(history.Previous(&position));
  // The start has no parent to fall back to, so erasing there must leave it in place.
  history.Erase(&position);
  EXPECT_EQ(FenText(history.Current().Reached), kStart);
}

TEST_F(HistoryTest, StepsBackAndForthAlongOneLine) {
  Record(kAfterE4);
  Record(kAfterE4E5);
  EXPECT_EQ(FenText(history.Current().Reached), kAfterE4E5);
  EXPECT_TRUE(history.Previous(&position));
  EXPECT_EQ(OnBoard(), kAfterE4);
  EXPECT_TRUE(history.Previous(&position));
  EXPECT_EQ(OnBoard(), kStart);
  EXPECT_FALSE(history.Previous(&position));
  EXPECT_TRUE(history.Next(&position));
  EXPECT_TRUE(history.Next(&position));
  EXPECT_EQ(OnBoard(), kAfterE4E5);
  // A step past the end must report false and leave the board as it was.
  EXPECT_FALSE(history.Next(&position));
  EXPECT_EQ(OnBoard(), kAfterE4E5);
}

TEST_F(HistoryTest, CursorMovesLeaveTheBoardAlone) {
  Record(kAfterE4);
  Record(kAfterE4E5);
  // Bookmarks the node after e5, so that RestoreState can bring the cursor back from the start.
  history.SaveState();
  EXPECT_TRUE(history.Previous());
  EXPECT_TRUE(history.Previous());
  EXPECT_EQ(FenText(history.Current().Reached), kStart);
  EXPECT_EQ(OnBoard(), kAfterE4E5);
  history.RestoreState();
  EXPECT_EQ(FenText(history.Current().Reached), kAfterE4E5);
}

TEST_F(HistoryTest, PlayingAfterSteppingBackKeepsTheOldLine) {
  Record(kAfterE4);
  history.Previous(&position);
  Record(kAfterD4);
  EXPECT_EQ(FenText(history.Current().Reached), kAfterD4);
  // The start now has two children, e4 and then d4; Next takes the first, not the one just left.
  history.Previous(&position);
  history.Next(&position);
  EXPECT_EQ(FenText(history.Current().Reached), kAfterE4);  // the first line recorded
}

TEST_F(HistoryTest, EraseUndoesNewAndRebuildsTheParent) {
  Record(kAfterE4);
  Record(kAfterE4E5);
  history.Erase(&position);
  EXPECT_EQ(FenText(history.Current().Reached), kAfterE4);
  EXPECT_EQ(OnBoard(), kAfterE4);
  EXPECT_FALSE(history.Next());
  // Back at the start, Next must still find e4: only the node after e5 was erased.
  history.Previous();
  EXPECT_TRUE(history.Next());
  EXPECT_EQ(FenText(history.Current().Reached), kAfterE4);
}

TEST_F(HistoryTest, ErasingASubtreeDropsTheBookmarkInIt) {
  Record(kAfterE4);
  Record(kAfterE4E5);
  history.SaveState();
  history.Previous(&position);
  history.Previous(&position);
  Record(kAfterD4);  // a second branch from the start
  history.Previous(&position);
  history.Next(&position);  // onto the first branch, e4
  history.Erase(&position);
  EXPECT_EQ(FenText(history.Current().Reached), kStart);
  // The bookmarked node went with the e4 subtree, so restoring must leave the cursor at the start.
  history.RestoreState();
  EXPECT_EQ(FenText(history.Current().Reached), kStart);
  EXPECT_TRUE(history.Next());
  EXPECT_EQ(FenText(history.Current().Reached), kAfterD4);  // the branch left is now the first
}

TEST_F(HistoryTest, RebuildsEveryFieldOfTheState) {
  PositionState recorded;
  recorded.ActiveColor = BLACK;
  recorded.WhiteQueenCastling = true;
  recorded.BlackKingCastling = true;
  recorded.EnPassant = Coord("c6");
  for (short counter : {short{0}, short{1}, short{32767}}) {
    recorded.HalfMove = counter;
    // Keeps the full move at 1 or more: the counters 0, 1 and 32767 give 32767, 32766 and 1, so
    // both fields reach the top of a 16-bit short.
    recorded.FullMove = static_cast<short>(std::max(1, 32767 - counter));
    Position empty;
    empty.SetState(recorded);
    Load(FenText(empty));
    // Recorded twice so that Previous lands on a node with this same state; after a single New the
    // first pass would step back to the start position.
    history.New(position);
    history.New(position);
    history.Previous(&position);
    EXPECT_EQ(position.State(), recorded);
  }
}

}  // namespace
}  // namespace tarnel::model
