#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/ChessMove.hpp"
#include "model/Fen.hpp"

namespace tarnel::model {

// A position's evaluation from White's side: pawns in centipawns, or moves to a mate
// (negative when White is mated). A bound tells that the score is only known to be at
// least or at most this.
struct PositionEvaluation {
  enum KIND { CENTIPAWNS, MATE };
  enum BOUND { EXACT, LOWER, UPPER };
  KIND Kind = CENTIPAWNS;
  int Value = 0;
  BOUND Bound = EXACT;

  bool operator==(const PositionEvaluation& other) const {
    return Kind == other.Kind && Value == other.Value && Bound == other.Bound;
  }
};

// An evaluation given from the side to move, turned to White's side; the bound turns too.
PositionEvaluation FromMoverSide(PositionEvaluation evaluation, COLOR toMove);

// "+0.34", "-1.20", "0.00", "#3", "#-2"; a bound adds "≥" or "≤" in front.
std::string EvaluationText(const PositionEvaluation& evaluation);
// As a "[%eval ...]" command holds it: "0.34", "-1.20", "#3", "#-2".
std::string EvalCommandArgs(const PositionEvaluation& evaluation);
// The evaluation of a "[%eval ...]" command's arguments, a depth after a comma ("0.34,20")
// left aside; none when they are no evaluation.
std::optional<PositionEvaluation> ReadEvalCommandArgs(const std::string& args);

// White's winning chances in percent, 0 to 100, from an evaluation: 50 + 50 × (2 / (1 +
// e^(−0.00368208 × cp)) − 1); a mate found is a sure win.
double WinningChances(const PositionEvaluation& evaluation);

// The winning chances, in points of 100, the side that moved lost with its move, from the
// evaluations before and after it; negative when it gained.
double WinningChancesLost(const PositionEvaluation& before, const PositionEvaluation& after,
                          COLOR mover);

// The evaluation after a move, and when the one before it is known what the mover lost:
// "-1.20, 18% of White's winning chances lost"; a loss under one point is not told.
std::string MoveScoreText(const std::optional<PositionEvaluation>& before,
                          const PositionEvaluation& after, COLOR mover);

// The winning chances, in points of 100, a move must lose to be dubious ("?!"), a mistake
// ("?") and a blunder ("??"); lichess's by default.
struct MistakeThresholds {
  double Dubious = 10;
  double Mistake = 20;
  double Blunder = 30;
};

// The glyph a move deserves for the winning chances its side lost, from the evaluations
// before and after it: 6 ("?!") from the dubious threshold, 2 ("?") from the mistake's, 4
// ("??") from the blunder's; none below.
std::optional<int> MistakeNag(const PositionEvaluation& before, const PositionEvaluation& after,
                              COLOR mover, const MistakeThresholds& thresholds = {});

// What a search of one position found: its evaluation from White's side and the best line.
struct SearchedPosition {
  PositionEvaluation Evaluation;
  std::vector<ChessMove> BestLine;
};

// Where the evaluation bar is filled for White, from 0 to 1: White's winning chances.
double BarShare(const PositionEvaluation& evaluation);

}  // namespace tarnel::model
