#pragma once

#include <string>

namespace tarnel::model {

// Why the rules end a game, if they do.
enum GAME_END {
  NOT_OVER,
  CHECKMATE,
  STALEMATE,
  THREEFOLD_REPETITION,
  FIFTY_MOVE_RULE,
  INSUFFICIENT_MATERIAL
};

// The result of a game by the rules: "1-0", "0-1", "1/2-1/2", or "*" while it goes on.
struct GameResult {
  std::string Text = "*";
  GAME_END Reason = NOT_OVER;

  bool operator==(const GameResult& other) const {
    return Text == other.Text && Reason == other.Reason;
  }
};

}  // namespace tarnel::model
