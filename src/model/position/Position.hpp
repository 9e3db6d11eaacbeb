#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Fen.hpp"
#include "model/PieceLetters.hpp"
#include "model/position/Bitboard.hpp"

namespace tarnel::model {

// One move of the position: squares as bit numbers. Castling is the king's move onto the
// square of the rook it castles with; the promotion is NO_KIND for any other move.
// Left without initial values so that a list of them costs nothing to make.
struct PositionMove {
  std::uint8_t From;
  std::uint8_t To;
  Kind Promotion;
  bool Castling;
};

// What keeps a king from castling with a rook: a piece between them, a piece on a square
// either must reach beyond them, the king in check, a square the king crosses or the one it
// reaches attacked.
enum class CastlingBar : std::uint8_t {
  NONE,
  PIECE_BETWEEN,
  PIECE_BEYOND,
  CHECK,
  CROSSED_SQUARE_ATTACKED,
  TARGET_ATTACKED
};

// The moves of one position; room for the most any placement of pieces allows.
class MoveList {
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

// A position as sets of squares, for the rules: which moves are legal, what a move changes.
// It holds any placement a FEN text can hold, any number of kings included.
class Position {
 public:
  // No piece, White to move, no right.
  Position();
  // The position of a valid text; an invalid one gives the empty position.
  explicit Position(const Fen& fen);

  void LegalMoves(MoveList& moves) const;
  // The legal moves of the side to move's pieces of one kind that end on a square; none for
  // kings, whose castling only the whole list tells.
  void LegalMovesOnto(int target, Kind kind, MoveList& moves) const;
  bool HasLegalMove() const;
  // Applies a move of LegalMoves. A pawn reaching its last rank without a promotion stays a
  // pawn there.
  void Play(const PositionMove& move);

  // Whether the king of side c that comes first in grid order is attacked; false without one.
  bool InCheck(COLOR c) const;
  // The same position with side c to move; no en passant square when that changes the side.
  Position WithSideToMove(COLOR c) const;
  // The position of the text; for an invalid text, logged, the pieces of before with White
  // to move, no right, no square and both counters 0.
  static Position Rebuilt(const Fen& fen, const Position& before);

  // The kind on a square, NO_KIND for an empty one.
  Kind KindAt(int square) const { return KindOn[square]; }
  // The FEN letter on a square, 0 for an empty one.
  char LetterAt(int square) const {
    const Kind kind = KindOn[square];
    if (kind == NO_KIND) {
      return 0;
    }
    return LetterOf(kind, (Colors[WHITE] & Bit(square)) ? WHITE : BLACK);
  }
  Bitboard Pieces(COLOR c, Kind kind) const { return Colors[c] & Kinds[kind]; }
  Bitboard PiecesOf(COLOR c) const { return Colors[c]; }
  Bitboard PiecesOf(Kind kind) const { return Kinds[kind]; }
  Bitboard Occupied() const { return Colors[WHITE] | Colors[BLACK]; }
  COLOR SideToMove() const { return Side; }
  int EnPassantSquare() const { return EnPassant; }
  // Where the king castling this way ends: the g- or c-file of its row.
  static int CastlingKingTarget(const PositionMove& castling);
  // The square of the rook side c may castle with on the king's or the queen's side, -1
  // without that right.
  int CastlingRookOf(COLOR c, bool kingSide) const {
    return CastlingRook[c * 2 + (kingSide ? 0 : 1)];
  }
  // The first bar found, in the order of the enumeration, to the side to move's king on
  // king castling with its rook on rook; the rook stands on the king's row.
  CastlingBar CastlingBarOf(int king, int rook) const;
  // The squares a knight, bishop, rook, queen or king on square attacks when the given
  // squares are occupied.
  static Bitboard Reach(Kind kind, int square, Bitboard occupied);
  // Puts a piece of the FEN letter on a square, or empties it for letter 0.
  void Put(int square, char letter);

  // Takes every field besides the placement: side to move, rights, en passant square and
  // counters.
  void SetState(const FenState& state);
  FenState State() const;
  std::string FenText(CastlingLetters letters = CastlingLetters::XFen) const;
  // The FEN's placement, side to move, castling and en passant fields, the square written only
  // when it counts: equal texts are the same position for the repetition rule.
  std::string RepetitionText(bool enPassantCounts) const;
  // Pieces, side to move and castling rights equal; the en passant square and the counters
  // aside.
  bool SamePiecesAndRights(const Position& other) const;

 private:
  friend class MoveGenerator;

  void Place(int square, COLOR c, Kind kind);
  void Clear(int square);
  void Castle(const PositionMove& move);
  void DropRightsAt(int square);
  void DropRightsOf(COLOR c);
  // The pieces of side by that attack square when the given squares are occupied.
  Bitboard AttackersOf(int square, COLOR by, Bitboard occupied) const;

  Bitboard Colors[2] = {0, 0};
  Bitboard Kinds[NO_KIND] = {0, 0, 0, 0, 0, 0};
  // Square by square: kind and colour, or NO_KIND.
  std::array<Kind, 64> KindOn;
  COLOR Side = WHITE;
  int EnPassant = -1;
  // The square of the rook each right castles with, -1 without the right: index colour * 2,
  // plus 1 for the queen's side.
  std::array<int, 4> CastlingRook = {-1, -1, -1, -1};
  short HalfMove = 0;
  short FullMove = 0;
};

}  // namespace tarnel::model
