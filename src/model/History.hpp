#pragma once

#include <boost/optional.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/ChessMove.hpp"
#include "model/Marks.hpp"
#include "model/position/Position.hpp"

namespace tarnel::model {

// One recorded position with the move that led to it; its FEN and the move's SAN are written
// from them when asked for. A node never frees the nodes it points to; the history does.
struct GameState {
  Position Reached;  // the position after the move; on the first node, the first position
  GameState* ParentState = nullptr;
  const GameState* Root = this;             // the first position of the tree
  std::vector<GameState*> NextStates;       // the main line first, then the variations
  boost::optional<ChessMove> Move;          // none for the first position
  std::vector<std::string> CommentsBefore;  // said before the move (opening a variation)
  std::vector<std::string> Comments;  // said after the move; on the first position, of the game
  std::vector<int> Nags;              // numeric annotation glyphs: 1 for "!", 2 for "?", ...
  PositionMarks Marks;                // the squares and arrows drawn on this position
  std::uint32_t Ply = 0;              // half-moves from the first position
  // A pawn may really take on the position's en passant square; otherwise the position is
  // the same as without it.
  bool EnPassantCounts = false;
  // The position's key for the repetition rule: with its en passant file only when it counts.
  std::uint64_t Key = 0;
};

// The same position for the repetition rule: placement, side to move, castling rights and an
// en passant square that counts.
inline bool IsSamePosition(const GameState& a, const GameState& b) { return a.Key == b.Key; }

// The first move of the innermost variation that node lies in (node itself when it opens
// one); none on the main line.
const GameState* VariationStart(const GameState& node);

// The tree of every position of a game, with a cursor on the position on the board. Playing
// after stepping back starts a branch; erasing a node is the game's undo.
class History {
 public:
  explicit History(const Position& start);
  ~History();
  History(const History&) = delete;
  History& operator=(const History&) = delete;

  // Records the position as the new last child of the current node and moves there.
  void New(const Position& position);
  // Cursor moves that give the position of the node reached; false when there is no node
  // to go to.
  bool Next(Position* position);
  bool Previous(Position* position);
  bool ToChild(std::size_t k, Position* position);
  // False, and nothing changes, for a node of another tree.
  bool ToNode(const GameState* node, Position* position);
  // The same cursor moves, touching no position.
  bool Next();
  bool Previous();
  void SaveState();
  void RestoreState();
  // Removes the current node with its subtree and steps back to its parent.
  void Erase(Position* position);
  // Makes the line through the current node the main line at every branch on its way.
  // False when it is the main line already.
  bool PromoteLine();
  // Writes the position into the current node, which keeps its place and its children.
  void Rewrite(const Position& position);

  GameState& Current() { return *CurrentState; }
  const GameState& Current() const { return *CurrentState; }
  const GameState& Root() const { return InitialState; }

 private:
  void Rebuild(Position* position) const;
  void Delete(GameState* state);
  bool Holds(const GameState* node) const;

  GameState InitialState;
  GameState* CurrentState;
  GameState* SavedState;
};

}  // namespace tarnel::model
