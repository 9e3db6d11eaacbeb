#pragma once

#include <string>

namespace tarnel {

// A move as two square names in algebraic notation, such as "e2" and "e4".
struct Move {
  std::string src;
  std::string dst;
};

class MoveParser {
 public:
  // Splits a move in long algebraic notation ("e2e4", "e7e8q") into its two squares; a
  // promotion letter is dropped. A square whose two characters are not both there is
  // left empty. Nothing here checks that the names are squares.
  static Move Parse(const std::string& move);
};

}  // namespace tarnel
