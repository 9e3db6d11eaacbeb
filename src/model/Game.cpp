/*
 * Keeps the board position, the tree of recorded positions and two lists of legal moves in step. A
 * move is looked up among the legal ones, played on Pos, then stored as a new node with its
 * repetition key; a cursor move instead copies the reached node's position back into Pos. Either
 * way Rebuilt has to run, since the lists describe one position. The repetition count compares the
 * keys of parent nodes, while annotations touch the current node alone.
 */
#include "model/Game.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "base/Contract.hpp"
#include "model/FenWriter.hpp"
#include "model/Promotion.hpp"
#include "model/notation/Nag.hpp"
#include "model/position/MoveForms.hpp"

namespace tarnel::model {

Game::Game(const std::string& fen) : Game(Fen(fen).GetPosition()) {}

// The first node needs its key too, or a return to the starting position would not count as a
// repetition.
Game::Game(const Position& start) : Pos(start), H(start) { MarkRepetition(H.Current()); }

const PositionMoves& Game::Moves() {
  if (!LegalListed) {
    Legal.Clear();
    model::LegalMoves(Pos, Legal);
    LegalListed = true;
  }
  return Legal;
}

// Has to accompany every change of Pos, or moves of the former position would pass as legal. No
// square has the number -1, so the next MovesOnto lists afresh whatever the kind.
void Game::Rebuilt() {
  LegalListed = false;
  OntoTarget = -1;
}

// Moves of pieces other than kings are looked for among those onto their square alone.
const PositionMoves& Game::MovesLike(int from, int to) {
  // A castling move can be named by more than one destination, so a king needs the full list. An
  // empty source square takes that path as well.
  const Kind kind = Pos.KindAt(from);
  if (kind == KING || kind == NO_KIND) {
    return Moves();
  }
  return MovesOnto(to, kind);
}

// Reading a move, playing it and writing its SAN ask the same question in turn.
const PositionMoves& Game::MovesOnto(int target, Kind kind) {
  if (target != OntoTarget || kind != OntoKind) {
    Onto.Clear();
    model::LegalMovesOnto(Pos, target, kind, Onto);
    OntoTarget = target;
    OntoKind = kind;
  }
  return Onto;
}

// The pointer leads into one of the cached lists, so it is good only until that list is filled
// again.
const PositionMove* Game::Find(Coord src, Coord dst, bool alternatives) {
  return FindLegalMove(MovesLike(SquareOf(src), SquareOf(dst)), src, dst, alternatives);
}

bool Game::Move(Coord src, Coord dst) {
  TN_ASSERT_MSG(src != dst, "Cannot move a piece where src==dst");
  const PositionMove* found = Find(src, dst, true);
  if (found == nullptr) {
    return false;
  }
  // The list holds a promotion once per piece. Clearing the piece in a copy leaves the pawn itself
  // on its last rank, where Promote finds it later.
  PositionMove chosen = *found;
  chosen.Promotion = NO_KIND;
  Record(chosen);
  return true;
}

bool Game::Play(const ChessMove& move) {
  if (move.From == move.To) {
    return false;
  }
  const boost::optional<PositionMove> chosen =
      NamedLegalMove(MovesLike(SquareOf(move.From), SquareOf(move.To)), move);
  if (!chosen) {
    return false;
  }
  Record(*chosen);
  return true;
}

// Looks at the board alone: neither the legality of the move nor the pawn's colour is checked.
bool Game::IsPromotion(Coord src, Coord dst) const {
  return Pos.KindAt(SquareOf(src)) == PAWN && (dst.i == 0 || dst.i == 7);
}

bool Game::CanMove(Coord src, Coord dst) { return src != dst && Find(src, dst, false) != nullptr; }

bool Game::IsCastling(const ChessMove& move) {
  if (Pos.KindAt(SquareOf(move.From)) != KING || move.From == move.To) {
    return false;
  }
  const PositionMove* found = Find(move.From, move.To, false);
  return found != nullptr && found->Castling;
}

std::vector<ChessMove> Game::LegalMoves() {
  std::vector<ChessMove> moves;
  moves.reserve(Moves().size());
  for (const PositionMove& move : Moves()) {
    moves.push_back(ToChessMove(move));
  }
  // The stable sort orders by source square only, so moves of one piece keep the order in which
  // they were generated.
  std::stable_sort(moves.begin(), moves.end(), [](const ChessMove& a, const ChessMove& b) {
    return SquareOf(a.From) < SquareOf(b.From);
  });
  return moves;
}

std::vector<Coord> Game::LegalDestinations(Coord from) {
  std::vector<Coord> squares;
  const int square = SquareOf(from);
  const char letter = Pos.LetterAt(square);
  // The empty square is ruled out first, as its letter 0 has no colour.
  if (letter == 0 || ColorOfLetter(letter) != Pos.SideToMove()) {
    return squares;
  }
  for (const PositionMove& move : Moves()) {
    if (move.From == square) {
      squares.push_back(ToChessMove(move).To);
    }
  }
  // A pawn promoting on e8 lists that square once for each piece it may become. Sorting puts the
  // equal squares side by side, which std::unique needs to reduce them to one.
  std::sort(squares.begin(), squares.end(),
            [](Coord a, Coord b) { return SquareOf(a) < SquareOf(b); });
  squares.erase(std::unique(squares.begin(), squares.end()), squares.end());
  return squares;
}

// The order matters: New stores Pos as it is after the move and puts the cursor on the new node,
// so the move and the key written next go to that node and not to its parent.
void Game::Record(const PositionMove& chosen) {
  Pos.Play(chosen);
  Rebuilt();
  H.New(Pos);
  H.Current().Move = ToChessMove(chosen);
  MarkRepetition(H.Current());
}

// A pawn beside the one that has made its double step may be pinned, or its capture leave a
// check: the key then goes without the en passant file, as the rule of repetition says.
void Game::MarkRepetition(GameState& node) {
  node.EnPassantCounts = IsEnPassantUsable();
  node.Key = node.EnPassantCounts ? Pos.Key() : Pos.KeyWithoutEnPassant();
}

bool Game::IsEnPassantUsable() {
  const int target = Pos.EnPassantSquare();
  if (target < 0) {
    return false;
  }
  // Refills Onto without noting the target, so OntoTarget must already be -1, as it is after
  // Rebuilt and in a new game. A later MovesOnto then cannot take this list for its own.
  Onto.Clear();
  model::LegalMovesOnto(Pos, target, PAWN, Onto);
  // A capturing pawn changes file, so a move that stays on the target's file is no en passant
  // capture.
  return std::any_of(Onto.begin(), Onto.end(),
                     [&](const PositionMove& move) { return FileOf(move.From) != FileOf(target); });
}

boost::optional<char> Game::GetPiece(Coord c) const {
  const char letter = Pos.LetterAt(SquareOf(c));
  if (letter == 0) {
    return boost::none;
  }
  return letter;
}

std::vector<Coord> Game::SquaresOf(char letter) const {
  std::vector<Coord> squares;
  // Bits are taken from a copy of the occupied set, lowest square first, which gives board order.
  for (Bitboard on = Pos.Occupied(); on != 0;) {
    const int square = PopLowest(on);
    if (Pos.LetterAt(square) == letter) {
      squares.push_back(CoordOf(square));
    }
  }
  return squares;
}

bool Game::IsEmpty(Coord c) const { return Pos.LetterAt(SquareOf(c)) == 0; }

bool Game::IsCheck() const { return Pos.InCheck(Pos.SideToMove()); }

bool Game::IsCheckMate(COLOR c) { return Pos.InCheck(c) && !HasLegalMove(c); }

bool Game::IsStaleMate(COLOR c) { return !Pos.InCheck(c) && !HasLegalMove(c); }

bool Game::HasLegalMove(COLOR c) {
  // The cached list covers the side to move only; the other side is asked about on a position with
  // the turn changed.
  return c == Pos.SideToMove() ? HasLegalMove() : model::HasLegalMove(Pos.WithSideToMove(c));
}

bool Game::HasLegalMove() { return Moves().size() > 0; }

// Only the positions since the last capture or pawn move can repeat the current one.
bool Game::IsDrawByThreefold() {
  const GameState* node = &H.Current();
  const short halfMoves = Pos.State().HalfMove;
  // The current position is the first occurrence. If both sides bring a knight out and back twice
  // from the start, the clock is 8 and the matches 4 and 8 plies back make three. Only parents are
  // visited, so side variations do not count, and the walk ends at the first node even when a
  // FEN's clock reaches further back.
  int occurrences = 1;
  for (int back = 0; back < halfMoves && node->ParentState != nullptr; ++back) {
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
  return !Pos.CanCheckmate(WHITE) && !Pos.CanCheckmate(BLACK);
}

GameResult Game::Result() {
  // Mate and stalemate are settled before the draws, so a mating move still wins when it also
  // brings the half-move clock to its limit.
  if (!HasLegalMove()) {
    if (IsCheck()) {
      return {WinFor(Opposite(Pos.SideToMove())), CHECKMATE};
    }
    return {kDrawn, STALEMATE};
  }
  if (IsInsufficientMaterial()) {
    return {kDrawn, INSUFFICIENT_MATERIAL};
  }
  if (IsDrawByThreefold()) {
    return {kDrawn, THREEFOLD_REPETITION};
  }
  if (Pos.State().HalfMove >= kFiftyMovePlies) {
    return {kDrawn, FIFTY_MOVE_RULE};
  }
  return {};
}

// The waiting move's node takes the promotion in its move and its position.
void Game::Promote(char name) {
  const boost::optional<Coord> pawn = GetNextPromotingPawn();
  if (!pawn) {
    return;
  }
  const COLOR color = ColorOfLetter(Pos.LetterAt(SquareOf(*pawn)));
  const char letter = IsPromotionLetter(name) ? LowerLetter(name) : 'q';
  GameState& node = H.Current();
  // A pawn that stood on its last rank in the first position keeps the node's move as it is.
  if (node.Move && node.Move->To == *pawn && node.Move->Promotion == 0) {
    node.Move->Promotion = letter;
  }
  Pos.Put(SquareOf(*pawn), LetterOf(KindOfLetter(letter), color));
  Rebuilt();
  // The node was recorded with the pawn still on the board, so its stored position and its key are
  // both replaced. The key comes last because it is computed from the changed Pos.
  H.Rewrite(Pos);
  MarkRepetition(node);
}

// A black pawn on rank 1 or a white pawn on rank 8, lowest file first.
boost::optional<Coord> Game::GetNextPromotingPawn() const {
  for (short j = 0; j < 8; ++j) {
    if (Pos.LetterAt(SquareAt(7, j)) == 'p') {
      return Coord(7, j);
    }
    if (Pos.LetterAt(SquareAt(0, j)) == 'P') {
      return Coord(0, j);
    }
  }
  return boost::none;
}

void Game::Next() {
  H.Next(&Pos);
  Rebuilt();
}

void Game::Previous() {
  H.Previous(&Pos);
  Rebuilt();
}

bool Game::ToParent() {
  Rebuilt();
  return H.Previous(&Pos);
}

bool Game::ToChild(std::size_t k) {
  Rebuilt();
  return H.ToChild(k, &Pos);
}

bool Game::ToNode(const GameState& node) {
  Rebuilt();
  return H.ToNode(&node, &Pos);
}

void Game::ToStart() {
  Rebuilt();
  H.ToNode(&H.Root(), &Pos);
}

void Game::ToLineEnd() {
  // Steps the cursor without copying a position at each node; only the last one is copied into
  // Pos.
  while (H.Next()) {
  }
  Rebuilt();
  H.ToNode(&H.Current(), &Pos);
}

void Game::TakeBack() {
  Rebuilt();
  H.Erase(&Pos);
}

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

void Game::SetCommentsBefore(std::vector<std::string> comments) {
  H.Current().CommentsBefore = std::move(comments);
}

void Game::SetNags(std::vector<int> nags) { H.Current().Nags = std::move(nags); }

void Game::ToggleNag(int nag) {
  std::vector<int>& nags = H.Current().Nags;
  // Noted before the erase, which also removes the glyph itself. With 1 and 14 present, giving 3
  // replaces 1 and leaves 3, 14; giving 3 again leaves 14.
  const bool had = std::find(nags.begin(), nags.end(), nag) != nags.end();
  nags.erase(std::remove_if(nags.begin(), nags.end(),
                            [nag](int other) {
                              return notation::ExclusiveNags(other) == notation::ExclusiveNags(nag);
                            }),
             nags.end());
  if (!had) {
    // The move's quality is written first, as players write "Nf3! +=".
    nags.insert(notation::ExclusiveNags(nag) == 1 ? nags.begin() : nags.end(), nag);
  }
}

void Game::SetMarks(PositionMarks marks) { H.Current().Marks = std::move(marks); }

// Only the order of children changes; the cursor and Pos stay, so the move lists remain valid.
bool Game::PromoteLine() { return H.PromoteLine(); }

bool Game::DeleteVariation() {
  const GameState* start = VariationStart(H.Current());
  if (start == nullptr) {
    return false;
  }
  Rebuilt();
  // Erase works on the current node, so the cursor first goes up to the variation's opening move.
  // The node the cursor came from is freed along with it.
  H.ToNode(start, &Pos);
  H.Erase(&Pos);
  return true;
}

PositionState Game::GetState() const { return Pos.State(); }

std::string Game::GetFen() const { return FenText(Pos); }

}  // namespace tarnel::model
