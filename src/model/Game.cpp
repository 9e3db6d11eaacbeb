#include "model/Game.hpp"

#include <cctype>
#include <cstdlib>
#include <utility>

#include "tools/Contract.hpp"

namespace tarnel::model {

Game::Game(std::string fen) : H(fen), A(&BRD, &State) {
  const Fen start(std::move(fen));
  start.BuildBoard(&BRD);
  State = start.GetState();
}

bool Game::Move(Coord src, Coord dst) {
  TN_ASSERT_MSG(src != dst, "Cannot move a piece where src==dst");
  if (BRD.isEmpty(src) || BRD[src]->GetColor() != State.ActiveColor) {
    return false;
  }
  const COLOR mover = State.ActiveColor;
  if (!Apply(A.GetMoveType(src, dst), src, dst)) {
    return false;
  }
  TN_ASSERT_MSG(!BRD.isEmpty(dst),
                "Something strange append: You move a "
                "piece but the final square is empty.");
  UpdateActiveColor();
  UpdateEnPassant(src, dst);
  UpdateCastling(src, dst, BRD[dst]);
  H.New(&BRD, &State);
  if (A.IsCheck(mover)) {
    H.Erase(&BRD, &State);
    return false;
  }
  return true;
}

// Changes the board for a move of the given kind; false for a move the rules refuse.
bool Game::Apply(MoveType type, Coord src, Coord dst) {
  switch (type) {
    case MOVE:
    case CAPTURE:
      BRD.move(src, dst);
      return true;
    case CASTLING_KING:
      BRD.move(src, dst);
      BRD.move(Coord(src.i, 7), Coord(dst.i, dst.j - 1));
      return true;
    case CASTLING_QUEEN:
      BRD.move(src, dst);
      BRD.move(Coord(src.i, 0), Coord(dst.i, dst.j + 1));
      return true;
    case ENPASSANT:
      // The captured pawn stands behind the square it skipped.
      BRD.clear(Coord(State.ActiveColor == WHITE ? dst.i + 1 : dst.i - 1, dst.j));
      BRD.move(src, dst);
      return true;
    case UNKNOWN:
      break;
  }
  return false;
}

void Game::UpdateActiveColor() { State.ActiveColor = Opposite(State.ActiveColor); }

// Set after every double step, whether or not a pawn could take it.
void Game::UpdateEnPassant(Coord src, Coord dst) {
  State.EnPassant = boost::none;
  const PPiece& piece = BRD[dst];
  if (std::abs(src.i - dst.i) == 2 && piece->IsA('p')) {
    State.EnPassant = Coord(piece->GetColor() == WHITE ? dst.i + 1 : dst.i - 1, dst.j);
  }
}

// A king move ends both rights of its side; a move from or onto a corner ends that corner's
// right, since its rook has either left or been taken.
void Game::UpdateCastling(Coord src, Coord dst, const PPiece& piece) {
  if (piece->GetName() == 'K') {
    State.WhiteKingCastling = false;
    State.WhiteQueenCastling = false;
  } else if (piece->GetName() == 'k') {
    State.BlackKingCastling = false;
    State.BlackQueenCastling = false;
  }
  for (Coord corner : {src, dst}) {
    if (corner == Coord(0, 0)) State.BlackQueenCastling = false;
    if (corner == Coord(7, 0)) State.WhiteQueenCastling = false;
    if (corner == Coord(0, 7)) State.BlackKingCastling = false;
    if (corner == Coord(7, 7)) State.WhiteKingCastling = false;
  }
}

boost::optional<PPiece> Game::GetPiece(Coord c) const {
  if (BRD.isEmpty(c)) {
    return boost::none;
  }
  return BRD[c];
}

bool Game::IsEmpty(Coord c) const { return BRD.isEmpty(c); }

bool Game::IsCheckMate(COLOR c) { return A.IsCheck(c) && !HasLegalMove(c); }

bool Game::IsStaleMate(COLOR c) { return !A.IsCheck(c) && !HasLegalMove(c); }

// Tries every square of every ray of every piece of c through Move, from a temporary node
// that makes c the side to move. Castling needs no trial: a side that may castle may also
// step its king to the square it would cross.
bool Game::HasLegalMove(COLOR c) {
  State.ActiveColor = c;
  H.New(&BRD, &State);
  for (Coord square : A.GetPiecesOfColor(c)) {
    const vvCoord rays = BRD[square]->GetLegalMoves(square);
    for (const vCoord& ray : rays) {
      for (Coord target : ray) {
        if (Move(square, target)) {
          H.Erase(&BRD, &State);
          H.Erase(&BRD, &State);
          return true;
        }
      }
    }
  }
  H.Erase(&BRD, &State);
  return false;
}

bool Game::IsDrawByThreefold() {
  H.SaveState();
  const Fen current(H.GetFen());
  int occurrences = 1;
  while (H.Previous()) {
    if (current.ThreefoldCompare(Fen(H.GetFen())) && ++occurrences == 3) {
      H.RestoreState();
      return true;
    }
  }
  H.RestoreState();
  return false;
}

void Game::Promote(char name) {
  const boost::optional<Coord> pawn = A.GetNextPromotingPawn();
  if (!pawn) {
    return;
  }
  const unsigned char letter = static_cast<unsigned char>(name);
  const bool white = BRD[*pawn]->GetColor() == WHITE;
  BRD[*pawn] =
      Fen::CreatePiece(static_cast<char>(white ? std::toupper(letter) : std::tolower(letter)));
  H.New(&BRD, &State);
}

boost::optional<Coord> Game::GetNextPromotingPawn() const { return A.GetNextPromotingPawn(); }

void Game::Next() { H.Next(&BRD, &State); }

void Game::Previous() { H.Previous(&BRD, &State); }

FenState Game::GetState() const { return State; }

std::string Game::GetFen() const { return H.GetFen(); }

}  // namespace tarnel::model
