/*
 * Turns engine output into display text: a line of moves is replayed on a private Game, so each
 * move is written in the position it is played from, and a node rate is scaled to a readable unit.
 */
#include "model/analysis/LineText.hpp"

#include <cstdio>

#include "model/Game.hpp"
#include "model/notation/MoveNumber.hpp"
#include "model/notation/San.hpp"

namespace tarnel::model {

std::string LineText(const std::string& fen, const std::vector<ChessMove>& moves) {
  Game game(fen);
  std::string text;
  for (const ChessMove& move : moves) {
    // Copied before Play, because the move number and the side to move belong to the position the
    // move leaves.
    const PositionState before = game.GetState();
    const std::string san = notation::ToSan(game.GetPosition(), move);
    if (san.empty() || !game.Play(move)) {
      break;
    }
    if (!text.empty()) {
      text += " ";
    }
    if (before.ActiveColor == WHITE || text.empty()) {
      text += notation::MoveNumberText(before) + " ";
    }
    text += san;
  }
  return text;
}

std::string SpeedText(long long nodesPerSecond) {
  char text[32];
  if (nodesPerSecond >= 10000000) {
    std::snprintf(text, sizeof text, "%.1f Mn/s", nodesPerSecond / 1e6);
    return text;
  }
  if (nodesPerSecond < 10000) {
    return std::to_string(nodesPerSecond) + " n/s";
  }
  const long long thousands = nodesPerSecond / 1000;
  std::string digits = std::to_string(thousands);
  // Commas go in from the right: "1234" gets one at index 1, while "123" starts at 0 and gets
  // none.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits + " kn/s";
}

}  // namespace tarnel::model
