#include "model/PositionCheck.hpp"

#include <algorithm>
#include <cctype>

#include "model/Algorithm.hpp"

namespace tarnel::model {

namespace {

constexpr int kMostPieces = 16;
constexpr int kMostPawns = 8;

std::string SideName(COLOR side) { return side == WHITE ? "White" : "Black"; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// FEN counts a run of empty squares with one digit from 1 to 8: "08" or "44" is no row.
std::string BadRowWriting(const std::string& placement) {
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type end = placement.find('/', start);
    const std::string row = placement.substr(start, end - start);
    for (std::size_t k = 0; k < row.size(); ++k) {
      if (row[k] == '0' || (IsDigit(row[k]) && k + 1 < row.size() && IsDigit(row[k + 1]))) {
        return "The row \"" + row +
               "\" is not written as FEN writes it: a run of empty squares is one digit from 1 "
               "to 8.";
      }
    }
    if (end == std::string::npos) {
      return "";
    }
    start = end + 1;
  }
}

// What stands on the board, counted per side.
class PieceCount {
 public:
  explicit PieceCount(const Board<PPiece>& board) {
    for (short i = 0; i < 8; ++i) {
      for (short j = 0; j < 8; ++j) {
        if (board.isEmpty(Coord(i, j))) {
          continue;
        }
        const PPiece& piece = board[Coord(i, j)];
        const int side = piece->GetColor() == WHITE ? 0 : 1;
        ++Pieces[side];
        Kings[side] += piece->IsA('k') ? 1 : 0;
        Pawns[side] += piece->IsA('p') ? 1 : 0;
      }
    }
  }

  std::string Problem(COLOR side) const {
    const int k = side == WHITE ? 0 : 1;
    const std::string name = SideName(side);
    if (Kings[k] != 1) {
      return Kings[k] == 0 ? name + " has no king."
                           : name + " has " + std::to_string(Kings[k]) + " kings.";
    }
    if (Pieces[k] > kMostPieces) {
      return name + " has " + std::to_string(Pieces[k]) + " pieces; a side has at most 16.";
    }
    if (Pawns[k] > kMostPawns) {
      return name + " has " + std::to_string(Pawns[k]) + " pawns; a side has at most 8.";
    }
    return "";
  }

