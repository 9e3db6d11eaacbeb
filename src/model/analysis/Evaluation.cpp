/*
 * Writes evaluations as text, reads them back and measures what a move cost. Scores are taken from
 * White's side, so one given from the side to move must pass through FromMoverSide first. To judge
 * a move, WinningChances turns the scores before and after it into percentages, and
 * WinningChancesLost takes their difference for the mover, which MoveScoreText words and
 * MistakeNag grades.
 */
#include "model/analysis/Evaluation.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "model/notation/Nag.hpp"

namespace tarnel::model {

namespace {

// Gives the size only, so -120 becomes "1.20"; the callers put the sign in front.
std::string Pawns(int centipawns) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::abs(centipawns) / 100.0);
  return text;
}

}  // namespace

PositionEvaluation FromMoverSide(PositionEvaluation evaluation, COLOR toMove) {
  if (toMove == WHITE) {
    return evaluation;
  }
  evaluation.Value = -evaluation.Value;
  // Negating turns the inequality round: at least 50 for Black is at most -50 for White.
  if (evaluation.Bound != PositionEvaluation::EXACT) {
    evaluation.Bound = evaluation.Bound == PositionEvaluation::LOWER ? PositionEvaluation::UPPER
                                                                     : PositionEvaluation::LOWER;
  }
  return evaluation;
}

std::string EvaluationText(const PositionEvaluation& evaluation) {
  const char* bound = evaluation.Bound == PositionEvaluation::LOWER   ? "\u2265"
                      : evaluation.Bound == PositionEvaluation::UPPER ? "\u2264"
                                                                      : "";
  if (evaluation.Kind == PositionEvaluation::MATE) {
    return bound + std::string("#") + std::to_string(evaluation.Value);
  }
  const char* sign = evaluation.Value > 0 ? "+" : evaluation.Value < 0 ? "-" : "";
  return bound + std::string(sign) + Pawns(evaluation.Value);
}

std::string EvalCommandArgs(const PositionEvaluation& evaluation) {
  if (evaluation.Kind == PositionEvaluation::MATE) {
    return "#" + std::to_string(evaluation.Value);
  }
  return (evaluation.Value < 0 ? "-" : "") + Pawns(evaluation.Value);
}

std::optional<PositionEvaluation> ReadEvalCommandArgs(const std::string& args) {
  const std::string score = args.substr(0, args.find(','));  // "0.34,20" tells the depth too
  const bool mate = !score.empty() && score[0] == '#';
  const std::string number = mate ? score.substr(1) : score;
  // Caught here because the parsers below would stop at once at the end of an empty text, which
  // the last check takes for success.
  if (number.empty()) {
    return std::nullopt;
  }
  char* end = nullptr;
  PositionEvaluation evaluation;
  if (mate) {
    const long moves = std::strtol(number.c_str(), &end, 10);
    evaluation.Kind = PositionEvaluation::MATE;
    evaluation.Value = static_cast<int>(moves);
  } else {
    const double pawns = std::strtod(number.c_str(), &end);
    // strtod also reads "inf" and "nan"; the limit keeps the centipawns within 100000 either way,
    // well inside an int.
    if (!std::isfinite(pawns) || std::abs(pawns) > 1000) {
      return std::nullopt;
    }
    evaluation.Value = static_cast<int>(std::lround(pawns * 100));
  }
  // Refuses text left over after the number, as in "0.3x".
  if (end == nullptr || *end != '\0') {
    return std::nullopt;
  }
  return evaluation;
}

double WinningChances(const PositionEvaluation& evaluation) {
  if (evaluation.Kind == PositionEvaluation::MATE) {
    return evaluation.Value > 0 ? 100.0 : evaluation.Value < 0 ? 0.0 : 50.0;
  }
  const double cp = evaluation.Value;
  // An even score gives 50 and 100 centipawns about 59.1; -100 gives the mirror image, about 40.9.
  return 50 + 50 * (2 / (1 + std::exp(-0.00368208 * cp)) - 1);
}

double WinningChancesLost(const PositionEvaluation& before, const PositionEvaluation& after,
                          COLOR mover) {
  const double whiteLost = WinningChances(before) - WinningChances(after);
  // If White's chances rise from 40 to 55, whiteLost is -15, so Black as the mover lost 15.
  return mover == WHITE ? whiteLost : -whiteLost;
}

std::string MoveScoreText(const std::optional<PositionEvaluation>& before,
                          const PositionEvaluation& after, COLOR mover) {
  std::string text = EvaluationText(after);
  const double lost = before ? WinningChancesLost(*before, after, mover) : 0;
  if (lost >= 1) {
    text += ", " + std::to_string(std::lround(lost)) + "% of " + ColorName(mover) +
            "'s winning chances lost";
  }
  return text;
}

std::optional<int> MistakeNag(const PositionEvaluation& before, const PositionEvaluation& after,
                              COLOR mover, const MistakeThresholds& thresholds) {
  const double lost = WinningChancesLost(before, after, mover);
  // Tested from the gravest down, as a loss of 35 passes all three default thresholds.
  if (lost >= thresholds.Blunder) {
    return notation::kBlunder;
  }
  if (lost >= thresholds.Mistake) {
    return notation::kMistake;
  }
  if (lost >= thresholds.Dubious) {
    return notation::kDubiousMove;
  }
  return std::nullopt;
}

double BarShare(const PositionEvaluation& evaluation) { return WinningChances(evaluation) / 100.0; }

}  // namespace tarnel::model
