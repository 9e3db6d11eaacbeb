#include "model/Game.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "base/Contract.hpp"
#include "model/Promotion.hpp"
#include "model/notation/San.hpp"

namespace tarnel::model {

namespace {

constexpr short kCounterLimit = 32767;

char PieceLetter(char lower, COLOR c) {
  const unsigned char letter = static_cast<unsigned char>(lower);
  return static_cast<char>(c == WHITE ? std::toupper(letter) : std::tolower(letter));
}

// The squares to try from a square: the piece's rays, and castling for a king.
vCoord Candidates(const Piece& piece, Coord square, bool withCastling) {
  vCoord targets;
  targets.reserve(28);
  for (const vCoord& ray : piece.GetLegalMoves(square)) {
    targets.insert(targets.end(), ray.begin(), ray.end());
  }
  if (withCastling && piece.IsA('k')) {
    for (int j : {square.j - 2, square.j + 2}) {
      if (j >= 0 && j <= 7) {
        targets.push_back(Coord(square.i, static_cast<short>(j)));
      }
    }
  }
  return targets;
}

// The square of the pawn an en passant capture onto dst takes.
Coord EnPassantVictim(Coord dst, COLOR mover) {
  return Coord(static_cast<short>(mover == WHITE ? dst.i + 1 : dst.i - 1), dst.j);
}

// The squares a move of the given kind changes, saved to be put back after a trial.
class SquareMemo {
 public:
  SquareMemo(Board<PPiece>& board, MoveType type, Coord src, Coord dst, COLOR mover) : BRD(board) {
    Keep(src);
    Keep(dst);
    if (type == CASTLING_KING || type == CASTLING_QUEEN) {
      const bool kingSide = type == CASTLING_KING;
      Keep(Coord(src.i, kingSide ? 7 : 0));
      Keep(Coord(src.i, static_cast<short>(kingSide ? dst.j - 1 : dst.j + 1)));
    } else if (type == ENPASSANT) {
      Keep(EnPassantVictim(dst, mover));
    }
  }

  void Restore() {
    for (std::size_t k = 0; k < Count; ++k) {
      if (Empty[k]) {
        BRD.clear(Squares[k]);
      } else {
        BRD.set(Squares[k], Contents[k]);
      }
    }
  }

 private:
  void Keep(Coord c) {
    Squares[Count] = c;
    Empty[Count] = BRD.isEmpty(c);
    Contents[Count] = BRD[c];
    ++Count;
  }

