#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/PieceLetters.hpp"
#include "model/position/Bitboard.hpp"
#include "model/position/PositionState.hpp"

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

// A position as sets of squares, for the rules: which moves are legal, what a move changes.
// It holds any placement a FEN text can hold, any number of kings included.
class Position {
 public:
  // No piece, White to move, no right.
  Position();

  // Applies a legal move. A pawn reaching its last rank without a promotion stays a
  // pawn there.
  void Play(const PositionMove& move);

  // Whether side c has the pieces to mate in some sequence of moves, the other side's own
  // pieces helping (a knight mates a king hemmed in by its own pawn); without them a flag
  // fall draws, and the game is dead when neither side has them.
  bool CanCheckmate(COLOR c) const;
  // Whether the king of side c that comes first in grid order is attacked; false without one.
  bool InCheck(COLOR c) const;
  // The same position with side c to move; no en passant square when that changes the side.
  Position WithSideToMove(COLOR c) const;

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
  // The key of the position, kept up to date by every change; equal positions have equal
  // keys, and it is the key that Polyglot books file the position under.
  std::uint64_t Key() const { return ZobristKey; }
  // The same key computed from the pieces and the state alone.
  std::uint64_t KeyFromScratch() const;
  // The key without its en passant number, for a position where no pawn may take en passant
  // although one stands beside the pawn that has made its double step.
  std::uint64_t KeyWithoutEnPassant() const { return ZobristKey ^ EnPassantPartOfKey(); }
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
  void SetState(const PositionState& state);
  PositionState State() const;

 private:
  friend class MoveGenerator;

  void Place(int square, COLOR c, Kind kind);
  void Clear(int square);
  void Remove(int square, COLOR c, Kind kind);
  void Castle(const PositionMove& move);
  void DropRightsAt(int from, int to);
  void DropRightsOf(COLOR c);
  void DropRight(int right);
  // What the side to move, the castling rights and the en passant square add to the key.
  std::uint64_t StatePartOfKey() const;
  std::uint64_t EnPassantPartOfKey() const;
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
  std::uint64_t ZobristKey = 0;
};

}  // namespace tarnel::model
