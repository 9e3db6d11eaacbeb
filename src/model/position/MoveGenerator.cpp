/*
 * Generates the legal moves of the side to move, by one of two ways. With exactly one king, checks
 * and pins are worked out first and limit the target squares, so that most moves need no trial.
 * With no king or several, moves are generated by geometry alone in a second generator, and each
 * is then played on a copy of the position to see whether it leaves the side in check. Generating
 * onto one square mixes both: only moves that the pins cannot settle are played out. The Add
 * methods serve both ways, told by their arguments how much to verify.
 */
#include "model/position/MoveGenerator.hpp"

namespace tarnel::model {

// Moves are added to the list without clearing it, so the caller passes an empty one to get this
// position's moves alone.
void LegalMoves(const Position& position, PositionMoves& moves) {
  MoveGenerator(position, moves).Generate();
}

void LegalMovesOnto(const Position& position, int target, Kind kind, PositionMoves& moves) {
  MoveGenerator(position, moves).GenerateOnto(target, kind);
}

bool HasLegalMove(const Position& position) {
  PositionMoves moves;
  LegalMoves(position, moves);
  return moves.size() > 0;
}

namespace {

constexpr Kind kPromotions[4] = {QUEEN, ROOK, BISHOP, KNIGHT};

// One row forwards for the side's pawns: a white pawn goes towards row 0.
Bitboard Forward(Bitboard squares, COLOR c) { return c == WHITE ? squares >> 8 : squares << 8; }
// May leave the board for a square on the edge row, 60 + 8 = 68 for White, so a caller with an
// unchecked square has to test the result.
int Behind(int square, COLOR c) { return c == WHITE ? square + 8 : square - 8; }

}  // namespace

// King is not set here. Generate and GenerateOnto set it once they find a single king, before
// anything that reads it: PinnedPieces, KingSafeWith and the line tests of pinned pieces.
MoveGenerator::MoveGenerator(const Position& position, PositionMoves& moves)
    : P(position),
      Moves(moves),
      Us(position.Side),
      Them(Opposite(position.Side)),
      Occupied(position.Occupied()) {}

void MoveGenerator::Generate() {
  const Bitboard kings = P.Pieces(Us, KING);
  if (kings != 0 && !HasMany(kings)) {
    King = LowestSquare(kings);
    GenerateWithOneKing();
  } else {
    GenerateByTrial();
  }
}

void MoveGenerator::GenerateWithOneKing() {
  AddKingSteps(King, true);
  const Bitboard checkers = P.AttackersOf(King, Them, Occupied);
  // Against two checkers no single capture or block helps, so the king steps already added are all
  // the moves there are.
  if (HasMany(checkers)) {
    return;
  }
  Bitboard targets = ~P.Colors[Us];
  if (checkers != 0) {
    const int checker = LowestSquare(checkers);
    // A single check is met by capturing the checker or stepping in between. With the king on e1
    // and a rook on e8 the targets are e2 to e8; for a knight Between is empty and only its own
    // square remains.
    targets = kAttacks.Between[King][checker] | Bit(checker);
  } else {
    AddCastling(King);
  }
  AddPieceMoves(targets, PinnedPieces(), ~Bitboard{0});
  // Not limited by targets, because the captured pawn, which may be the checker, does not stand on
  // the target square.
  AddEnPassant(true);
}

// Every move the pieces' geometry allows, kept when the side's first king is then safe.
void MoveGenerator::GenerateByTrial() {
  PositionMoves candidates;
  // Its King stays unset, so it must be given no pinned pieces and verify = false.
  MoveGenerator pseudo(P, candidates);
  for (Bitboard kings = P.Pieces(Us, KING); kings != 0;) {
    const int king = PopLowest(kings);
    pseudo.AddKingSteps(king, false);
    pseudo.AddCastling(king);
  }
  pseudo.AddPieceMoves(~P.Colors[Us], 0, ~Bitboard{0});
  pseudo.AddEnPassant(false);
  KeepLegal(candidates);
}

void MoveGenerator::GenerateOnto(int target, Kind kind) {
  if (kind == KING) {
    return;
  }
  PositionMoves candidates;
  MoveGenerator pseudo(P, candidates);
  pseudo.AddPieceMoves(Bit(target) & ~P.Colors[Us], 0, P.Pieces(Us, kind));
  if (kind == PAWN && target == P.EnPassant) {
    pseudo.AddEnPassant(false);
  }
  // With one king not in check, a piece that is not pinned may make any move but en passant.
  Bitboard trusted = 0;
  const Bitboard kings = P.Pieces(Us, KING);
  if (kings != 0 && !HasMany(kings)) {
    King = LowestSquare(kings);
    // In check, or without exactly one king, trusted stays empty and each candidate is played out.
    if (P.AttackersOf(King, Them, Occupied) == 0) {
      trusted = ~PinnedPieces();
    }
  }
  PositionMoves doubtful;
  for (const PositionMove& move : candidates) {
    const bool enPassant = kind == PAWN && move.To == P.EnPassant;
    if ((trusted & Bit(move.From)) && !enPassant) {
      Moves.Add(move);
    } else {
      doubtful.Add(move);
    }
  }
  KeepLegal(doubtful);
}

void MoveGenerator::KeepLegal(const PositionMoves& candidates) {
  for (const PositionMove& move : candidates) {
    Position after = P;
    after.Play(move);
    if (!after.InCheck(Us)) {
      Moves.Add(move);
    }
  }
}

void MoveGenerator::AddKingSteps(int king, bool verify) {
  // The king is lifted off the board so that a slider's attack runs on through its square;
  // otherwise stepping straight back from a rook would look possible.
  const Bitboard without = Occupied & ~Bit(king);
  for (Bitboard to = kAttacks.King[king] & ~P.Colors[Us]; to != 0;) {
    const int square = PopLowest(to);
    if (!verify || P.AttackersOf(square, Them, without) == 0) {
      Moves.Add(
          {static_cast<std::uint8_t>(king), static_cast<std::uint8_t>(square), NO_KIND, false});
    }
  }
}

void MoveGenerator::AddCastling(int king) {
  // Black's rooks are at 0 and 1, White's at 2 and 3, the king's side first in each pair. A
  // recorded rook counts only if it still stands on the king's row, on the proper side of the
  // king.
  for (int k = Us * 2; k < Us * 2 + 2; ++k) {
    const int rook = P.CastlingRook[k];
    const bool kingSide = k == Us * 2;
    if (rook < 0 || RowOf(rook) != RowOf(king) || (rook > king) != kingSide ||
        !(P.Pieces(Us, ROOK) & Bit(rook))) {
      continue;
    }
    if (P.CastlingBarOf(king, rook) == CastlingBar::NONE) {
      Moves.Add({static_cast<std::uint8_t>(king), static_cast<std::uint8_t>(rook), NO_KIND, true});
    }
  }
}

Bitboard MoveGenerator::PinnedPieces() const {
  const Bitboard straight = P.Pieces(Them, ROOK) | P.Pieces(Them, QUEEN);
  const Bitboard diagonal = P.Pieces(Them, BISHOP) | P.Pieces(Them, QUEEN);
  // Rays over an empty board find each enemy slider aligned with the king, whatever stands
  // between.
  Bitboard snipers = (RookAttacks(King, 0) & straight) | (BishopAttacks(King, 0) & diagonal);
  Bitboard pinned = 0;
  while (snipers != 0) {
    const Bitboard between = kAttacks.Between[King][PopLowest(snipers)] & Occupied;
    // Exactly one piece in between, and that one ours, is a pin; two pieces of any colour shield
    // each other.
    if (between != 0 && !HasMany(between) && (between & P.Colors[Us])) {
      pinned |= between;
    }
  }
  return pinned;
}

bool MoveGenerator::KeepsLine(int from, int to, Bitboard pinned) const {
  // A pinned piece may move along the line through its king: with the king on e1 and a rook on e8,
  // a pawn on e2 may go to e4 but not capture on d3.
  return !(pinned & Bit(from)) || (kAttacks.Line[King][from] & Bit(to));
}

void MoveGenerator::AddPieceMoves(Bitboard targets, Bitboard pinned, Bitboard movers) {
  // Pinned knights are dropped outright, since no knight's jump stays on the line of the pin.
  for (Bitboard knights = P.Pieces(Us, KNIGHT) & movers & ~pinned; knights != 0;) {
    const int from = PopLowest(knights);
    for (Bitboard to = kAttacks.Knight[from] & targets; to != 0;) {
      Moves.Add({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(PopLowest(to)), NO_KIND,
                 false});
    }
  }
  const Bitboard queens = P.Pieces(Us, QUEEN);
  for (Bitboard sliders = (P.Pieces(Us, BISHOP) | P.Pieces(Us, ROOK) | queens) & movers;
       sliders != 0;) {
    const int from = PopLowest(sliders);
    const Kind kind = P.KindOn[from];
    Bitboard attacks = 0;
    if (kind != ROOK) attacks |= BishopAttacks(from, Occupied);
    if (kind != BISHOP) attacks |= RookAttacks(from, Occupied);
    attacks &= targets;
    if (pinned & Bit(from)) {
      attacks &= kAttacks.Line[King][from];
    }
    for (; attacks != 0;) {
      Moves.Add({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(PopLowest(attacks)),
                 NO_KIND, false});
    }
  }
  AddPawnMoves(targets, pinned, movers);
}

void MoveGenerator::AddPawnMoves(Bitboard targets, Bitboard pinned, Bitboard movers) {
  const Bitboard pawns = P.Pieces(Us, PAWN) & movers;
  const Bitboard empty = ~Occupied;
  // Not cut down by targets yet: a double step may block a check on its last square although the
  // square it passes is no target.
  const Bitboard single = Forward(pawns, Us) & empty;
  const Bitboard startRow = RowBits(Us == WHITE ? 5 : 2);  // where a double step passes
  for (Bitboard to = Forward(single & startRow, Us) & empty & targets; to != 0;) {
    const int square = PopLowest(to);
    const int from = Behind(Behind(square, Us), Us);
    if (KeepsLine(from, square, pinned)) {
      Moves.Add(
          {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(square), NO_KIND, false});
    }
  }
  for (Bitboard to = single & targets; to != 0;) {
    const int square = PopLowest(to);
    const int from = Behind(square, Us);
    if (KeepsLine(from, square, pinned)) {
      AddPawnMove(from, square);
    }
  }
  for (Bitboard from = pawns; from != 0;) {
    const int square = PopLowest(from);
    for (Bitboard to = kAttacks.Pawn[Us][square] & P.Colors[Them] & targets; to != 0;) {
      const int target = PopLowest(to);
      if (KeepsLine(square, target, pinned)) {
        AddPawnMove(square, target);
      }
    }
  }
}

void MoveGenerator::AddPawnMove(int from, int to) {
  const bool promotes = RowOf(to) == (Us == WHITE ? 0 : 7);
  if (!promotes) {
    Moves.Add({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), NO_KIND, false});
    return;
  }
  // The queen comes first, so a search that stops at the first match, as FindLegalMove does, finds
  // the queen's promotion.
  for (Kind kind : kPromotions) {
    Moves.Add({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), kind, false});
  }
}

