#pragma once

#include <boost/optional.hpp>
#include <cstddef>
#include <string>
#include <vector>

#include "model/Algorithm.hpp"
#include "model/Board.hpp"
#include "model/ChessMove.hpp"
#include "model/Coord.hpp"
#include "model/Fen.hpp"
#include "model/GameResult.hpp"
#include "model/History.hpp"
#include "model/pieces/Piece.hpp"

namespace tarnel::model {

// The current position and the only place where it changes. A move is played under the
// rules and recorded in the history with its SAN; the cursor moves through the history
// rebuild the position. The algorithm points into the game, so a game is never copied or
// moved.
class Game {
 public:
  explicit Game(std::string fen);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // True when the move was legal and has been applied and recorded; otherwise nothing
  // changes. src and dst must differ. A pawn reaching its last rank waits for Promote.
  bool Move(Coord src, Coord dst);
  // Plays a legal move in one step, promotion included: a pawn reaching its last rank needs
  // its piece letter, any other move none. False, and nothing changes, for any other move.
  bool Play(const ChessMove& move);
  // Whether the side to move may play the piece on src to dst now.
  bool CanMove(Coord src, Coord dst);
  // Whether the piece on src is a pawn that would reach its last rank on dst.
  bool IsPromotion(Coord src, Coord dst) const;
  // Every legal move of the side to move, a promotion once per piece, in board order.
  std::vector<ChessMove> LegalMoves();
  // The squares the piece on from may go to now; none for a piece of the side not to move.
  std::vector<Coord> LegalDestinations(Coord from);

  boost::optional<PPiece> GetPiece(Coord c) const;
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
  // Gives the glyph to the current move, in place of another of its group (the move's
  // quality, 1 to 9, or the position's assessment, 10 to 19); giving it again takes it away.
  void ToggleNag(int nag);
  void SetMarks(PositionMarks marks);

  // Makes the line of the current position the main line; false when it is already.
  bool PromoteLine();
  // Removes the variation the current position lies in, from its first move on, and steps
  // to the position it left; false on the main line.
  bool DeleteVariation();

  FenState GetState() const;
  std::string GetFen() const;

 private:
  // The kind of a move of the side to move that stays within the piece's geometry, or
  // UNKNOWN.
  MoveType Classify(Coord src, Coord dst) const;
  bool LeavesKingSafe(MoveType type, Coord src, Coord dst);
  bool IsLegal(Coord src, Coord dst);
  void Record(MoveType type, const ChessMove& move, std::string san);
  void UpdateCounters(MoveType type, Coord src);
  void UpdateActiveColor();
  void UpdateEnPassant(Coord src, Coord dst);
  void UpdateCastling(Coord src, Coord dst, const PPiece& piece);
  bool Apply(MoveType type, Coord src, Coord dst);
  void MarkPosition(std::string san);
  std::string CheckSuffix();
  bool IsEnPassantUsable();
  // Whether side c has a move that does not leave its king in check; leaves board and state
  // as they were.
  bool HasLegalMove(COLOR c);
  bool HasLegalMove();
  bool IsInsufficientMaterial() const;

  Board<PPiece> BRD;
  FenState State;
  History H;
  Algorithm A;
};

}  // namespace tarnel::model
