#include "model/Algorithm.hpp"

#include <cstdlib>

namespace tarnel::model {

namespace {

// How many occupied squares a path from src to dst holds when nothing stands between them.
std::int8_t UnblockedCount(bool dstOccupied) { return dstOccupied ? 2 : 1; }

}  // namespace

Algorithm::Algorithm(Board<PPiece>* board, FenState* state) : BRD(board), State(state) {}

std::int8_t Algorithm::CountPieceOnPath(const vCoord& path) const {
  std::int8_t count = 0;
  for (const Coord& square : path) {
    if (!BRD->isEmpty(square)) {
      ++count;
    }
  }
  return count;
}

bool Algorithm::IsAttacking(Coord src, Coord dst) const {
  if (BRD->isEmpty(src)) {
    return false;
  }
  const boost::optional<vCoord> path = (*BRD)[src]->GetPath(src, dst);
  return path && CountPieceOnPath(*path) == UnblockedCount(!BRD->isEmpty(dst));
}

// Looks outwards from the square: a knight, pawn or king one step away, or the first piece
// of each line that moves along it.
bool Algorithm::IsColorAttacking(Coord square, COLOR c) const {
  static constexpr int kKnight[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2},
                                        {1, -2},  {1, 2},  {2, -1},  {2, 1}};
  static constexpr int kLines[8][2] = {{-1, 0},  {1, 0},  {0, -1}, {0, 1},
                                       {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  const auto holds = [&](int i, int j, char letter) {
    return i >= 0 && i <= 7 && j >= 0 && j <= 7 &&
           HoldsPiece(Coord(static_cast<short>(i), static_cast<short>(j)), letter, c);
  };
  for (const auto& o : kKnight) {
    if (holds(square.i + o[0], square.j + o[1], 'n')) {
      return true;
    }
  }
  // A white pawn takes towards rank 8, so it stands one row below the square it attacks.
  const int pawnRow = square.i + (c == WHITE ? 1 : -1);
  if (holds(pawnRow, square.j - 1, 'p') || holds(pawnRow, square.j + 1, 'p')) {
    return true;
  }
  for (int k = 0; k < 8; ++k) {
    const int di = kLines[k][0];
    const int dj = kLines[k][1];
    if (holds(square.i + di, square.j + dj, 'k')) {
      return true;
    }
    const char slider = k < 4 ? 'r' : 'b';
    for (int i = square.i + di, j = square.j + dj; i >= 0 && i <= 7 && j >= 0 && j <= 7;
         i += di, j += dj) {
      const Coord on(static_cast<short>(i), static_cast<short>(j));
      if (BRD->isEmpty(on)) {
        continue;
      }
      if (HoldsPiece(on, slider, c) || HoldsPiece(on, 'q', c)) {
        return true;
      }
      break;
    }
  }
  return false;
}

// One comparison of FEN letters: the letter's case names the colour.
bool Algorithm::HoldsPiece(Coord square, char letter, COLOR c) const {
  const char lower =
      letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
  const char wanted = c == WHITE ? static_cast<char>(lower - 'a' + 'A') : lower;
  return !BRD->isEmpty(square) && (*BRD)[square]->GetName() == wanted;
}

boost::optional<Coord> Algorithm::GetKingPos(COLOR c) const {
  for (short i = 0; i < 8; ++i) {
    for (short j = 0; j < 8; ++j) {
      if (HoldsPiece(Coord(i, j), 'k', c)) {
        return Coord(i, j);
      }
    }
  }
  return boost::none;
}

bool Algorithm::IsCheck(COLOR c) const {
  const boost::optional<Coord> king = GetKingPos(c);
  return king && IsColorAttacking(*king, Opposite(c));
}

std::vector<Coord> Algorithm::GetPiecesOfColor(COLOR c) const {
  std::vector<Coord> squares;
  squares.reserve(16);
  for (short i = 0; i < 8; ++i) {
    for (short j = 0; j < 8; ++j) {
      const Coord square(i, j);
      if (!BRD->isEmpty(square) && (*BRD)[square]->GetColor() == c) {
        squares.push_back(square);
      }
    }
  }
  return squares;
}

bool Algorithm::IsLegalCastling(Coord src, Coord dst) const {
  if (BRD->isEmpty(src) || !(*BRD)[src]->IsA('k')) {
    return false;
  }
  if (src.i != dst.i || std::abs(src.j - dst.j) != 2) {
    return false;
  }
  const bool kingSide = dst.j > src.j;
  const short rookColumn = kingSide ? 7 : 0;
  const COLOR c = (*BRD)[src]->GetColor();
  const bool right = c == WHITE ? (kingSide ? State->WhiteKingCastling : State->WhiteQueenCastling)
                                : (kingSide ? State->BlackKingCastling : State->BlackQueenCastling);
  // A position text may grant a right to a king that has left its square. The right is the
  // cheapest test, the check the dearest.
  const Coord home(static_cast<short>(c == WHITE ? 7 : 0), 4);
  if (!right || src != home || !HoldsPiece(Coord(src.i, rookColumn), 'r', c) || IsCheck(c)) {
    return false;
  }
  // The king crosses the first square and lands on the second: both must be empty and safe.
  // Further squares up to the rook need only be empty.
  const short step = kingSide ? 1 : -1;
  int walked = 0;
  for (short j = src.j + step; j != rookColumn; j += step, ++walked) {
    const Coord square(src.i, j);
    if (!BRD->isEmpty(square) || (walked < 2 && IsColorAttacking(square, Opposite(c)))) {
      return false;
    }
  }
  return true;
}

MoveType Algorithm::GetMoveType(Coord src, Coord dst) const {
  if (BRD->isEmpty(src)) {
    return UNKNOWN;
  }
  const PPiece& piece = (*BRD)[src];
  const bool capturing = !BRD->isEmpty(dst);
  const boost::optional<vCoord> path = piece->GetPath(src, dst);
  if (path && CountPieceOnPath(*path) != UnblockedCount(capturing)) {
    return UNKNOWN;
  }
  if (capturing && (*BRD)[dst]->GetColor() == piece->GetColor()) {
    return UNKNOWN;
  }
  if (IsLegalCastling(src, dst)) {
    return dst.j < src.j ? CASTLING_QUEEN : CASTLING_KING;
  }
  if (piece->IsA('p')) {
    return piece->IsLegalMove(src, dst) ? GetPawnMoveType(src, dst, capturing) : UNKNOWN;
  }
  // Every other kind has a path to exactly the squares of its rays, so the path already
  // tells whether the move is in its geometry.
  if (path) {
    return capturing ? CAPTURE : MOVE;
  }
  return UNKNOWN;
}

// A move within the pawn's geometry: diagonals capture, straight steps need empty squares.
// Only a diagonal step takes en passant, whatever square a position text names.
MoveType Algorithm::GetPawnMoveType(Coord src, Coord dst, bool capturing) const {
  if (src.j != dst.j) {
    if (State->EnPassant && *State->EnPassant == dst) {
      return ENPASSANT;
    }
    return capturing ? CAPTURE : UNKNOWN;
  }
  if (capturing) {
    return UNKNOWN;
  }
  if (std::abs(src.i - dst.i) == 2 && !BRD->isEmpty(Coord((src.i + dst.i) / 2, src.j))) {
    return UNKNOWN;
  }
  return MOVE;
}

boost::optional<Coord> Algorithm::GetNextPromotingPawn() const {
  for (short j = 0; j < 8; ++j) {
    if (HoldsPiece(Coord(7, j), 'p', BLACK)) {
      return Coord(7, j);
    }
    if (HoldsPiece(Coord(0, j), 'p', WHITE)) {
      return Coord(0, j);
    }
  }
  return boost::none;
}

}  // namespace tarnel::model
