/*
 * Writes moves as SAN or coordinate text and reads them back. Reading SAN goes through
 * ParsePattern, which turns the text into a SanPattern, and Matches, which filters the position's
 * legal moves by it; the reading succeeds when exactly one is left. Writing SAN finds the legal
 * move first, builds the text from the position before it and takes the check sign from the
 * position after it. ToLan and ReadLan look at no position, so a move that ReadLan gives may be
 * illegal.
 */
#include "model/notation/San.hpp"

#include <algorithm>
#include <vector>

#include "model/Promotion.hpp"
#include "model/position/MoveForms.hpp"
#include "model/position/MoveGenerator.hpp"

namespace tarnel::model::notation {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// What a SAN text asks for: a kind of piece reaching a square, maybe from a given file or
// rank, maybe promoting; or castling to one side.
struct SanPattern {
  // In lower case; it stays 'p' when the text names no piece, as SAN leaves the pawn's letter out.
  char Piece = 'p';
  int FromFile = -1;  // column, -1 when not given
  int FromRank = -1;  // row, -1 when not given
  Coord To;
  char Promotion = 0;
  int Castling = 0;  // +1 king side, -1 queen side
};

// Strips from the outside in, so the order matters: "Nf3+!" loses "!" and then "+", while "Nf3!+"
// loses only its "+" and keeps the "!".
std::string_view WithoutSuffixes(std::string_view text) {
  while (!text.empty() && (text.back() == '!' || text.back() == '?')) {
    text.remove_suffix(1);
  }
  while (!text.empty() && (text.back() == '+' || text.back() == '#')) {
    text.remove_suffix(1);
  }
  if (EndsWith(text, "e.p.")) {
    text.remove_suffix(4);
  }
  return text;
}

int CastlingSide(std::string_view text) {
  if (text == "O-O" || text == "0-0" || text == "o-o") {
    return 1;
  }
  if (text == "O-O-O" || text == "0-0-0" || text == "o-o-o") {
    return -1;
  }
  return 0;
}

// Eats the text from both ends: promotion, target square and capture sign off the back, then file
// and rank off the front. "Nbxd7+" loses "+", gives the piece 'n', the target d7, drops "x" and
// leaves "b", which is FromFile 1.
boost::optional<SanPattern> ParsePattern(std::string_view text) {
  SanPattern pattern;
  text = WithoutSuffixes(text);
  if ((pattern.Castling = CastlingSide(text)) != 0) {
    pattern.Piece = 'k';
    return pattern;
  }
  // Only capitals name a piece, so "bxc3" is a pawn from the b file and "Bxc3" a bishop.
  if (!text.empty() && std::string_view("KQRBNP").find(text.front()) != std::string_view::npos) {
    pattern.Piece = LowerLetter(text.front());
    text.remove_prefix(1);
  }
  // Takes both "e8=Q" and "e8Q". The promotion has to come off before the target is read, since
  // the square is expected in the last two characters.
  if (pattern.Piece == 'p' && text.size() >= 3 && IsPromotionLetter(text.back()) &&
      (IsRankDigit(text[text.size() - 2]) || text[text.size() - 2] == '=')) {
    pattern.Promotion = LowerLetter(text.back());
    text.remove_suffix(text[text.size() - 2] == '=' ? 2 : 1);
  }
  // A text such as "N" has nothing left here; without the length test size() - 2 would wrap round
  // and substr would throw.
  const boost::optional<Coord> to =
      text.size() < 2 ? boost::none : ReadSquare(text.substr(text.size() - 2));
  if (!to) {
    return boost::none;
  }
  pattern.To = *to;
  text.remove_suffix(2);
  if (!text.empty() && (text.back() == 'x' || text.back() == ':')) {
    text.remove_suffix(1);
  }
  if (!text.empty() && IsFileLetter(text.front())) {
    pattern.FromFile = text.front() - 'a';
    text.remove_prefix(1);
  }
  if (!text.empty() && IsRankDigit(text.front())) {
    // Rows count down from the eighth rank: '8' gives 0 and '1' gives 7.
    pattern.FromRank = '8' - text.front();
    text.remove_prefix(1);
  }
  // Anything left over makes the text malformed: "e2e4" is used up as file, rank and target, but
  // "e2-e4" leaves its "-".
  if (!text.empty()) {
    return boost::none;
  }
  // A pawn named without its file goes straight.
  if (pattern.Piece == 'p' && pattern.FromFile < 0) {
    // Otherwise "d5" would also match a capture on d5 by a pawn of the c or e file.
    pattern.FromFile = pattern.To.j;
  }
  return pattern;
}

// The legal moves onto a square of the side to move's pieces of the kind of a letter ('n' a
// knight); for a king, its castling that reaches the square as the board gives it too.
std::vector<ChessMove> MovesOnto(const Position& position, char piece, Coord to) {
  PositionMoves moves;
  const int target = SquareOf(to);
  const Kind kind = KindOfLetter(piece);
  std::vector<ChessMove> found;
  if (kind != KING) {
    LegalMovesOnto(position, target, kind, moves);
    for (const PositionMove& move : moves) {
      found.push_back(ToChessMove(move));
    }
    return found;
  }
  LegalMoves(position, moves);
  for (const PositionMove& move : moves) {
    const ChessMove given = ToChessMove(move);
    // A castling is compared by the square its ChessMove gives, so "Kg1" can find it; its own To
    // is read elsewhere here only to tell the side.
    if (position.KindAt(move.From) == KING &&
        (move.Castling ? given.To == to : move.To == target)) {
      found.push_back(given);
    }
  }
  return found;
}

boost::optional<ChessMove> CastlingMove(const Position& position, bool kingSide) {
  PositionMoves moves;
  LegalMoves(position, moves);
  for (const PositionMove& move : moves) {
    // Square numbers grow towards the h file within a row, so a To above From means the king side.
    if (move.Castling && (move.To > move.From) == kingSide) {
      return ToChessMove(move);
    }
  }
  return boost::none;
}

// The legal moves of the side to move that the pattern describes.
std::vector<ChessMove> Matches(const Position& position, const SanPattern& pattern) {
  // ParsePattern leaves To unset for castling, so it must not reach MovesOnto.
  if (pattern.Castling != 0) {
    const boost::optional<ChessMove> castling = CastlingMove(position, pattern.Castling > 0);
    return castling ? std::vector<ChessMove>{*castling} : std::vector<ChessMove>{};
  }
  std::vector<ChessMove> found = MovesOnto(position, pattern.Piece, pattern.To);
  found.erase(std::remove_if(found.begin(), found.end(),
                             [&](const ChessMove& move) {
                               // A file or rank the text leaves out lets every move through, but
                               // the promotion is always compared: a pattern with 0 keeps only
                               // moves whose Promotion is 0.
                               return move.Promotion != pattern.Promotion ||
                                      (pattern.FromFile >= 0 && pattern.FromFile != move.From.j) ||
                                      (pattern.FromRank >= 0 && pattern.FromRank != move.From.i);
                             }),
              found.end());
  return found;
}

// File, else rank, else both of the moving piece, when another piece of its kind could
// legally reach the same square: one of moves, the legal moves onto it or all of them.
std::string Disambiguation(const Position& position, const PositionMoves& moves,
                           const PositionMove& played) {
  const Kind kind = position.KindAt(played.From);
  const Coord from = CoordOf(played.From);
  bool other = false;
  bool sameFile = false;
  bool sameRank = false;
  for (const PositionMove& rival : moves) {
    // Because moves holds legal moves only, a pinned piece that could not go to the square forces
    // no extra letter.
    if (rival.From == played.From || rival.To != played.To || rival.Castling ||
        position.KindAt(rival.From) != kind) {
      continue;
    }
    other = true;
    sameFile = sameFile || FileOf(rival.From) == from.j;
    sameRank = sameRank || RowOf(rival.From) == from.i;
  }
  if (!other) {
    return "";
  }
  // Rooks on a1 and h1 going to d1 share no file, so the file is enough: "Rad1". Rooks on a1 and
  // a5 going to a3 share it, so the rank decides: "R1a3". The whole square is needed when rivals
  // share both the file and the rank.
  if (!sameFile) {
    return std::string(1, from.GetX());
  }
  if (!sameRank) {
    return std::string(1, from.GetY());
  }
  return from.GetXY();
}

// The legal move of the position a move names, in any of its forms; a pawn reaching its
// last rank may come without its piece.
const PositionMove* LegalMoveOf(const Position& position, const ChessMove& move,
                                PositionMoves& moves) {
  // The list covers the whole kind, not just the piece on move.From, because SanBeforeCheck passes
  // it on to Disambiguation to look for rivals. A king needs all legal moves, as its castling may
  // be named in more than one form.
  const Kind kind = position.KindAt(SquareOf(move.From));
  if (kind == KING || kind == NO_KIND) {
    LegalMoves(position, moves);
  } else {
    LegalMovesOnto(position, SquareOf(move.To), kind, moves);
  }
  return FindLegalMove(moves, move.From, move.To, true);
}

}  // namespace