 private:
  int Pieces[2] = {0, 0};
  int Kings[2] = {0, 0};
  int Pawns[2] = {0, 0};
};

std::string PawnOnEdgeRank(const Board<PPiece>& board, const FenState&) {
  for (short i : {0, 7}) {
    for (short j = 0; j < 8; ++j) {
      const Coord square(i, j);
      if (!board.isEmpty(square) && board[square]->IsA('p')) {
        return "A pawn stands on " + square.GetXY() +
               "; pawns never stand on the first or last rank.";
      }
    }
  }
  return "";
}

bool Holds(const Board<PPiece>& board, Coord square, char lower, COLOR side) {
  return !board.isEmpty(square) && board[square]->IsA(lower) && board[square]->GetColor() == side;
}

// The target is the square a pawn of the side that just moved skipped: behind that pawn,
// with the square it came from empty.
bool CouldHaveSkipped(const Board<PPiece>& board, Coord target, COLOR mover) {
  const short targetRow = mover == WHITE ? 5 : 2;  // the third or the sixth rank
  const short step = mover == WHITE ? -1 : 1;      // towards the pawn's way forward
  return target.i == targetRow && Holds(board, Coord(target.i + step, target.j), 'p', mover) &&
         board.isEmpty(target) && board.isEmpty(Coord(target.i - step, target.j));
}

std::string BadEnPassant(const Board<PPiece>& board, const FenState& state) {
  if (!state.EnPassant) {
    return "";
  }
  const Coord target = *state.EnPassant;
  const COLOR mover = Opposite(state.ActiveColor);
  if (CouldHaveSkipped(board, target, mover)) {
    return "";
  }
  return "The en passant square " + target.GetXY() + " is impossible: no " +
         (mover == WHITE ? "white" : "black") + " pawn has just stepped over it.";
}

// The king of a Chess960 right stands on its first rank, with that right's rook further out
// on the wing.
bool Chess960CastlingAllowed(const Board<PPiece>& board, COLOR side, bool kingSide, short rook) {
  const short row = side == WHITE ? 7 : 0;
  if (!Holds(board, Coord(row, rook), 'r', side)) {
    return false;
  }
  for (short j = 0; j < 8; ++j) {
    if (Holds(board, Coord(row, j), 'k', side)) {
      return kingSide ? j < rook : j > rook;
    }
  }
  return false;
}

std::string BadCastlingRight(const Board<PPiece>& board, const FenState& state, bool chess960) {
  struct Right {
    bool Held;
    COLOR Side;
    bool KingSide;
    short Rook;
  };
  const Right rights[] = {{state.WhiteKingCastling, WHITE, true, state.WhiteKingRook},
                          {state.WhiteQueenCastling, WHITE, false, state.WhiteQueenRook},
                          {state.BlackKingCastling, BLACK, true, state.BlackKingRook},
                          {state.BlackQueenCastling, BLACK, false, state.BlackQueenRook}};
  for (const Right& right : rights) {
    if (!right.Held) {
      continue;
    }
    const short row = right.Side == WHITE ? 7 : 0;
    const std::string wing = right.KingSide ? "king" : "queen";
    if (chess960 && !Chess960CastlingAllowed(board, right.Side, right.KingSide, right.Rook)) {
      return SideName(right.Side) + " cannot have the right to castle " + wing +
             " side: that needs its king on its first rank and its rook on " +
             Coord(row, right.Rook).GetXY() + ", on the " + wing + "'s side of it.";
    }
    if (!chess960 && !CastlingAllowed(board, right.Side, right.KingSide)) {
      return SideName(right.Side) + " cannot have the right to castle " + wing +
             " side: that needs its king on " + Coord(row, 4).GetXY() + " and its rook on " +
             Coord(row, right.KingSide ? 7 : 0).GetXY() + ".";
    }
  }
  return "";
}

std::string WaitingSideInCheck(const Board<PPiece>& board, const FenState& state) {
  Board<PPiece> grid = board;
  FenState fields = state;
  const Algorithm rules(&grid, &fields);
  const COLOR waiting = Opposite(state.ActiveColor);
  if (!rules.IsCheck(waiting)) {
    return "";
  }
  return SideName(waiting) + " is in check but " + SideName(state.ActiveColor) + " is to move.";
}

}  // namespace

bool CastlingAllowed(const Board<PPiece>& board, COLOR side, bool kingSide) {
  const short row = side == WHITE ? 7 : 0;
  return Holds(board, Coord(row, 4), 'k', side) &&
         Holds(board, Coord(row, kingSide ? 7 : 0), 'r', side);
}

std::vector<Coord> EnPassantTargets(const Board<PPiece>& board, COLOR toMove) {
  const COLOR mover = Opposite(toMove);
  const short targetRow = mover == WHITE ? 5 : 2;
  const short captureRow = mover == WHITE ? 4 : 3;  // where both pawns stand
  std::vector<Coord> targets;
  for (short j = 0; j < 8; ++j) {
    const bool beside = (j > 0 && Holds(board, Coord(captureRow, j - 1), 'p', toMove)) ||
                        (j < 7 && Holds(board, Coord(captureRow, j + 1), 'p', toMove));
    if (beside && CouldHaveSkipped(board, Coord(targetRow, j), mover)) {
      targets.emplace_back(targetRow, j);
    }
  }
  return targets;
}

std::string UncapturableEnPassant(const Board<PPiece>& board, const FenState& state) {
  if (!state.EnPassant) {
    return "";
  }
  const std::vector<Coord> targets = EnPassantTargets(board, state.ActiveColor);
  if (std::find(targets.begin(), targets.end(), *state.EnPassant) != targets.end()) {
    return "";
  }
  return "The en passant square " + state.EnPassant->GetXY() + " is useless: no " +
         (state.ActiveColor == WHITE ? "white" : "black") + " pawn could take on it.";
}

std::string ImpossiblePosition(const std::vector<std::string>& fields, const Board<PPiece>& board,
                               const FenState& state, bool chess960) {
  if (std::string problem = BadRowWriting(fields[0]); !problem.empty()) {
    return problem;
  }
  if (fields[1] != "w" && fields[1] != "b") {
    return "The side to move is written \"" + fields[1] + "\"; it is \"w\" or \"b\".";
  }
  const PieceCount count(board);
  for (COLOR side : {WHITE, BLACK}) {
    if (std::string problem = count.Problem(side); !problem.empty()) {
      return problem;
    }
  }
  using Check = std::string (*)(const Board<PPiece>&, const FenState&);
  for (Check check : {PawnOnEdgeRank, WaitingSideInCheck, BadEnPassant}) {
    if (std::string problem = check(board, state); !problem.empty()) {
      return problem;
    }
  }
  return BadCastlingRight(board, state, chess960);
}

}  // namespace tarnel::model
