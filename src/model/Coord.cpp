/*
 * Converts between square names such as "e4" and grid indices, where '8' minus the rank digit
 * gives the row.
 */
#include "model/Coord.hpp"

#include <cctype>

namespace tarnel::model {

Coord::Coord() : i(0), j(0) {}

// A text shorter than two characters leaves both indices at -1, which CheckRange then refuses.
Coord::Coord(std::string XY) : i(-1), j(-1) {
  TN_ASSERT(XY.size() <= 2);
  if (XY.size() == 2) {
    i = static_cast<short>('8' - XY[1]);
    j = static_cast<short>(std::tolower(static_cast<unsigned char>(XY[0])) - 'a');
  }
  CheckRange(i, j);
}

Coord::Coord(const char* XY) : Coord(std::string(XY)) {}

char Coord::GetX() const { return static_cast<char>('a' + j); }

char Coord::GetY() const { return static_cast<char>('8' - i); }

std::string Coord::GetXY() const { return {GetX(), GetY()}; }

// Unlike the constructor, refuses "E4" and breaks no contract on bad input.
boost::optional<Coord> ReadSquare(std::string_view name) {
  if (name.size() != 2 || !IsFileLetter(name[0]) || !IsRankDigit(name[1])) {
    return boost::none;
  }
  return Coord(static_cast<short>('8' - name[1]), static_cast<short>(name[0] - 'a'));
}

}  // namespace tarnel::model