std::string SanErrorText(SAN_ERROR error) {
  switch (error) {
    case SAN_MALFORMED:
      return "malformed, not a move";
    case SAN_ILLEGAL:
      return "illegal, no legal move matches";
    case SAN_AMBIGUOUS:
      return "ambiguous, more than one legal move matches";
  }
  return "unknown";
}

// Gives the move's text without "+" or "#", or an empty text when the move is not legal in before.
std::string SanBeforeCheck(const Position& before, const ChessMove& move) {
  PositionMoves moves;
  const PositionMove* legal = LegalMoveOf(before, move, moves);
  if (legal == nullptr) {
    return "";
  }
  if (legal->Castling) {
    return legal->To > legal->From ? "O-O" : "O-O-O";
  }
  const char piece = before.LetterAt(legal->From);
  const bool capture = before.KindAt(legal->To) != NO_KIND;
  if (IsKind(piece, PAWN)) {
    std::string san;
    // A pawn changes file only when it captures, so en passant gets its "x" although its target
    // square is empty and capture is false.
    if (move.From.j != move.To.j) {
      san = std::string(1, move.From.GetX()) + "x";
    }
    san += move.To.GetXY();
    if (move.Promotion != 0) {
      san += std::string("=") + UpperLetter(move.Promotion);
    }
    return san;
  }
  return UpperLetter(piece) + Disambiguation(before, moves, *legal) + (capture ? "x" : "") +
         move.To.GetXY();
}

