#pragma once

#include <cstdint>

#include "model/Color.hpp"
#include "model/Coord.hpp"

namespace tarnel::model {

// A set of squares, one bit each, in the grid's order: bit 0 is a8, bit 7 h8, bit 56 a1 and
// bit 63 h1, so that the square of a Coord is i * 8 + j.
using Bitboard = std::uint64_t;

constexpr Bitboard Bit(int square) { return Bitboard{1} << square; }
constexpr Bitboard RowBits(int row) { return Bitboard{0xFF} << (8 * row); }
constexpr int RowOf(int square) { return square >> 3; }
constexpr int FileOf(int square) { return square & 7; }
constexpr int SquareAt(int row, int file) { return row * 8 + file; }
// The grid row of a side's first rank: 7 for White, 0 for Black.
constexpr short BackRow(COLOR c) { return c == WHITE ? 7 : 0; }
inline int SquareOf(Coord c) { return SquareAt(c.i, c.j); }
inline Coord CoordOf(int square) {
  return Coord(static_cast<short>(RowOf(square)), static_cast<short>(FileOf(square)));
}

inline int CountBits(Bitboard b) { return __builtin_popcountll(b); }

// The squares of a8's colour, as Coord::IsLight tells them.
constexpr Bitboard kLightSquares = 0xAA55AA55AA55AA55ull;
inline int LowestSquare(Bitboard b) { return __builtin_ctzll(b); }
inline int HighestSquare(Bitboard b) { return 63 - __builtin_clzll(b); }
inline int PopLowest(Bitboard& b) {
  const int square = LowestSquare(b);
  b &= b - 1;
  return square;
}
inline bool HasMany(Bitboard b) { return (b & (b - 1)) != 0; }

// What each kind of piece attacks from a square, computed once for the whole program.
struct AttackTables {
  AttackTables();

  Bitboard Knight[64];
  Bitboard King[64];
  Bitboard Pawn[2][64];  // by colour: a white pawn attacks towards row 0
  // The squares outwards from a square in one of eight directions, the square itself left
  // out; directions 0-3 run towards higher squares, 4-7 towards lower ones.
  Bitboard Ray[8][64];
  Bitboard Between[64][64];  // strictly between two squares of one line, else empty
  Bitboard Line[64][64];     // the whole line through two squares of one line, else empty
};

extern const AttackTables kAttacks;

// A slider's attacks along one direction: the ray up to and including the first piece.
inline Bitboard RayAttacks(int direction, int square, Bitboard occupied) {
  const Bitboard ray = kAttacks.Ray[direction][square];
  const Bitboard blockers = ray & occupied;
  if (blockers == 0) {
    return ray;
  }
  const int first = direction < 4 ? LowestSquare(blockers) : HighestSquare(blockers);
  return ray ^ kAttacks.Ray[direction][first];
}

// Directions 0 and 4 run along the columns, 1 and 5 along the rows; the rest are diagonals.
inline Bitboard RookAttacks(int square, Bitboard occupied) {
  return RayAttacks(0, square, occupied) | RayAttacks(1, square, occupied) |
         RayAttacks(4, square, occupied) | RayAttacks(5, square, occupied);
}

inline Bitboard BishopAttacks(int square, Bitboard occupied) {
  return RayAttacks(2, square, occupied) | RayAttacks(3, square, occupied) |
         RayAttacks(6, square, occupied) | RayAttacks(7, square, occupied);
}

}  // namespace tarnel::model
