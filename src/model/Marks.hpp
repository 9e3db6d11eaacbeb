#pragma once

#include <boost/optional.hpp>
#include <vector>

#include "model/Coord.hpp"

namespace tarnel::model {

// The colours players know from the chess servers' study boards.
enum MARK_COLOR { GREEN, RED, BLUE, YELLOW };

// A colour of marks with the letter comments write it by ("[%csl Ge4]") and the red, green
// and blue of its tint on the board.
struct MarkColorLook {
  MARK_COLOR Color;
  char Letter;
  unsigned char Red;
  unsigned char Green;
  unsigned char Blue;
};
const MarkColorLook& LookOf(MARK_COLOR color);
// The colour a letter of a comment names; none for another letter.
boost::optional<MARK_COLOR> MarkColorOfLetter(char letter);

struct SquareMark {
  Coord Square;
  MARK_COLOR Color = GREEN;

  bool operator==(const SquareMark& other) const {
    return Square == other.Square && Color == other.Color;
  }
};

struct ArrowMark {
  Coord From;
  Coord To;
  MARK_COLOR Color = GREEN;

  bool operator==(const ArrowMark& other) const {
    return From == other.From && To == other.To && Color == other.Color;
  }
};

// The highlighted squares and the arrows drawn on one position, in the order they were
// drawn; at most one mark per square and one arrow per pair of squares.
struct PositionMarks {
  std::vector<SquareMark> Squares;
  std::vector<ArrowMark> Arrows;

  bool Empty() const { return Squares.empty() && Arrows.empty(); }
  bool operator==(const PositionMarks& other) const {
    return Squares == other.Squares && Arrows == other.Arrows;
  }
  // Marking again in the same colour takes the mark away; in another colour, it takes that
  // colour.
  void Toggle(const SquareMark& mark);
  void Toggle(const ArrowMark& mark);
  // Puts the mark, replacing one of another colour in its place.
  void Put(const SquareMark& mark);
  void Put(const ArrowMark& mark);
};

}  // namespace tarnel::model
