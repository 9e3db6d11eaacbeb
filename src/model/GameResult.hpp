#pragma once

#include <string>
#include <string_view>

#include "model/Color.hpp"

namespace tarnel::model {

// The results a game text records, as PGN writes them.
constexpr const char* kWhiteWins = "1-0";
constexpr const char* kBlackWins = "0-1";
constexpr const char* kDrawn = "1/2-1/2";
constexpr const char* kUnfinished = "*";

// The result of a win for that side.
inline std::string WinFor(COLOR winner) { return winner == WHITE ? kWhiteWins : kBlackWins; }
// A win for either side or a draw, not "*" or any other text.
inline bool IsDecided(std::string_view result) {
  return result == kWhiteWins || result == kBlackWins || result == kDrawn;
}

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
  std::string Text = kUnfinished;
  GAME_END Reason = NOT_OVER;

  bool operator==(const GameResult& other) const {
    return Text == other.Text && Reason == other.Reason;
  }
};

}  // namespace tarnel::model
