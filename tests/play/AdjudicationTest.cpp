#include <gtest/gtest.h>

#include "play/match/Adjudication.hpp"

namespace tarnel::play {
namespace {

using model::BLACK;
using model::WHITE;

// Scores of the moves from the first, White's first; a blank stands for a move unscored.
std::vector<MoveScore> Scores(int firstMove, const std::vector<std::optional<int>>& scores) {
  std::vector<MoveScore> moves;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    moves.push_back(
        MoveScore{i % 2 == 0 ? WHITE : BLACK, firstMove + static_cast<int>(i / 2), scores[i]});
  }
  return moves;
}

TEST(AdjudicationTest, DrawWhenBothSidesStayLevelLongEnoughAfterTheMoveNumber) {
  const DrawRule rule{40, 2, 10};
  const std::nullopt_t unscored = std::nullopt;
  const struct {
    int firstMove;
    std::vector<std::optional<int>> scores;
    bool drawn;
  } cases[] = {
      {40, {5, -3, 10, -10}, true},
      {40, {50, 5, -3, 10, -10}, true},  // only the last two moves of each side count
      {39, {5, -3, 10, -10}, true},      // move 40 reached by the last move
      {38, {5, -3, 10, -10}, false},     // before move 40
      {40, {5, -3, 11, -10}, false},
      {40, {5, -3, 10}, false},  // Black has scored one move only
      {40, {5, unscored, 10, -10}, false},
      {40, {-10, 0, 0, 0}, true},
  };
  for (const auto& c : cases) {
    const auto ending = AdjudicateDraw(rule, Scores(c.firstMove, c.scores));
    EXPECT_EQ(ending.has_value(), c.drawn) << c.firstMove << " " << c.scores.size();
    if (ending) {
      EXPECT_EQ(ending->Result, "1/2-1/2");
      EXPECT_EQ(ending->Termination, "adjudication");
    }
  }
  EXPECT_FALSE(AdjudicateDraw(DrawRule{}, Scores(40, {0, 0, 0, 0})));
}

TEST(AdjudicationTest, ResignationOfTheSideThatKeepsSeeingItselfLost) {
  const struct {
    ResignRule rule;
    std::vector<std::optional<int>> scores;
    std::string result;  // empty: no end
  } cases[] = {
      {{3, 600, false}, {-600, 100, -700, 200, -100000}, "0-1"},
      {{3, 600, false}, {-600, 100, -599, 200, -900}, ""},
      {{3, 600, false}, {100, -600, 200, -700, 300, -800}, "1-0"},
      {{3, 600, false}, {-700, 100, -900}, ""},  // two moves only
      // Two-sided: the winner must agree.
      {{2, 500, true}, {-500, 600, -800}, ""},
      {{2, 500, true}, {-500, 500, -800, 700}, ""},  // the last mover is winning
      {{2, 500, true}, {500, -500, 700, -800}, "1-0"},
      {{2, 500, true}, {400, -500, 700, -800}, ""},
      {{0, 500, false}, {-900, 900, -900, 900}, ""},
  };
  for (const auto& c : cases) {
    const auto ending = AdjudicateResignation(c.rule, Scores(1, c.scores));
    EXPECT_EQ(ending ? ending->Result : "", c.result) << c.scores.size();
    if (ending) {
      EXPECT_EQ(ending->Termination, "adjudication");
    }
  }
}

}  // namespace
}  // namespace tarnel::play
