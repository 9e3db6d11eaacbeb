#pragma once

#include <array>
#include <cstddef>

#include "model/position/Position.hpp"

namespace tarnel::model {

// The moves of one position; room for the most any placement of pieces allows.
class PositionMoves {
 public:
  void Add(const PositionMove& move) { Moves[Size++] = move; }
  void Clear() { Size = 0; }
  std::size_t size() const { return Size; }
  const PositionMove* begin() const { return Moves.data(); }
  const PositionMove* end() const { return Moves.data() + Size; }
  const PositionMove& operator[](std::size_t k) const { return Moves[k]; }

 private:
  std::array<PositionMove, 1024> Moves;
  std::size_t Size = 0;
};

// The legal moves of the side to move.
void LegalMoves(const Position& position, PositionMoves& moves);
// The legal moves of the side to move's pieces of one kind that end on a square; none for
// kings, whose castling only the whole list tells.
void LegalMovesOnto(const Position& position, int target, Kind kind, PositionMoves& moves);
bool HasLegalMove(const Position& position);

// Lists the legal moves of a position. With exactly one king of the side to move, checks and
// pins are worked out first so that only legal moves are made; any other placement has each
// move tried and the first king of the side (in grid order) looked at.
class MoveGenerator {
 public:
  MoveGenerator(const Position& position, PositionMoves& moves);

  void Generate();
  // Only the moves of the side's pieces of one kind, kings aside, that end on target.
  void GenerateOnto(int target, Kind kind);

 private:
  void GenerateWithOneKing();
  void GenerateByTrial();
  // The knights, sliders and pawns among movers, onto target squares only; a pinned piece
  // keeps to its line.
  void AddPieceMoves(Bitboard targets, Bitboard pinned, Bitboard movers);
  void AddPawnMoves(Bitboard targets, Bitboard pinned, Bitboard movers);
  // Keeps the candidates after which the side's first king (in grid order) is safe.
  void KeepLegal(const PositionMoves& candidates);
  void AddPawnMove(int from, int to);
  void AddEnPassant(bool verify);
  void AddKingSteps(int king, bool verify);
  void AddCastling(int king);
  bool KeepsLine(int from, int to, Bitboard pinned) const;
  Bitboard PinnedPieces() const;
  // Whether the mover's king is safe once the squares given are the occupied ones and the
  // piece on removed is gone.
  bool KingSafeWith(Bitboard occupied, int removed) const;

  const Position& P;
  PositionMoves& Moves;
  const COLOR Us;
  const COLOR Them;
  const Bitboard Occupied;
  int King = -1;
};

}  // namespace tarnel::model