// A position text may name a square no pawn has just skipped: the capture needs an empty
// square and a pawn of the other side beside the capturing one. Whether it uncovers the king
// is found by playing it on the occupied squares.
void MoveGenerator::AddEnPassant(bool verify) {
  const int target = P.EnPassant;
  if (target < 0 || (Occupied & Bit(target))) {
    return;
  }
  const int victim = Behind(target, Us);
  if (victim < 0 || victim > 63 || !(P.Pieces(Them, PAWN) & Bit(victim))) {
    return;
  }
  // The squares from which our pawns attack the target are those an enemy pawn on it would attack:
  // for White capturing on d6 (19), c5 (26) and e5 (28), with the victim on d5 (27).
  for (Bitboard from = kAttacks.Pawn[Them][target] & P.Pieces(Us, PAWN); from != 0;) {
    const int square = PopLowest(from);
    // Two pieces leave one row at once. With our king on a5, pawns on d5 and e5 and an enemy rook
    // on h5, PinnedPieces sees two pieces in between and reports no pin, yet the capture opens the
    // row.
    const Bitboard after = (Occupied & ~Bit(square) & ~Bit(victim)) | Bit(target);
    if (!verify || KingSafeWith(after, victim)) {
      Moves.Add(
          {static_cast<std::uint8_t>(square), static_cast<std::uint8_t>(target), NO_KIND, false});
    }
  }
}

bool MoveGenerator::KingSafeWith(Bitboard occupied, int removed) const {
  // The position still holds the captured pawn, so it is masked out of the attackers; clearing it
  // from occupied only opens lines.
  return (P.AttackersOf(King, Them, occupied) & ~Bit(removed)) == 0;
}

}  // namespace tarnel::model
