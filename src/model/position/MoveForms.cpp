#include "model/position/MoveForms.hpp"

#include <cstdlib>

#include "model/Promotion.hpp"

namespace tarnel::model {

namespace {

// King on the e-file and rook in its corner: the castling of the usual game.
bool IsUsualCastling(const PositionMove& move) {
  return move.Castling && FileOf(move.From) == 4 && (FileOf(move.To) == 0 || FileOf(move.To) == 7);
}

// The square a castling move may also be given by: the rook's in the usual game, the king's
// target in Chess960 when no king's step reaches it; -1 when there is none.
int OtherCastlingSquare(const PositionMove& move) {
  if (IsUsualCastling(move)) {
    return move.To;
  }
  const int target = Position::CastlingKingTarget(move);
  return std::abs(FileOf(target) - FileOf(move.From)) >= 2 ? target : -1;
}

}  // namespace

ChessMove ToChessMove(const PositionMove& move) {
  const int to = IsUsualCastling(move) ? Position::CastlingKingTarget(move) : move.To;
  return {CoordOf(move.From), CoordOf(to), PromotionLetter(move.Promotion)};
}

const PositionMove* FindLegalMove(const PositionMoves& moves, Coord src, Coord dst,
                                  bool alternatives) {
  const int from = SquareOf(src);
  const int to = SquareOf(dst);
  for (const PositionMove& move : moves) {
    if (move.From != from) {
      continue;
    }
    if (!move.Castling) {
      if (move.To == to) {
        return &move;
      }
    } else if (ToChessMove(move).To == dst || (alternatives && OtherCastlingSquare(move) == to)) {
      return &move;
    }
  }
  return nullptr;
}

boost::optional<PositionMove> NamedLegalMove(const PositionMoves& moves, const ChessMove& move) {
  const PositionMove* found =
      move.From == move.To ? nullptr : FindLegalMove(moves, move.From, move.To, true);
  if (found == nullptr) {
    return boost::none;
  }
  const bool promotes = found->Promotion != NO_KIND;
  if (promotes != (move.Promotion != 0) || (promotes && !IsPromotionLetter(move.Promotion))) {
    return boost::none;
  }
  PositionMove chosen = *found;
  if (promotes) {
    chosen.Promotion = KindOfLetter(move.Promotion);
  }
  return chosen;
}

}  // namespace tarnel::model
