/*
 * Checks that Toggle adds a mark, removes one repeated in the same colour and recolours one
 * repeated in another, for squares and for arrows. The lists are compared whole, so the order of
 * the marks counts too.
 */
#include <gtest/gtest.h>

#include "model/Marks.hpp"

namespace tarnel::model {
namespace {

TEST(MarksTest, MarkingAgainRemovesInTheSameColourAndRecoloursInAnother) {
  PositionMarks marks;
  marks.Toggle(SquareMark{Coord("e4"), GREEN});
  marks.Toggle(SquareMark{Coord("d5"), GREEN});
  // Recolouring keeps the mark's place: e4 stays ahead of d5 in the list.
  marks.Toggle(SquareMark{Coord("e4"), RED});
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

// An arrow is its two squares: those that share one end with it are other arrows.
TEST(MarksTest, AnArrowToggledTakesAwayOnlyItself) {
  PositionMarks marks;
  // In turn: the same start, the same end, a start where the toggled arrow ends, and an end where
  // it starts.
  const ArrowMark kept[] = {{Coord("e2"), Coord("e5"), GREEN},
                            {Coord("d2"), Coord("e4"), GREEN},
                            {Coord("e4"), Coord("h7"), GREEN},
                            {Coord("a1"), Coord("e2"), GREEN}};
  marks.Toggle(ArrowMark{Coord("e2"), Coord("e4"), GREEN});
  for (const ArrowMark& arrow : kept) {
    marks.Toggle(arrow);
  }
  marks.Toggle(ArrowMark{Coord("e2"), Coord("e4"), GREEN});
  EXPECT_EQ(marks.Arrows, std::vector<ArrowMark>(std::begin(kept), std::end(kept)));
}

}  // namespace
}  // namespace tarnel::model
