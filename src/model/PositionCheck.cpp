/*
 * Judges whether a position could arise in a game and words the first objection it finds.
 * ImpossiblePosition runs the checks in a fixed order, and each returns an empty string when it
 * has nothing to object to. Counting comes first, so the checks after it meet exactly one king a
 * side. The en passant and castling tests read the pieces off the board, and the exported helpers
 * share them, so both answer by the same rules.
 */
#include "model/PositionCheck.hpp"

#include <algorithm>

#include "model/position/Bitboard.hpp"

namespace tarnel::model {

namespace {

constexpr int kMostPieces = 16;
constexpr int kMostPawns = 8;

// What stands on the board of one side, counted.
std::string CountProblem(const Position& position, COLOR side) {
  const std::string name = ColorName(side);
  const int kings = CountBits(position.Pieces(side, KING));
  if (kings != 1) {
    return kings == 0 ? name + " has no king." : name + " has " + std::to_string(kings) + " kings.";
  }
  const int pieces = CountBits(position.PiecesOf(side));
  if (pieces > kMostPieces) {
    return name + " has " + std::to_string(pieces) + " pieces; a side has at most 16.";
  }
  const int pawns = CountBits(position.Pieces(side, PAWN));
  if (pawns > kMostPawns) {
    return name + " has " + std::to_string(pawns) + " pawns; a side has at most 8.";
  }
  return "";
}

// Takes a state it does not read because ImpossiblePosition calls its checks through one function
// pointer type.
std::string PawnOnEdgeRank(const Position& position, const PositionState&) {
  const Bitboard onEdge = position.PiecesOf(PAWN) & (RowBits(0) | RowBits(7));
  if (onEdge == 0) {
    return "";
  }
  return "A pawn stands on " + CoordOf(LowestSquare(onEdge)).GetXY() +
         "; pawns never stand on the first or last rank.";
}

bool Holds(const Position& position, Coord square, Kind kind, COLOR side) {
  return (position.Pieces(side, kind) & Bit(SquareOf(square))) != 0;
}

bool IsEmpty(const Position& position, Coord square) {
  return (position.Occupied() & Bit(SquareOf(square))) == 0;
}

// The target is the square a pawn of the side that just moved skipped: behind that pawn,
// with the square it came from empty.
bool CouldHaveSkipped(const Position& position, Coord target, COLOR mover) {
  // Row 0 is the eighth rank, so White's pawns move towards lower rows. After e2-e4 the target e3
  // is on row 5, the pawn stands on row 4 and the square it left is on row 6.
  const short targetRow = mover == WHITE ? 5 : 2;  // the third or the sixth rank
  const short step = mover == WHITE ? -1 : 1;      // towards the pawn's way forward
  // The row is compared first: it ensures that the rows on either side of the target are on the
  // board.
  return target.i == targetRow && Holds(position, Coord(target.i + step, target.j), PAWN, mover) &&
         IsEmpty(position, target) && IsEmpty(position, Coord(target.i - step, target.j));
}

std::string BadEnPassant(const Position& position, const PositionState& state) {
  if (!state.EnPassant) {
    return "";
  }
  const Coord target = *state.EnPassant;
  const COLOR mover = Opposite(state.ActiveColor);
  if (CouldHaveSkipped(position, target, mover)) {
    return "";
  }
  return "The en passant square " + target.GetXY() + " is impossible: no " +
         (mover == WHITE ? "white" : "black") + " pawn has just stepped over it.";
}

// The king of a Chess960 right stands on its first rank, with that right's rook further out
// on the wing.
bool Chess960CastlingAllowed(const Position& position, COLOR side, bool kingSide, short rook) {
  const short row = BackRow(side);
  if (!Holds(position, Coord(row, rook), ROOK, side)) {
    return false;
  }
  const Bitboard kings = position.Pieces(side, KING) & RowBits(row);
  if (kings == 0) {
    return false;
  }
  const int j = FileOf(LowestSquare(kings));
  // A king on the f-file (5) fits a king-side right only with the rook on file 6 or 7, and a
  // queen-side one with it on files 0 to 4.
  return kingSide ? j < rook : j > rook;
}

std::string BadCastlingRight(const Position& position, const PositionState& state, bool chess960) {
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
    // The rook file of a right that is not held is not looked at.
    if (!right.Held) {
      continue;
    }
    const short row = BackRow(right.Side);
    const std::string wing = right.KingSide ? "king" : "queen";
    if (chess960 && !Chess960CastlingAllowed(position, right.Side, right.KingSide, right.Rook)) {
      return ColorName(right.Side) + " cannot have the right to castle " + wing +
             " side: that needs its king on its first rank and its rook on " +
             Coord(row, right.Rook).GetXY() + ", on the " + wing + "'s side of it.";
    }
    // In the usual game the recorded rook file must itself be the corner: a king-side right with
    // rook file 6 is refused even when a rook also stands on file 7.
    const short corner = right.KingSide ? 7 : 0;
    if (!chess960 &&
        (right.Rook != corner || !CastlingAllowed(position, right.Side, right.KingSide))) {
      return ColorName(right.Side) + " cannot have the right to castle " + wing +
             " side: that needs its king on " + Coord(row, 4).GetXY() + " and its rook on " +
             Coord(row, right.KingSide ? 7 : 0).GetXY() + ".";
    }
  }
  return "";
}

std::string WaitingSideInCheck(const Position& position, const PositionState& state) {
  // The side that has just moved cannot have left its own king attacked.
  const COLOR waiting = Opposite(state.ActiveColor);
  if (!position.InCheck(waiting)) {
    return "";
  }
  return ColorName(waiting) + " is in check but " + ColorName(state.ActiveColor) + " is to move.";
}

}  // namespace

