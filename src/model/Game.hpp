#pragma once

#include <boost/optional.hpp>
#include <cstddef>
#include <string>
#include <vector>

#include "model/ChessMove.hpp"
#include "model/Color.hpp"
#include "model/Coord.hpp"
#include "model/Fen.hpp"
#include "model/GameResult.hpp"
#include "model/History.hpp"
#include "model/PieceLetters.hpp"
#include "model/position/MoveGenerator.hpp"
#include "model/position/Position.hpp"

namespace tarnel::model {

// The current position and the only place where it changes. A move is played under the
// rules and recorded in the history with the position it leads to; the cursor moves through
// the history give the position of the node reached. A game is never copied or moved: views
// hold on to its nodes.
class Game {
 public:
  // The position of a FEN text; for an invalid text, logged, the empty board.
  explicit Game(const std::string& fen);
  explicit Game(const Position& start);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // True when the move was legal and has been applied and recorded; otherwise nothing
  // changes. src and dst must differ. A pawn reaching its last rank waits for Promote.
  bool Move(Coord src, Coord dst);
  // Plays a legal move in one step, promotion included: a pawn reaching its last rank needs
  // its piece letter, any other move none. False, and nothing changes, for any other move.
  bool Play(const ChessMove& move);
  // Whether the side to move may play the piece on src to dst now. Castling is the king's
  // move of two files when king and rook stand on the squares of the usual game, else the
  // king's move onto its rook; Move and Play also take the other form, and a Chess960 king's
  // move onto its castling square when that is two files or more away.
  bool CanMove(Coord src, Coord dst);
  // Whether a legal move of the side to move is castling.
  bool IsCastling(const ChessMove& move);
  // Whether the piece on src is a pawn that would reach its last rank on dst.
  bool IsPromotion(Coord src, Coord dst) const;
  // Every legal move of the side to move, a promotion once per piece, in board order.
  std::vector<ChessMove> LegalMoves();
  // The squares the piece on from may go to now, in board order; none for a piece of the
  // side not to move.
  std::vector<Coord> LegalDestinations(Coord from);

  // The FEN letter of the piece on c ('N' a white knight); none for an empty square.
  boost::optional<char> GetPiece(Coord c) const;
  // The squares that hold a piece of the FEN letter ('N' a white knight), in board order.
  std::vector<Coord> SquaresOf(char letter) const;
  bool IsEmpty(Coord c) const;
  // Whether the side to move is in check.
  bool IsCheck() const;
  bool IsCheckMate(COLOR c);
  bool IsStaleMate(COLOR c);
  // The current position has occurred twice before on the line leading to it.
  bool IsDrawByThreefold();
  // The end of the game by the rules in the current position, if any.
  GameResult Result();

  // Replaces the pawn waiting on its last rank by a piece of kind name ('q', 'r', 'b' or
  // 'n' in either case; a queen for any other letter), in the pawn's colour. The waiting
  // move's node then records the promotion.
  void Promote(char name);
  boost::optional<Coord> GetNextPromotingPawn() const;

  // Cursor moves; each rebuilds the position of the node reached. Next follows the main line.
  void Next();
  void Previous();
  bool ToParent();
  bool ToChild(std::size_t k);
  // False for a node of another game.
  bool ToNode(const GameState& node);
  void ToStart();
  void ToLineEnd();
  // Removes the current node and all that follows it, and steps back to its parent.
  void TakeBack();
  const GameState& Current() const;
  const GameState& Root() const;
  std::size_t Depth() const;

  void AddComment(std::string text);
  void AddCommentBefore(std::string text);
  void AddNag(int nag);
  // The comments after the current move, in place of the ones it had.
  void SetComments(std::vector<std::string> comments);
  void SetCommentsBefore(std::vector<std::string> comments);
  // Gives the glyph to the current move, in place of another of its group (the move's
  // quality, 1 to 9, or the position's assessment, 10 to 19); giving it again takes it away.
  void ToggleNag(int nag);
  void SetNags(std::vector<int> nags);
  void SetMarks(PositionMarks marks);

  // Makes the line of the current position the main line; false when it is already.
  bool PromoteLine();
  // Removes the variation the current position lies in, from its first move on, and steps
  // to the position it left; false on the main line.
  bool DeleteVariation();

  PositionState GetState() const;
  std::string GetFen() const;
  const Position& GetPosition() const { return Pos; }

 private:
  const PositionMoves& Moves();
  // The legal moves onto a square of the side to move's pieces standing on a square of that
  // kind; the whole list for a king.
  const PositionMoves& MovesLike(int from, int to);
  const PositionMoves& MovesOnto(int target, Kind kind);
  // The legal move a move of the caller names; with alternatives, castling in its other forms.
  const PositionMove* Find(Coord src, Coord dst, bool alternatives);
  void Record(const PositionMove& chosen);
  void Rebuilt();
  void MarkRepetition(GameState& node);
  bool IsEnPassantUsable();
  // Whether side c has a legal move; for the side not to move, without its en passant square.
  bool HasLegalMove(COLOR c);
  bool HasLegalMove();
  bool IsInsufficientMaterial() const;

  Position Pos;
  History H;
  // The legal moves of Pos, listed when first asked for.
  PositionMoves Legal;
  bool LegalListed = false;
  // The last list of legal moves onto one square by one kind of piece.
  PositionMoves Onto;
  int OntoTarget = -1;
  Kind OntoKind = NO_KIND;
};

}  // namespace tarnel::model
