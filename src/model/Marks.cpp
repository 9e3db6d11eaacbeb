/*
 * Changes the marks of one position through two templates that squares and arrows share. The
 * caller passes a test for the mark's place that leaves the colour out, so a place holds one entry
 * and a recoloured mark keeps its spot in the drawing order.
 */
#include "model/Marks.hpp"

#include <algorithm>

namespace tarnel::model {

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
