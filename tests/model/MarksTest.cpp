/*
 * Toggles coloured marks on squares and arrows, where an equal mark is removed and one in another
 * colour replaces the old.
 */
#include <gtest/gtest.h>

#include "model/Marks.hpp"

namespace tarnel::model {
namespace {

TEST(MarksTest, MarkingAgainRemovesInTheSameColourAndRecoloursInAnother) {
  PositionMarks marks;
  marks.Toggle(SquareMark{Coord("e4"), GREEN});
  marks.Toggle(SquareMark{Coord("d5"), GREEN});
  marks.Toggle(SquareMark{Coord("e4"), RED});
  // Recolouring happens in place: e4 turns red but still comes before d5, and the vectors are
  // compared in order.
  EXPECT_EQ(marks.Squares, (std::vector<SquareMark>{{Coord("e4"), RED}, {Coord("d5"), GREEN}}));
  marks.Toggle(SquareMark{Coord("e4"), RED});
  EXPECT_EQ(marks.Squares, (std::vector<SquareMark>{{Coord("d5"), GREEN}}));

  marks.Toggle(ArrowMark{Coord("e2"), Coord("e4"), BLUE});
  marks.Toggle(ArrowMark{Coord("e4"), Coord("e2"), BLUE});  // the other way is another arrow
  EXPECT_EQ(marks.Arrows.size(), 2u);
  marks.Toggle(ArrowMark{Coord("e2"), Coord("e4"), BLUE});
  EXPECT_EQ(marks.Arrows, (std::vector<ArrowMark>{{Coord("e4"), Coord("e2"), BLUE}}));
  EXPECT_FALSE(marks.Empty());
}

}  // namespace
}  // namespace tarnel::model
