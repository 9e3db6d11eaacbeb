#include "model/Marks.hpp"

#include <algorithm>

namespace tarnel::model {

namespace {

// Laid translucent over a light square or a dark one, no mark is taken for either square, for
// another mark, for the check's red or the last move's tint: the servers' darker green over
// the light square of a green board is hardly told from its dark square.
const MarkColorLook kMarkColors[] = {{GREEN, 'G', 22, 217, 22},
                                     {RED, 'R', 150, 20, 60},
                                     {BLUE, 'B', 22, 44, 217},
                                     {YELLOW, 'Y', 230, 143, 0}};

}  // namespace

const MarkColorLook& LookOf(MARK_COLOR color) {
  for (const MarkColorLook& look : kMarkColors) {
    if (look.Color == color) {
      return look;
    }
  }
  return kMarkColors[0];
}

boost::optional<MARK_COLOR> MarkColorOfLetter(char letter) {
  for (const MarkColorLook& look : kMarkColors) {
    if (look.Letter == letter) {
      return look.Color;
    }
  }
  return boost::none;
}

namespace {

template <typename Mark, typename SamePlace>
void ToggleIn(std::vector<Mark>& marks, const Mark& mark, SamePlace samePlace) {
  const auto found = std::find_if(marks.begin(), marks.end(), samePlace);
  if (found == marks.end()) {
    marks.push_back(mark);
  } else if (found->Color == mark.Color) {
    // With a green mark on e4, green again erases it, while red turns it red where it is.
    marks.erase(found);
  } else {
    found->Color = mark.Color;
  }
}

// Putting the same mark twice leaves the list unchanged, where ToggleIn would take the mark away.
template <typename Mark, typename SamePlace>
void PutIn(std::vector<Mark>& marks, const Mark& mark, SamePlace samePlace) {
  const auto found = std::find_if(marks.begin(), marks.end(), samePlace);
  if (found == marks.end()) {
    marks.push_back(mark);
  } else {
    found->Color = mark.Color;
  }
}

}  // namespace

void PositionMarks::Toggle(const SquareMark& mark) {
  ToggleIn(Squares, mark, [&](const SquareMark& m) { return m.Square == mark.Square; });
}

void PositionMarks::Toggle(const ArrowMark& mark) {
  ToggleIn(Arrows, mark,
           [&](const ArrowMark& m) { return m.From == mark.From && m.To == mark.To; });
}

void PositionMarks::Put(const SquareMark& mark) {
  PutIn(Squares, mark, [&](const SquareMark& m) { return m.Square == mark.Square; });
}

void PositionMarks::Put(const ArrowMark& mark) {
  PutIn(Arrows, mark, [&](const ArrowMark& m) { return m.From == mark.From && m.To == mark.To; });
}

}  // namespace tarnel::model
