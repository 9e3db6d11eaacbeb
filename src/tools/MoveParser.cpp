#include "tools/MoveParser.hpp"

namespace tarnel {

namespace {

constexpr std::size_t kSquareNameLength = 2;

// The square name starting at `offset`, or an empty text when the move is too short for it.
std::string SquareAt(const std::string& move, std::size_t offset) {
  if (move.size() < offset + kSquareNameLength) {
    return {};
  }
  return move.substr(offset, kSquareNameLength);
}

}  // namespace

Move MoveParser::Parse(const std::string& move) {
  return Move{SquareAt(move, 0), SquareAt(move, kSquareNameLength)};
}

}  // namespace tarnel
