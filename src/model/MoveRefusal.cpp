#include "model/MoveRefusal.hpp"

#include <cstdlib>

#include "base/Translation.hpp"
#include "model/Game.hpp"
#include "model/position/Position.hpp"

namespace tarnel::model {

namespace {

// By kind, each a sentence of its own, since languages give the pieces genders.
const char* const kWrongMoves[] = {ToTranslate("a pawn does not move like that"),
                                   ToTranslate("a knight does not move like that"),
                                   ToTranslate("a bishop does not move like that"),
                                   ToTranslate("a rook does not move like that"),
                                   ToTranslate("a queen does not move like that"),
                                   ToTranslate("a king does not move like that")};

// The position the move was tried in, read square by square.
class RefusalAnalysis {
 public:
  explicit RefusalAnalysis(const Position& position) : P(position), Us(P.SideToMove()) {}

  // Why a move that the game refused cannot be played.
  std::string Refusal(int from, int to) const {
    const Kind kind = P.KindAt(from);
    if (kind == NO_KIND) {
      return Filled(Translated("there is no piece on %1%"), {CoordOf(from).GetXY()});
    }
    if (!(P.PiecesOf(Us) & Bit(from))) {
      return (Us == WHITE ? Translated("it is White's turn") : Translated("it is Black's turn"));
    }
    if (kind == KING && IsCastlingStep(from, to)) {
      return CastlingRefusal(from, to);
    }
    if (P.PiecesOf(Us) & Bit(to)) {
      return Translated("you cannot take your own piece");
    }
    if (kind == PAWN) {
      return PawnRefusal(from, to);
    }
    if (!(Position::Reach(kind, from, 0) & Bit(to))) {
      return Translated(kWrongMoves[kind]);
    }
    if (!(Position::Reach(kind, from, P.Occupied()) & Bit(to))) {
      return Translated("a piece stands in the way");
    }
    return CheckRefusal();
  }

 private:
  // A king on its first row asks to castle by stepping onto one of its rooks there, or two
  // files or more onto the c- or g-file.
  bool IsCastlingStep(int from, int to) const {
    if (RowOf(from) != BackRow(Us) || RowOf(to) != RowOf(from)) {
      return false;
    }
    const int step = FileOf(to) - FileOf(from);
    return (P.Pieces(Us, ROOK) & Bit(to)) ||
           (std::abs(step) >= 2 && FileOf(to) == (step > 0 ? 6 : 2));
  }

  std::string CastlingRefusal(int king, int to) const {
    const int rook = P.CastlingRookOf(Us, to > king);
    const bool ontoRook = (P.Pieces(Us, ROOK) & Bit(to)) != 0;
    if (rook < 0 || !(P.Pieces(Us, ROOK) & Bit(rook)) || (ontoRook && rook != to)) {
      return Translated("your king or that rook has already moved");
    }
    if (P.InCheck(Us)) {
      return Translated("you cannot castle out of check");
    }
    switch (P.CastlingBarOf(king, rook)) {
      case CastlingBar::PIECE_BETWEEN:
        return Translated("a piece stands between your king and the rook");
      case CastlingBar::PIECE_BEYOND:
        return Translated("a piece stands where your king or the rook must go");
      case CastlingBar::CROSSED_SQUARE_ATTACKED:
        return Translated("you cannot castle through check");
      default:
        return Translated("your king would be in check");
    }
  }

  // A pawn steps one row forwards, two from its first row, or one diagonally forwards.
  std::string PawnRefusal(int from, int to) const {
    const int forward = Us == WHITE ? -8 : 8;
    const bool diagonal = (kAttacks.Pawn[Us][from] & Bit(to)) != 0;
    const bool single = to == from + forward;
    const bool twice = to == from + 2 * forward && RowOf(from) == BackRow(Us) + forward / 8;
    if (!diagonal && !single && !twice) {
      return Translated("a pawn does not move like that");
    }
    const Bitboard occupied = P.Occupied();
    if (diagonal) {
      const bool takes = (P.PiecesOf(Opposite(Us)) & Bit(to)) || to == P.EnPassantSquare();
      return takes ? CheckRefusal() : Translated("a pawn moves diagonally only to take");
    }
    if (occupied & Bit(to)) {
      return Translated("a pawn cannot take straight ahead");
    }
    if (twice && (occupied & Bit(from + forward))) {
      return Translated("a piece stands in the way");
    }
    return CheckRefusal();
  }

  // A move the pieces allow that the game refused leaves the own king attacked.
  std::string CheckRefusal() const {
    return P.InCheck(Us) ? Translated("your king is in check")
                         : Translated("your king would be in check");
  }

  const Position& P;
  const COLOR Us;
};

}  // namespace

boost::optional<std::string> MoveRefusal(const Position& position, Coord src, Coord dst) {
  Game trial(position);
  if (trial.Move(src, dst)) {
    return boost::none;
  }
  return Translated("Illegal move:") + " " +
         RefusalAnalysis(position).Refusal(SquareOf(src), SquareOf(dst));
}

}  // namespace tarnel::model
