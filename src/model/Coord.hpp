#pragma once

#include <boost/optional.hpp>
#include <string>
#include <string_view>

#include "base/Contract.hpp"

namespace tarnel::model {

// The address of one square: row i counts from rank 8 (0) down to rank 1 (7),
// column j from file a (0) to file h (7). Both always lie in 0..7.
class Coord {
 public:
  short i;
  short j;

  Coord();  // a8
  Coord(short i, short j) : i(i), j(j) { CheckRange(i, j); }
  Coord(std::string XY);  // "e4", file letter in either case
  Coord(const char* XY);
  Coord(const Coord&) = default;
  Coord& operator=(const Coord&) = default;

  bool operator==(const Coord& other) const { return i == other.i && j == other.j; }
  bool operator!=(const Coord& other) const { return !(*this == other); }

  char GetX() const;  // file letter
  char GetY() const;  // rank digit
  std::string GetXY() const;
  // a8 and h1 are light squares: on the grid, the light squares have an even i + j.
  bool IsLight() const { return (i + j) % 2 == 0; }

 private:
  // The condition is the text a broken contract reports; keep its spelling.
  // clang-format off
  static void CheckRange(short i, short j) {
    TN_ASSERT((((i)>=0 && (i)<=7) && ((j)>=0 && (j)<=7)));
  }
  // clang-format on
};

// A file letter from a to h, a rank digit from 1 to 8, as square names write them.
inline bool IsFileLetter(char c) { return c >= 'a' && c <= 'h'; }
inline bool IsRankDigit(char c) { return c >= '1' && c <= '8'; }

// The square a name gives ("e4"): a file letter and a rank digit, nothing more; none for any
// other text.
boost::optional<Coord> ReadSquare(std::string_view name);

}  // namespace tarnel::model
