#pragma once

#include <cstdint>

#include "model/Color.hpp"
#include "model/PieceLetters.hpp"

namespace tarnel::model {

// A position's key is the exclusive or of one random number for each piece on its square,
// each castling right, the en passant file when a pawn of the side to move stands beside the
// pawn that has just made its double step, and White to move. The numbers are those of the
// Polyglot book format, so that the key finds the position in Polyglot books.
constexpr int kPolyglotRandomCount = 781;
extern const std::uint64_t kPolyglotRandom[kPolyglotRandomCount];

// A piece on a square of the grid (a8 = 0); the format counts the squares from a1 instead.
inline std::uint64_t PieceKey(COLOR c, Kind kind, int square) {
  return kPolyglotRandom[64 * (2 * kind + (c == WHITE ? 1 : 0)) + (square ^ 56)];
}

// A castling right, numbered colour * 2 plus 1 for the queen's side; the format numbers
// White's two first.
inline std::uint64_t CastlingKey(int right) { return kPolyglotRandom[768 + (right ^ 2)]; }

inline std::uint64_t EnPassantKey(int file) { return kPolyglotRandom[772 + file]; }

inline std::uint64_t WhiteToMoveKey() { return kPolyglotRandom[780]; }

}  // namespace tarnel::model
