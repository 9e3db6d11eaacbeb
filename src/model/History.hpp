#pragma once

#include <string>
#include <vector>

#include "model/Board.hpp"
#include "model/Fen.hpp"
#include "model/pieces/Piece.hpp"

namespace tarnel::model {

// One recorded position. A node never frees the nodes it points to; the history does.
struct GameState {
  std::string FEN;
  GameState* ParentState = nullptr;
  std::vector<GameState*> NextStates;  // the first one is the line Next follows
};

// The tree of every position of a game as FEN texts, with a cursor on the position on the
// board. Playing after stepping back starts a branch; erasing a node is the game's undo.
class History {
 public:
  explicit History(std::string FEN);
  ~History();
  History(const History&) = delete;
  History& operator=(const History&) = delete;

  // Records board and state as the new last child of the current node and moves there.
  void New(Board<PPiece>* board, FenState* state);
  // Cursor moves that rebuild board and state from the node reached; false when there is
  // no node to go to.
  bool Next(Board<PPiece>* board, FenState* state);
  bool Previous(Board<PPiece>* board, FenState* state);
  // The same cursor moves, touching no board.
  bool Next();
  bool Previous();
  void SaveState();
  void RestoreState();
  // Removes the current node with its subtree and steps back to its parent.
  void Erase(Board<PPiece>* board, FenState* state);
  std::string GetFen() const;

 private:
  void Rebuild(Board<PPiece>* board, FenState* state) const;
  void Delete(GameState* state);

  GameState InitialState;
  GameState* CurrentState;
  GameState* SavedState;
};

}  // namespace tarnel::model
