#pragma once

#include <cstddef>

#include "model/ChessMove.hpp"
#include "model/Game.hpp"

namespace tarnel::model {

// The line of a game's history the user is on: the game's cursor stands on it, and it runs
// on to the last position the user reached there (or, once the cursor leaves it, to the end
// of the main line from where the cursor went). Every step the user takes, by key, by a
// click on the move list or by playing, goes through here, so that all move one cursor.
class LineCursor {
 public:
  // One position back, or forward along the line; false when there is none.
  bool Back(Game& game);
  bool Forward(Game& game);
  void ToStart(Game& game);
  void ToEnd(Game& game);
  // At a branch, the line before (-1) or after (+1) the current move's among its parent's
  // children; false when there is none.
  bool OtherLine(Game& game, int direction);
  // False for a node of another game.
  bool ToNode(Game& game, const GameState& node);

  // Goes to the current position's child by that move when one is recorded (no duplicate
  // line is started); false when there is none.
  bool Follow(Game& game, const ChessMove& move);
  // After a move played and recorded here: a promotion that repeats a line already there
  // joins it; the line now runs to the move played.
  void Played(Game& game);
  // Removes the current position and what follows it; the line ends at its parent.
  void TakeBack(Game& game);
  // For a game that starts anew or is replaced.
  void Forget() { End = nullptr; }

  const GameState* LineEnd(const Game& game) const;

 private:
  void Keep(const GameState& reached);

  const GameState* End = nullptr;
};

// The last node of the main line from node on.
const GameState& MainLineEnd(const GameState& node);
// Whether ancestor is node or lies on the way from the first position to it.
bool IsOnPathTo(const GameState& ancestor, const GameState& node);

}  // namespace tarnel::model