  Board<PPiece>& BRD;
  std::array<Coord, 4> Squares;
  std::array<bool, 4> Empty{};
  std::array<PPiece, 4> Contents;
  std::size_t Count = 0;
};

}  // namespace

Game::Game(std::string fen) : H(fen), A(&BRD, &State) {
  const Fen start(std::move(fen));
  start.BuildBoard(&BRD);
  State = start.GetState();
  H.Current().EnPassantCounts = IsEnPassantUsable();
}

bool Game::Move(Coord src, Coord dst) {
  TN_ASSERT_MSG(src != dst, "Cannot move a piece where src==dst");
  if (!IsLegal(src, dst)) {
    return false;
  }
  const ChessMove move{src, dst, 0};
  Record(Classify(src, dst), move, notation::SanBeforeCheck(*this, move));
  return true;
}

bool Game::Play(const ChessMove& move) {
  if (move.From == move.To || !IsLegal(move.From, move.To)) {
    return false;
  }
  const bool promotes = IsPromotion(move.From, move.To);
  if (promotes != (move.Promotion != 0) || (promotes && !IsPromotionLetter(move.Promotion))) {
    return false;
  }
  ChessMove played = move;
  played.Promotion = static_cast<char>(std::tolower(static_cast<unsigned char>(move.Promotion)));
  Record(Classify(move.From, move.To), played, notation::SanBeforeCheck(*this, played));
  return true;
}

bool Game::CanMove(Coord src, Coord dst) { return src != dst && IsLegal(src, dst); }

std::vector<ChessMove> Game::LegalMoves() {
  std::vector<ChessMove> moves;
  moves.reserve(48);
  for (Coord square : A.GetPiecesOfColor(State.ActiveColor)) {
    for (Coord target : Candidates(*BRD[square], square, true)) {
      if (!IsLegal(square, target)) {
        continue;
      }
      if (!IsPromotion(square, target)) {
        moves.push_back({square, target, 0});
        continue;
      }
      for (char piece : kPromotionLetters) {
        moves.push_back({square, target, piece});
      }
    }
  }
  return moves;
}

std::vector<Coord> Game::LegalDestinations(Coord from) {
  std::vector<Coord> squares;
  if (BRD.isEmpty(from) || BRD[from]->GetColor() != State.ActiveColor) {
    return squares;
  }
  for (Coord target : Candidates(*BRD[from], from, true)) {
    if (IsLegal(from, target)) {
      squares.push_back(target);
    }
  }
  return squares;
}

MoveType Game::Classify(Coord src, Coord dst) const {
  if (BRD.isEmpty(src) || BRD[src]->GetColor() != State.ActiveColor) {
    return UNKNOWN;
  }
  const MoveType type = A.GetMoveType(src, dst);
  if (type != ENPASSANT) {
    return type;
  }
  // A position text may name a square no pawn of the other side has just skipped.
  const Coord victim = EnPassantVictim(dst, State.ActiveColor);
  const bool takesAPawn =
      !BRD.isEmpty(victim) && BRD[victim]->IsA('p') && BRD[victim]->GetColor() != State.ActiveColor;
  return takesAPawn && BRD.isEmpty(dst) ? ENPASSANT : UNKNOWN;
}

// Plays the move on the board alone, looks at the mover's king and puts the squares back.
bool Game::LeavesKingSafe(MoveType type, Coord src, Coord dst) {
  const COLOR mover = State.ActiveColor;
  SquareMemo memo(BRD, type, src, dst, mover);
  Apply(type, src, dst);
  const bool safe = !A.IsCheck(mover);
  memo.Restore();
  return safe;
}

bool Game::IsLegal(Coord src, Coord dst) {
  const MoveType type = Classify(src, dst);
  return type != UNKNOWN && LeavesKingSafe(type, src, dst);
}

bool Game::IsPromotion(Coord src, Coord dst) const {
  return !BRD.isEmpty(src) && BRD[src]->IsA('p') && (dst.i == 0 || dst.i == 7);
}

void Game::Record(MoveType type, const ChessMove& move, std::string san) {
  UpdateCounters(type, move.From);
  Apply(type, move.From, move.To);
  TN_ASSERT_MSG(!BRD.isEmpty(move.To),
                "Something strange append: You move a "
                "piece but the final square is empty.");
  if (move.Promotion != 0) {
    BRD[move.To] = Fen::CreatePiece(PieceLetter(move.Promotion, State.ActiveColor));
  }
  UpdateActiveColor();
  UpdateEnPassant(move.From, move.To);
  UpdateCastling(move.From, move.To, BRD[move.To]);
  H.New(&BRD, &State);
  H.Current().Move = move;
  MarkPosition(std::move(san));
}

// The clock counts half-moves since the last capture or pawn move; the move number rises
// after Black's move.
void Game::UpdateCounters(MoveType type, Coord src) {
  const bool irreversible = BRD[src]->IsA('p') || type == CAPTURE || type == ENPASSANT;
  if (irreversible) {
    State.HalfMove = 0;
  } else if (State.HalfMove < kCounterLimit) {
    ++State.HalfMove;
  }
  if (State.ActiveColor == BLACK && State.FullMove < kCounterLimit) {
    ++State.FullMove;
  }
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
      BRD.clear(EnPassantVictim(dst, State.ActiveColor));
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

// A move's SAN without its check sign gets the sign of the position it led to.
void Game::MarkPosition(std::string san) {
  GameState& node = H.Current();
  node.San = san.empty() ? std::string() : san + CheckSuffix();
  node.EnPassantCounts = IsEnPassantUsable();
}

std::string Game::CheckSuffix() {
  if (!IsCheck()) {
    return "";
  }
  return HasLegalMove() ? "+" : "#";
}

bool Game::IsEnPassantUsable() {
  if (!State.EnPassant) {
    return false;
  }
  const Coord target = *State.EnPassant;
  const int row = State.ActiveColor == WHITE ? target.i + 1 : target.i - 1;
  if (row < 0 || row > 7) {
    return false;
  }
  for (int j : {target.j - 1, target.j + 1}) {
    if (j >= 0 && j <= 7 &&
        IsLegal(Coord(static_cast<short>(row), static_cast<short>(j)), target)) {
      return true;
    }
  }
  return false;
}

boost::optional<PPiece> Game::GetPiece(Coord c) const {
  if (BRD.isEmpty(c)) {
    return boost::none;
  }
  return BRD[c];
}

std::vector<Coord> Game::SquaresOf(char letter) const {
  std::vector<Coord> squares;
  for (short i = 0; i < 8; ++i) {
    for (short j = 0; j < 8; ++j) {
      const Coord square(i, j);
      if (!BRD.isEmpty(square) && BRD[square]->GetName() == letter) {
        squares.push_back(square);
      }
    }
  }
  return squares;
}

bool Game::IsEmpty(Coord c) const { return BRD.isEmpty(c); }

bool Game::IsCheck() const { return A.IsCheck(State.ActiveColor); }

bool Game::IsCheckMate(COLOR c) { return A.IsCheck(c) && !HasLegalMove(c); }

bool Game::IsStaleMate(COLOR c) { return !A.IsCheck(c) && !HasLegalMove(c); }

// For the side not to move, the en passant square is the other side's and is left out.
bool Game::HasLegalMove(COLOR c) {
  const FenState saved = State;
  if (c != State.ActiveColor) {
    State.ActiveColor = c;
    State.EnPassant = boost::none;
  }
  const bool found = HasLegalMove();
  State = saved;
  return found;
}

// Castling needs no trial: a side that may castle may also step its king to the square it
// would cross.
bool Game::HasLegalMove() {
  for (Coord square : A.GetPiecesOfColor(State.ActiveColor)) {
    for (Coord target : Candidates(*BRD[square], square, false)) {
      if (IsLegal(square, target)) {
        return true;
      }
    }
  }
  return false;
}

// Only the positions since the last capture or pawn move can repeat the current one.
bool Game::IsDrawByThreefold() {
  const GameState* node = &H.Current();
  int occurrences = 1;
  for (int back = 0; back < State.HalfMove && node->ParentState != nullptr; ++back) {
    node = node->ParentState;
    if (IsSamePosition(*node, H.Current()) && ++occurrences == 3) {
      return true;
    }
  }
  return false;
}

// King against king, a king and one minor piece against a king, or only bishops besides the
// kings, all on squares of one colour: no sequence of moves can mate.
bool Game::IsInsufficientMaterial() const {
  int minors = 0;
  int knights = 0;
  bool lightBishop = false;
  bool darkBishop = false;
  for (COLOR c : {WHITE, BLACK}) {
    for (Coord square : A.GetPiecesOfColor(c)) {
      const PPiece& piece = BRD[square];
      if (piece->IsA('k')) {
        continue;
      }
      if (!piece->IsA('b') && !piece->IsA('n')) {
        return false;
      }
      ++minors;
      if (piece->IsA('n')) {
        ++knights;
      } else if ((square.i + square.j) % 2 == 0) {
        lightBishop = true;
      } else {
        darkBishop = true;
      }
    }
  }
  return minors <= 1 || (knights == 0 && !(lightBishop && darkBishop));
}

GameResult Game::Result() {
  if (!HasLegalMove()) {
    if (IsCheck()) {
      return {State.ActiveColor == WHITE ? "0-1" : "1-0", CHECKMATE};
    }
    return {"1/2-1/2", STALEMATE};
  }
  if (IsInsufficientMaterial()) {
    return {"1/2-1/2", INSUFFICIENT_MATERIAL};
  }
  if (IsDrawByThreefold()) {
    return {"1/2-1/2", THREEFOLD_REPETITION};
  }
  if (State.HalfMove >= 100) {
    return {"1/2-1/2", FIFTY_MOVE_RULE};
  }
  return {};
}

// The waiting move's node takes the promotion: its SAN is written again from the position
// before it, and its check sign from the position after it.
void Game::Promote(char name) {
  const boost::optional<Coord> pawn = A.GetNextPromotingPawn();
  if (!pawn) {
    return;
  }
  const COLOR color = BRD[*pawn]->GetColor();
  const char letter = IsPromotionLetter(name)
                          ? static_cast<char>(std::tolower(static_cast<unsigned char>(name)))
                          : 'q';
  GameState& node = H.Current();
  // A pawn that stood on its last rank in the first position keeps the node's move as it is.
  std::string san = node.San.substr(0, node.San.find_first_of("+#"));
  if (node.Move && node.Move->To == *pawn && node.Move->Promotion == 0) {
    node.Move->Promotion = letter;
    const ChessMove move = *node.Move;
    H.Previous(&BRD, &State);
    san = notation::SanBeforeCheck(*this, move);
    H.ToNode(&node, &BRD, &State);
  }
  BRD[*pawn] = Fen::CreatePiece(PieceLetter(letter, color));
  H.Rewrite(&BRD, &State);
  MarkPosition(std::move(san));
}

boost::optional<Coord> Game::GetNextPromotingPawn() const { return A.GetNextPromotingPawn(); }

void Game::Next() { H.Next(&BRD, &State); }

void Game::Previous() { H.Previous(&BRD, &State); }

bool Game::ToParent() { return H.Previous(&BRD, &State); }

bool Game::ToChild(std::size_t k) { return H.ToChild(k, &BRD, &State); }

bool Game::ToNode(const GameState& node) { return H.ToNode(&node, &BRD, &State); }

void Game::ToStart() { H.ToNode(&H.Root(), &BRD, &State); }

void Game::ToLineEnd() {
  while (H.Next()) {
  }
  H.ToNode(&H.Current(), &BRD, &State);
}

void Game::TakeBack() { H.Erase(&BRD, &State); }

const GameState& Game::Current() const { return H.Current(); }

const GameState& Game::Root() const { return H.Root(); }

std::size_t Game::Depth() const { return H.Current().Ply; }

void Game::AddComment(std::string text) { H.Current().Comments.push_back(std::move(text)); }

void Game::AddCommentBefore(std::string text) {
  H.Current().CommentsBefore.push_back(std::move(text));
}

void Game::AddNag(int nag) { H.Current().Nags.push_back(nag); }

void Game::SetComments(std::vector<std::string> comments) {
  H.Current().Comments = std::move(comments);
}

namespace {

// The move's quality and the position's assessment are two groups of glyphs, one of each.
int NagGroup(int nag) { return nag >= 1 && nag <= 9 ? 1 : (nag >= 10 && nag <= 19 ? 2 : nag); }

}  // namespace

void Game::ToggleNag(int nag) {
  std::vector<int>& nags = H.Current().Nags;
  const bool had = std::find(nags.begin(), nags.end(), nag) != nags.end();
  nags.erase(std::remove_if(nags.begin(), nags.end(),
                            [nag](int other) { return NagGroup(other) == NagGroup(nag); }),
             nags.end());
  if (!had) {
    // The move's quality is written first, as players write "Nf3! +=".
    nags.insert(NagGroup(nag) == 1 ? nags.begin() : nags.end(), nag);
  }
}

void Game::SetMarks(PositionMarks marks) { H.Current().Marks = std::move(marks); }

bool Game::PromoteLine() { return H.PromoteLine(); }

bool Game::DeleteVariation() {
  const GameState* start = VariationStart(H.Current());
  if (start == nullptr) {
    return false;
  }
  H.ToNode(start, &BRD, &State);
  H.Erase(&BRD, &State);
  return true;
}

FenState Game::GetState() const { return State; }

std::string Game::GetFen() const { return H.GetFen(); }

}  // namespace tarnel::model
