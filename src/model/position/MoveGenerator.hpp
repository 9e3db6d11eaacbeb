#pragma once

#include "model/position/Position.hpp"

namespace tarnel::model {

// Lists the legal moves of a position. With exactly one king of the side to move, checks and
// pins are worked out first so that only legal moves are made; any other placement has each
// move tried and the first king of the side (in grid order) looked at.
class MoveGenerator {
 public:
  MoveGenerator(const Position& position, MoveList& moves);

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
  void KeepLegal(const MoveList& candidates);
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
  MoveList& Moves;
  const COLOR Us;
  const COLOR Them;
  const Bitboard Occupied;
  int King = -1;
};

}  // namespace tarnel::model
