#pragma once

#include <boost/optional.hpp>
#include <boost/optional/optional_io.hpp>
#include <sstream>
#include <string>

#include "model/ChessMove.hpp"
#include "model/Fen.hpp"
#include "model/pieces/Piece.hpp"
#include "support/LogCapture.hpp"

namespace tarnel::model {

// How failing expectations show squares and states.
inline std::ostream& operator<<(std::ostream& out, const Coord& c) { return out << c.GetXY(); }

inline std::ostream& operator<<(std::ostream& out, const ChessMove& m) {
  out << m.From << m.To;
  return m.Promotion != 0 ? out << m.Promotion : out;
}

inline void PrintTo(const FenState& s, std::ostream* out) {
  *out << (s.ActiveColor == WHITE ? "w " : "b ") << s.WhiteKingCastling << s.WhiteQueenCastling
       << s.BlackKingCastling << s.BlackQueenCastling << " " << s.EnPassant << " " << s.HalfMove
       << " " << s.FullMove;
}

}  // namespace tarnel::model

namespace tarnel::model::test {

using tarnel::test::LogCapture;

// "a1 a2 a3": the squares of a ray or a path.
inline std::string SquaresText(const vCoord& squares) {
  std::string text;
  for (const Coord& c : squares) {
    text += (text.empty() ? "" : " ") + c.GetXY();
  }
  return text;
}

// "c5 b6 a7|e5 f6": rays joined by bars.
inline std::string RaysText(const vvCoord& rays) {
  std::string text;
  for (const vCoord& ray : rays) {
    text += (text.empty() ? "" : "|") + SquaresText(ray);
  }
  return text;
}

inline std::string PathText(const boost::optional<vCoord>& path) {
  return path ? SquaresText(*path) : "none";
}

// The condition text of the range check of a square.
constexpr const char* kRangeCondition =
    "\\(\\(\\(i\\)>=0 && \\(i\\)<=7\\) && \\(\\(j\\)>=0 && \\(j\\)<=7\\)\\)";

}  // namespace tarnel::model::test
