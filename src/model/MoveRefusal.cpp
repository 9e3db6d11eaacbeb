#include "model/MoveRefusal.hpp"

#include <cctype>
#include <cstdlib>

#include "model/Algorithm.hpp"
#include "model/Board.hpp"
#include "model/Fen.hpp"
#include "model/Game.hpp"

namespace tarnel::model {

namespace {

std::string PieceName(const PPiece& piece) {
  switch (std::tolower(static_cast<unsigned char>(piece->GetName()))) {
    case 'k':
      return "king";
    case 'q':
      return "queen";
    case 'r':
      return "rook";
    case 'b':
      return "bishop";
    case 'n':
      return "knight";
    default:
      return "pawn";
  }
}

// The position the move was tried in, with the rules that read it.
class RefusalAnalysis {
 public:
  explicit RefusalAnalysis(const std::string& fen) : Rules(&Grid, &State) {
    const Fen text(fen);
    text.BuildBoard(&Grid);
    State = text.GetState();
  }
  RefusalAnalysis(const RefusalAnalysis&) = delete;
  RefusalAnalysis& operator=(const RefusalAnalysis&) = delete;

  // Why a move that the game refused cannot be played.
  std::string Refusal(Coord src, Coord dst) const {
    if (Grid.isEmpty(src)) {
      return "there is no piece on " + src.GetXY();
    }
    const PPiece& piece = Grid[src];
    if (piece->GetColor() != State.ActiveColor) {
      return State.ActiveColor == WHITE ? "it is White's turn" : "it is Black's turn";
    }
    if (IsCastlingStep(piece, src, dst)) {
      return CastlingRefusal(src, dst);
    }
    if (!Grid.isEmpty(dst) && Grid[dst]->GetColor() == piece->GetColor()) {
      return "you cannot take your own piece";
    }
    if (Rules.GetMoveType(src, dst) == UNKNOWN) {
      return piece->IsA('p') ? PawnRefusal(piece, src, dst) : PieceRefusal(piece, src, dst);
    }
    return Rules.IsCheck(State.ActiveColor) ? "your king is in check"
                                            : "your king would be in check";
  }

 private:
  // A king that steps two files along its first rank from its own square asks to castle.
  static bool IsCastlingStep(const PPiece& piece, Coord src, Coord dst) {
    const short firstRank = piece->GetColor() == WHITE ? 7 : 0;
    return piece->IsA('k') && src == Coord(firstRank, 4) && dst.i == firstRank &&
           std::abs(dst.j - src.j) == 2;
  }

  std::string CastlingRefusal(Coord src, Coord dst) const {
    const bool kingSide = dst.j > src.j;
    const bool white = State.ActiveColor == WHITE;
    const bool right = white ? (kingSide ? State.WhiteKingCastling : State.WhiteQueenCastling)
                             : (kingSide ? State.BlackKingCastling : State.BlackQueenCastling);
    const Coord rookSquare(src.i, kingSide ? 7 : 0);
    if (!right || Grid.isEmpty(rookSquare) || !Grid[rookSquare]->IsA('r')) {
      return "your king or that rook has already moved";
    }
    if (Rules.IsCheck(State.ActiveColor)) {
      return "you cannot castle out of check";
    }
    const short step = kingSide ? 1 : -1;
    for (short j = src.j + step; j != rookSquare.j; j += step) {
      if (!Grid.isEmpty(Coord(src.i, j))) {
        return "a piece stands between your king and the rook";
      }
    }
    if (Rules.IsColorAttacking(Coord(src.i, src.j + step), Opposite(State.ActiveColor))) {
      return "you cannot castle through check";
    }
    return "your king would be in check";
  }

  std::string PawnRefusal(const PPiece& pawn, Coord src, Coord dst) const {
    if (!pawn->IsLegalMove(src, dst)) {
      return "a pawn does not move like that";
    }
    if (src.j != dst.j) {
      return "a pawn moves diagonally only to take";
    }
    return Grid.isEmpty(dst) ? "a piece stands in the way" : "a pawn cannot take straight ahead";
  }

  std::string PieceRefusal(const PPiece& piece, Coord src, Coord dst) const {
    if (!piece->GetPath(src, dst)) {
      return "a " + PieceName(piece) + " does not move like that";
    }
    return "a piece stands in the way";
  }

  Board<PPiece> Grid;
  FenState State;
  Algorithm Rules;
};

}  // namespace

boost::optional<std::string> MoveRefusal(const std::string& fen, Coord src, Coord dst) {
  Game trial(fen);
  if (trial.Move(src, dst)) {
    return boost::none;
  }
  return "Illegal move: " + RefusalAnalysis(fen).Refusal(src, dst);
}

}  // namespace tarnel::model
