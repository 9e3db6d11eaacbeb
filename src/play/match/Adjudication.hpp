#pragma once

#include <optional>
#include <vector>

#include "model/Color.hpp"
#include "model/clock/GameEnding.hpp"

namespace tarnel::play {

// The score an engine gave for its move, in centipawns from its own side (a mate as a
// score beyond any material), and the full-move number of the move. A move the engine did
// not score (a move of the opening, an engine that gives no score) has none.
struct MoveScore {
  model::COLOR mover = model::WHITE;
  int fullMove = 1;
  std::optional<int> centipawns;
};

// A draw once both engines have scored the position within `score` centipawns of level for
// `moveCount` moves each in a row, from move `moveNumber` on. Off while moveCount is 0.
struct DrawRule {
  int moveNumber = 0;
  int moveCount = 0;
  int score = 0;
};

// A loss for an engine that has scored its position at `score` centipawns or worse for
// `moveCount` moves in a row; with `twoSided`, only while its opponent has scored its own
// at `score` or better for as long. Off while moveCount is 0.
struct ResignRule {
  int moveCount = 0;
  int score = 0;
  bool twoSided = false;
};

// The end the rule gives the game after its last move, if any.
std::optional<model::GameEnding> AdjudicateDraw(const DrawRule& rule,
                                                const std::vector<MoveScore>& scores);
std::optional<model::GameEnding> AdjudicateResignation(const ResignRule& rule,
                                                       const std::vector<MoveScore>& scores);

}  // namespace tarnel::play
