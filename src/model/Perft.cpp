/*
 * Parses the FEN once, then recurses through the legal moves, summing what each subtree returns.
 */
#include "model/Perft.hpp"

#include "model/Fen.hpp"
#include "model/position/MoveGenerator.hpp"
#include "model/position/Position.hpp"

namespace tarnel::model {

namespace {

std::uint64_t CountLeaves(const Position& position, int depth) {
  PositionMoves moves;
  LegalMoves(position, moves);
  if (depth == 1) {
    return moves.size();
  }
  std::uint64_t leaves = 0;
  for (const PositionMove& move : moves) {
    Position next = position;
    next.Play(move);
    leaves += CountLeaves(next, depth - 1);
  }
  return leaves;
}

}  // namespace

std::uint64_t Perft(const std::string& fen, int depth) {
  // CountLeaves stops at depth 1, so depth 0 is answered here: the starting position is its own
  // single leaf.
  if (depth == 0) {
    return 1;
  }
  return CountLeaves(Fen(fen).GetPosition(), depth);
}

}  // namespace tarnel::model
