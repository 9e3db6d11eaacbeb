#pragma once

#include "engine/Engine.hpp"
#include "model/Color.hpp"
#include "model/analysis/Evaluation.hpp"

namespace tarnel::play {

enum class ReviewedSides { Both, White, Black };

// What a review of a game searches and what it writes into the game: how long or how deep
// each position is searched, whose moves and which of them are judged, where the glyphs
// begin, how much of the better line is added, and whether the game's own evaluations and
// glyphs give way to the review's.
struct ReviewOptions {
  engine::SearchLimits PerPosition;  // a move time, a depth, or both
  ReviewedSides Sides = ReviewedSides::Both;
  int FirstMove = 1;  // move numbers as the game counts them; 0 for no last one
  int LastMove = 0;
  model::MistakeThresholds Thresholds;
  int BetterLinePlies = 0;  // 0 adds no better line
  bool ReplaceAnnotations = false;
  bool AddSummary = true;  // a comment at the game's start with each side's figures

  // Whether the move of mover numbered moveNumber is judged.
  bool Judges(model::COLOR mover, int moveNumber) const {
    const bool side =
        Sides == ReviewedSides::Both || (Sides == ReviewedSides::White) == (mover == model::WHITE);
    return side && moveNumber >= FirstMove && (LastMove == 0 || moveNumber <= LastMove);
  }
};

}  // namespace tarnel::play
