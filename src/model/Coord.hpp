#pragma once

#include <string>

namespace tarnel::model {

// The address of one square: row i counts from rank 8 (0) down to rank 1 (7),
// column j from file a (0) to file h (7). Both always lie in 0..7.
class Coord {
 public:
  short i;
  short j;

  Coord();  // a8
  Coord(short i, short j);
  Coord(std::string XY);  // "e4", file letter in either case
  Coord(const char* XY);
  Coord(const Coord&) = default;
  Coord& operator=(const Coord&) = default;

  bool operator==(const Coord& other) const;
  bool operator!=(const Coord& other) const;

  char GetX() const;  // file letter
  char GetY() const;  // rank digit
  std::string GetXY() const;

 private:
  static void CheckRange(short i, short j);
};

}  // namespace tarnel::model
