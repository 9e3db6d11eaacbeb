#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/notation/PgnGame.hpp"

namespace tarnel::model::notation {

// The game with the line from its first position to lineEnd alone: the moves with their
// comments, glyphs and marks, and the game's tags. The result stays only for the main line.
std::unique_ptr<PgnGame> LineGame(const PgnGame& game, const GameState& lineEnd);

// A game as it stood, to go back to after an edit: its text and the way from its first
// position to the one it was on.
class GameSnapshot {
 public:
  explicit GameSnapshot(const PgnGame& game);
  // The game as it stood, at the position it was on.
  std::unique_ptr<PgnGame> Restore() const;

 private:
  std::string Text;
  std::vector<std::size_t> Path;  // the child taken at each step from the first position
};

}  // namespace tarnel::model::notation