// The side to move in after is the one that may be in check. A stalemate gets no sign, as the
// missing legal move is looked for only under check.
std::string CheckSign(const Position& after) {
  if (!after.InCheck(after.SideToMove())) {
    return "";
  }
  return HasLegalMove(after) ? "+" : "#";
}

// Plays the move on a copy to learn the check sign; SanOf needs no copy, since its node already
// holds the position reached.
std::string ToSan(const Position& before, const ChessMove& move) {
  PositionMoves moves;
  LegalMoves(before, moves);
  const boost::optional<PositionMove> legal = NamedLegalMove(moves, move);
  if (!legal) {
    return "";
  }
  Position after = before;
  after.Play(*legal);
  return SanBeforeCheck(before, move) + CheckSign(after);
}

std::string SanOf(const GameState& node) {
  if (node.ParentState == nullptr || !node.Move) {
    return "";
  }
  const std::string san = SanBeforeCheck(node.ParentState->Reached, *node.Move);
  // An empty text stays empty, so that a move not found legal is not written as a bare "+".
  return san.empty() ? san : san + CheckSign(node.Reached);
}

SanReading ReadSan(const Position& position, std::string_view text) {
  SanReading reading;
  const boost::optional<SanPattern> pattern = ParsePattern(text);
  if (!pattern) {
    return reading;
  }
  const std::vector<ChessMove> found = Matches(position, *pattern);
  // With rooks on a1 and h1 both able to reach d1, "Rd1" finds two moves and is ambiguous. Error
  // is set only here; a text without a pattern returns the reading as constructed.
  if (found.size() == 1) {
    reading.Move = found.front();
  } else {
    reading.Error = found.empty() ? SAN_ILLEGAL : SAN_AMBIGUOUS;
  }
  return reading;
}

std::string ToLan(const ChessMove& move) {
  std::string lan = move.From.GetXY() + move.To.GetXY();
  if (move.Promotion != 0) {
    lan += LowerLetter(move.Promotion);
  }
  return lan;
}

// The length is tested first, which keeps both substr calls and text[4] in range. "e7e8q" gives
// e7, e8 and 'q'; four characters give a Promotion of 0.
boost::optional<ChessMove> ReadLan(std::string_view text) {
  if ((text.size() != 4 && text.size() != 5) || (text.size() == 5 && !IsPromotionLetter(text[4]))) {
    return boost::none;
  }
  const boost::optional<Coord> from = ReadSquare(text.substr(0, 2));
  const boost::optional<Coord> to = ReadSquare(text.substr(2, 2));
  if (!from || !to) {
    return boost::none;
  }
  return ChessMove{*from, *to, text.size() == 5 ? LowerLetter(text[4]) : '\0'};
}

}  // namespace tarnel::model::notation
