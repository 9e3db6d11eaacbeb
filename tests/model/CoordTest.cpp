/*
 * Checks that Coord turns square names into row and file indexes and back, and that squares off
 * the board end the program on a failed condition.
 */
#include <gtest/gtest.h>

#include "TestSupport.hpp"
#include "model/Coord.hpp"

namespace tarnel::model {
namespace {

using test::kRangeCondition;

struct SquareName {
  const char* text;
  // Rows count down from rank 8, so e2 is row 8 - 2 = 6, file 4.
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
  // The backquote comes just before 'a', which tests the lower bound of the files.
  for (const char* name : {"e9", "i1", "e0", "a", "", "`5"}) {
    EXPECT_DEATH(Coord{name}, kRangeCondition) << name;
  }
  EXPECT_DEATH(Coord("e22"), "XY.size\\(\\) <= 2");
  EXPECT_DEATH(Coord(3, 8), kRangeCondition);
  EXPECT_DEATH(Coord(-1, 0), kRangeCondition);
}

}  // namespace
}  // namespace tarnel::model
