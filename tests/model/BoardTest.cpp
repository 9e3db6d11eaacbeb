/*
 * Tests how Coord maps square names to grid indices and how Board stores pieces. Board keeps an
 * emptiness flag apart from the content of a square, so several tests check both: a square can be
 * empty and still return its old piece.
 */
#include <gtest/gtest.h>

#include "TestSupport.hpp"
#include "model/Board.hpp"
#include "model/Coord.hpp"
#include "model/Fen.hpp"

namespace tarnel::model {
namespace {

using test::kRangeCondition;

// Row i counts down from rank 8 and column j up from file a, so e2 is i = 8 - 2 = 6 and j = 4.
struct SquareName {
  const char* text;
  short i;
  short j;
  const char* written;
};

TEST(CoordTest, ParsesSquareNamesAndWritesThemBack) {
  const SquareName names[] = {
      {"a8", 0, 0, "a8"}, {"h1", 7, 7, "h1"}, {"E2", 6, 4, "e2"},
      {"h8", 0, 7, "h8"}, {"d5", 3, 3, "d5"},
  };
  for (const SquareName& name : names) {
    const Coord c(name.text);
    EXPECT_EQ(c.i, name.i) << name.text;
    EXPECT_EQ(c.j, name.j) << name.text;
    EXPECT_EQ(c.GetXY(), name.written) << name.text;
    EXPECT_EQ(Coord(name.i, name.j), c) << name.text;
  }
  EXPECT_EQ(Coord(std::string("g7")), Coord("g7"));
  EXPECT_NE(Coord(6, 4), Coord(4, 6));
  EXPECT_EQ(Coord(), Coord("a8"));
}

TEST(CoordDeathTest, RefusesSquaresOffTheBoard) {
  // The backquote is the character just before 'a', so it tests the lower bound of the column as
  // "i1" tests the upper.
  for (const char* name : {"e9", "i1", "e0", "a", "", "`5"}) {
    EXPECT_DEATH(Coord{name}, kRangeCondition) << name;
  }
  // Too long a name fails another condition, checked by its own pattern; the parentheses are
  // escaped because it is a regular expression.
  EXPECT_DEATH(Coord("e22"), "XY.size\\(\\) <= 2");
  EXPECT_DEATH(Coord(3, 8), kRangeCondition);
  EXPECT_DEATH(Coord(-1, 0), kRangeCondition);
}

class BoardTest : public ::testing::Test {
 protected:
  Board<PPiece> board;
  PPiece pawn = Fen::CreatePiece('P');
  PPiece knight = Fen::CreatePiece('n');
};

TEST_F(BoardTest, StartsEmptyAndDumpsRank8First) {
  EXPECT_EQ(board.dump(),
            "........\n........\n........\n........\n"
            "........\n........\n........\n........\n");
  board.set("a8", knight);
  board.set("h1", pawn);
  const std::string dump = board.dump();
  EXPECT_EQ(dump.front(), 'n');
  // The dump ends in a newline, so h1 is the last character but one.
  EXPECT_EQ(dump[dump.size() - 2], 'P');
}

TEST_F(BoardTest, MoveLeavesTheOldContentOnTheEmptiedSquare) {
  board.set("e2", pawn);
  ASSERT_TRUE(board.move("e2", "e4"));
  // Code must ask isEmpty before using the content, since the pawn can still be read from e2.
  EXPECT_TRUE(board.isEmpty("e2"));
  EXPECT_EQ(board["e2"], pawn);
  EXPECT_FALSE(board.isEmpty("e4"));
  EXPECT_EQ(board["e4"], pawn);
}

TEST_F(BoardTest, MoveReplacesWhatStoodOnTheTarget) {
  board.set("e4", pawn);
  board.set("d5", knight);
  ASSERT_TRUE(board.move("d5", "e4"));
  EXPECT_EQ(board["e4"], knight);
}

TEST_F(BoardTest, MoveFromAnEmptySquareWarnsAndChangesNothing) {
  test::LogCapture log;
  // The occupied target shows that a refused move does not wipe d5.
  board.set("d5", knight);
  const Board<PPiece> before = board;
  EXPECT_FALSE(board.move("c3", "d5"));
  EXPECT_EQ(log.Text(), "You are trying to move a piece that do not exist on board: c3 to d5\n");
  EXPECT_EQ(board, before);
  EXPECT_EQ(board["d5"], knight);
}

TEST_F(BoardTest, ClearRaisesTheFlagsAndKeepsTheContents) {
  board.set("a1", pawn);
  board.set("h8", knight);
  board.clear();
  EXPECT_TRUE(board.isEmpty("a1"));
  EXPECT_TRUE(board.isEmpty("h8"));
  EXPECT_EQ(board["a1"], pawn);
  // Equality skips the leftover content of empty squares, or the cleared board would differ from a
  // new one.
  EXPECT_EQ(board, Board<PPiece>());
}

TEST_F(BoardTest, EqualityComparesOccupationAndLetters) {
  Board<PPiece> other;
  board.set("c3", pawn);
  // A second, separately created pawn shows that letters are compared, not object identity.
  other.set("c3", Fen::CreatePiece('P'));
  EXPECT_EQ(board, other);
  other.set("c3", Fen::CreatePiece('p'));
  EXPECT_NE(board, other);
  other.clear("c3");
  EXPECT_NE(board, other);
}

}  // namespace
}  // namespace tarnel::model
