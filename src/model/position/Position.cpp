#include "model/position/Position.hpp"

#include <algorithm>
#include <iterator>

#include "model/position/Zobrist.hpp"

namespace tarnel::model {

Position::Position() : ZobristKey(WhiteToMoveKey()) { KindOn.fill(NO_KIND); }

void Position::SetState(const PositionState& state) {
  Side = state.ActiveColor;
  EnPassant = state.EnPassant ? SquareOf(*state.EnPassant) : -1;
  HalfMove = state.HalfMove;
  FullMove = state.FullMove;
  const auto rook = [](bool held, COLOR c, short file) {
    return held ? SquareAt(BackRow(c), file) : -1;
  };
  CastlingRook = {rook(state.BlackKingCastling, BLACK, state.BlackKingRook),
                  rook(state.BlackQueenCastling, BLACK, state.BlackQueenRook),
                  rook(state.WhiteKingCastling, WHITE, state.WhiteKingRook),
                  rook(state.WhiteQueenCastling, WHITE, state.WhiteQueenRook)};
  ZobristKey = KeyFromScratch();
}

inline void Position::Place(int square, COLOR c, Kind kind) {
  Colors[c] |= Bit(square);
  Kinds[kind] |= Bit(square);
  KindOn[square] = kind;
  ZobristKey ^= PieceKey(c, kind, square);
}

inline void Position::Remove(int square, COLOR c, Kind kind) {
  Colors[c] &= ~Bit(square);
  Kinds[kind] &= ~Bit(square);
  KindOn[square] = NO_KIND;
  ZobristKey ^= PieceKey(c, kind, square);
}

void Position::Clear(int square) {
  const Kind kind = KindOn[square];
  if (kind != NO_KIND) {
    Remove(square, (Colors[WHITE] & Bit(square)) ? WHITE : BLACK, kind);
  }
}

void Position::Put(int square, char letter) {
  Clear(square);
  if (letter != 0) {
    Place(square, ColorOfLetter(letter), KindOfLetter(letter));
  }
}

int Position::CastlingKingTarget(const PositionMove& castling) {
  // The target is the rook's square, so the side follows from comparing it with the king's: 60 to
  // 63 ends on 62, 60 to 56 on 58.
  const bool kingSide = castling.To > castling.From;
  return SquareAt(RowOf(castling.From), kingSide ? 6 : 2);
}

// Every square king and rook cross or reach is empty but for the two of them; the king is not
// in check; no square the king crosses or reaches is attacked once both have left their
// squares (a rook may screen its own back rank until it moves, even for a king that stays).
CastlingBar Position::CastlingBarOf(int king, int rook) const {
  const COLOR them = Opposite(Side);
  const PositionMove castling{static_cast<std::uint8_t>(king), static_cast<std::uint8_t>(rook),
                              NO_KIND, true};
  const int kingTarget = CastlingKingTarget(castling);
  const int rookTarget = kingTarget + (rook > king ? -1 : 1);
  const Bitboard occupied = Occupied();
  const Bitboard rest = occupied & ~(Bit(king) | Bit(rook));
  const Bitboard kingPath = kAttacks.Between[king][kingTarget] | Bit(kingTarget);
  const Bitboard rookPath = kAttacks.Between[rook][rookTarget] | Bit(rookTarget);
  // Both paths count: with king 60 and rook 56 a piece on 57 bars the rook, though the king
  // crosses only 59 and ends on 58.
  if ((kingPath | rookPath) & rest) {
    // A piece beyond is possible when king and rook start close together: with king 57 and rook 58
    // one on 59 stands outside the pair but in the way to 62.
    return (kAttacks.Between[king][rook] & rest) ? CastlingBar::PIECE_BETWEEN
                                                 : CastlingBar::PIECE_BEYOND;
  }
  if (AttackersOf(king, them, occupied) != 0) {
    return CastlingBar::CHECK;
  }
  for (Bitboard crossed = kingPath & ~Bit(king) & ~Bit(kingTarget); crossed != 0;) {
    if (AttackersOf(PopLowest(crossed), them, rest) != 0) {
      return CastlingBar::CROSSED_SQUARE_ATTACKED;
    }
  }
  if (AttackersOf(kingTarget, them, rest) != 0) {
    return CastlingBar::TARGET_ATTACKED;
  }
  return CastlingBar::NONE;
}

Bitboard Position::Reach(Kind kind, int square, Bitboard occupied) {
  switch (kind) {
    case KNIGHT:
      return kAttacks.Knight[square];
    case BISHOP:
      return BishopAttacks(square, occupied);
    case ROOK:
      return RookAttacks(square, occupied);
    case QUEEN:
      return BishopAttacks(square, occupied) | RookAttacks(square, occupied);
    case KING:
      return kAttacks.King[square];
    // Pawns end here too, because their attacks depend on a colour that is not passed in.
    default:
      return 0;
  }
}

// The clock counts half-moves since the last capture or pawn move; the move number rises
// after Black's move. The en passant square is set after every double step, whether or not a
// pawn could take there.
void Position::Play(const PositionMove& move) {
  const COLOR mover = Side;
  const COLOR other = Opposite(mover);
  const Kind kind = KindOn[move.From];
  const int skipped = EnPassant;
  if (skipped >= 0) {
    ZobristKey ^= EnPassantPartOfKey();
    EnPassant = -1;
  }
  bool irreversible = kind == PAWN;
  if (move.Castling) {
    Castle(move);
  } else {
    const Kind taken = KindOn[move.To];
    if (taken != NO_KIND) {
      irreversible = true;
      Remove(move.To, other, taken);
    } else if (kind == PAWN && move.To == skipped && FileOf(move.From) != FileOf(move.To)) {
      Remove(SquareAt(RowOf(move.From), FileOf(move.To)), other, PAWN);
    }
    Remove(move.From, mover, kind);
    Place(move.To, mover, move.Promotion != NO_KIND ? move.Promotion : kind);
    if (kind == PAWN && (move.From - move.To == 16 || move.To - move.From == 16)) {
      EnPassant = (move.From + move.To) / 2;
    }
    if (kind == KING) {
      DropRightsOf(mover);
    }
    DropRightsAt(move.From, move.To);
  }
  if (irreversible) {
    HalfMove = 0;
  } else if (HalfMove < kCounterLimit) {
    ++HalfMove;
  }
  if (mover == BLACK && FullMove < kCounterLimit) {
    ++FullMove;
  }
  Side = other;
  ZobristKey ^= WhiteToMoveKey();
  if (EnPassant >= 0) {
    ZobristKey ^= EnPassantPartOfKey();
  }
}

// King and rook end on the g- and f-files, or the c- and d-files, whichever stood where.
void Position::Castle(const PositionMove& move) {
  const COLOR mover = Side;
  const int kingTarget = CastlingKingTarget(move);
  const int rookTarget = kingTarget + (move.To > move.From ? -1 : 1);
  Remove(move.From, mover, KING);
  Remove(move.To, mover, ROOK);
  Place(kingTarget, mover, KING);
  Place(rookTarget, mover, ROOK);
  DropRightsOf(mover);
}

// A move from or onto a castling rook's square ends that right: the rook has left or been
// taken.
void Position::DropRightsAt(int from, int to) {
  for (int right = 0; right < 4; ++right) {
    if (CastlingRook[right] == from || CastlingRook[right] == to) {
      DropRight(right);
    }
  }
}

void Position::DropRightsOf(COLOR c) {
  for (int right = c * 2; right < c * 2 + 2; ++right) {
    if (CastlingRook[right] >= 0) {
      DropRight(right);
    }
  }
}

void Position::DropRight(int right) {
  CastlingRook[right] = -1;
  ZobristKey ^= CastlingKey(right);
}

std::uint64_t Position::KeyFromScratch() const {
  std::uint64_t key = StatePartOfKey();
  for (Bitboard on = Occupied(); on != 0;) {
    const int square = PopLowest(on);
    key ^= PieceKey((Colors[WHITE] & Bit(square)) ? WHITE : BLACK, KindOn[square], square);
  }
  return key;
}

std::uint64_t Position::StatePartOfKey() const {
  std::uint64_t key = Side == WHITE ? WhiteToMoveKey() : 0;
  for (int right = 0; right < 4; ++right) {
    if (CastlingRook[right] >= 0) {
      key ^= CastlingKey(right);
    }
  }
  return key ^ EnPassantPartOfKey();
}

// The en passant file counts when a pawn of the side to move could take there if nothing
// else stood in the way: a pin or a check leaves it in.
std::uint64_t Position::EnPassantPartOfKey() const {
  if (EnPassant < 0 || (kAttacks.Pawn[Opposite(Side)][EnPassant] & Pieces(Side, PAWN)) == 0) {
    return 0;
  }
  return EnPassantKey(FileOf(EnPassant));
}

// Looks outwards from the square as if each kind stood there and keeps the real pieces of that
// kind it meets. Pawns need the table of the opposite colour, since their attacks run one way. The
// occupied squares affect sliders alone: a piece taken out of them still counts as an attacker, so
// the caller masks it.
Bitboard Position::AttackersOf(int square, COLOR by, Bitboard occupied) const {
  const Bitboard straight = Kinds[ROOK] | Kinds[QUEEN];
  const Bitboard diagonal = Kinds[BISHOP] | Kinds[QUEEN];
  return Colors[by] &
         ((kAttacks.Knight[square] & Kinds[KNIGHT]) | (kAttacks.King[square] & Kinds[KING]) |
          (kAttacks.Pawn[Opposite(by)][square] & Kinds[PAWN]) |
          (RookAttacks(square, occupied) & straight) |
          (BishopAttacks(square, occupied) & diagonal));
}

// A lone king never mates. A knight alone mates only with the help of a piece of the other
// side that blocks its king's flight and cannot take the knight: any piece but a queen,
// which from every blocking square attacks the knight or the mating king. Bishops on one
// colour of square need a piece of the other side that can stand on the other colour or
// block without taking: a knight, a pawn, or a bishop of the other colour.
bool Position::CanCheckmate(COLOR c) const {
  const Bitboard own = Colors[c] & ~Kinds[KING];
  const Bitboard other = Colors[Opposite(c)] & ~Kinds[KING];
  if (own == 0) {
    return false;
  }
  if (own == (own & Kinds[KNIGHT]) && CountBits(own) == 1) {
    return (other & ~Kinds[QUEEN]) != 0;
  }
  if (own == (own & Kinds[BISHOP])) {
    const Bitboard light = own & kLightSquares;
    if (light != 0 && light != own) {
      return true;  // bishops of both colours
    }
    const Bitboard otherColour = light != 0 ? ~kLightSquares : kLightSquares;
    return (other & (Kinds[KNIGHT] | Kinds[PAWN] | (Kinds[BISHOP] & otherColour))) != 0;
  }
  return true;
}

bool Position::InCheck(COLOR c) const {
  const Bitboard kings = Pieces(c, KING);
  // Without a king the answer is false, and LowestSquare is not asked about an empty set; with
  // several, the first in grid order counts.
  return kings != 0 && AttackersOf(LowestSquare(kings), Opposite(c), Occupied()) != 0;
}

Position Position::WithSideToMove(COLOR c) const {
  Position turned = *this;
  if (c != Side) {
    turned.ZobristKey ^= turned.StatePartOfKey();
    turned.Side = c;
    turned.EnPassant = -1;
    turned.ZobristKey ^= turned.StatePartOfKey();
  }
  return turned;
}

PositionState Position::State() const {
  PositionState state;
  state.ActiveColor = Side;
  if (EnPassant >= 0) {
    state.EnPassant = CoordOf(EnPassant);
  }
  state.HalfMove = HalfMove;
  state.FullMove = FullMove;
  const auto take = [](int rook, bool& held, short& file) {
    held = rook >= 0;
    if (held) {
      file = static_cast<short>(FileOf(rook));
    }
  };
  take(CastlingRook[0], state.BlackKingCastling, state.BlackKingRook);
  take(CastlingRook[1], state.BlackQueenCastling, state.BlackQueenRook);
  take(CastlingRook[2], state.WhiteKingCastling, state.WhiteKingRook);
  take(CastlingRook[3], state.WhiteQueenCastling, state.WhiteQueenRook);
  return state;
}

}  // namespace tarnel::model
