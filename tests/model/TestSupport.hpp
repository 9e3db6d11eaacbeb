#pragma once

#include <boost/optional.hpp>
#include <boost/optional/optional_io.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "model/ChessMove.hpp"
#include "model/Color.hpp"
#include "model/Fen.hpp"
#include "model/position/Position.hpp"
#include "support/LogCapture.hpp"

namespace tarnel::model {

// How failing expectations show squares and states.
inline std::ostream& operator<<(std::ostream& out, const Coord& c) { return out << c.GetXY(); }

inline std::ostream& operator<<(std::ostream& out, const ChessMove& m) {
  out << m.From << m.To;
  return m.Promotion != 0 ? out << m.Promotion : out;
}

inline void PrintTo(const PositionState& s, std::ostream* out) {
  *out << (s.ActiveColor == WHITE ? "w " : "b ") << s.WhiteKingCastling << s.WhiteQueenCastling
       << s.BlackKingCastling << s.BlackQueenCastling << " " << s.EnPassant << " " << s.HalfMove
       << " " << s.FullMove;
}

}  // namespace tarnel::model

namespace tarnel::model::test {

using tarnel::test::LogCapture;

// "a1 a2 a3": squares in their order.
inline std::string SquaresText(const std::vector<Coord>& squares) {
  std::string text;
  for (const Coord& c : squares) {
    text += (text.empty() ? "" : " ") + c.GetXY();
  }
  return text;
}

// Eight lines of FEN letters, rank 8 first, a dot for an empty square.
inline std::string Rows(const Position& position) {
  std::string text;
  for (int square = 0; square < 64; ++square) {
    const char letter = position.LetterAt(square);
    text += letter == 0 ? '.' : letter;
    if (square % 8 == 7) {
      text += '\n';
    }
  }
  return text;
}

// The condition text of the range check of a square.
constexpr const char* kRangeCondition =
    "\\(\\(\\(i\\)>=0 && \\(i\\)<=7\\) && \\(\\(j\\)>=0 && \\(j\\)<=7\\)\\)";

}  // namespace tarnel::model::test