// Both readings are needed: with no rights held, or with rights the usual game allows, the first
// finds nothing to object to and the answer is false.
bool OnlyChess960Allows(const Position& position, const PositionState& state) {
  return !BadCastlingRight(position, state, false).empty() &&
         BadCastlingRight(position, state, true).empty();
}

bool CastlingAllowed(const Position& position, COLOR side, bool kingSide) {
  const short row = BackRow(side);
  return Holds(position, Coord(row, 4), KING, side) &&
         Holds(position, Coord(row, kingSide ? 7 : 0), ROOK, side);
}

std::vector<Coord> EnPassantTargets(const Position& position, COLOR toMove) {
  const COLOR mover = Opposite(toMove);
  const short targetRow = mover == WHITE ? 5 : 2;
  // With Black to move, a white pawn on e4 (row 4) and a black one on d4 give the target e3, row 5
  // of the white pawn's file, if e3 and e2 are empty.
  const short captureRow = mover == WHITE ? 4 : 3;  // where both pawns stand
  std::vector<Coord> targets;
  for (short j = 0; j < 8; ++j) {
    // The tests of j keep the a- and h-files from looking beyond the board's edge.
    const bool beside = (j > 0 && Holds(position, Coord(captureRow, j - 1), PAWN, toMove)) ||
                        (j < 7 && Holds(position, Coord(captureRow, j + 1), PAWN, toMove));
    if (beside && CouldHaveSkipped(position, Coord(targetRow, j), mover)) {
      targets.emplace_back(targetRow, j);
    }
  }
  return targets;
}

std::string ImpossiblePosition(const Position& position, const PositionState& state,
                               bool chess960) {
  for (COLOR side : {WHITE, BLACK}) {
    if (std::string problem = CountProblem(position, side); !problem.empty()) {
      return problem;
    }
  }
  using Check = std::string (*)(const Position&, const PositionState&);
  for (Check check : {PawnOnEdgeRank, WaitingSideInCheck, BadEnPassant}) {
    if (std::string problem = check(position, state); !problem.empty()) {
      return problem;
    }
  }
  // Stands outside the loop since it needs the chess960 flag, which the Check signature does not
  // carry.
  return BadCastlingRight(position, state, chess960);
}

}  // namespace tarnel::model
