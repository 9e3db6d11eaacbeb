/*
 * Checks that the score comes from the last line that holds a readable one, skipping later lines
 * without.
 */
#include <gtest/gtest.h>

#include "engine/SearchScore.hpp"

namespace tarnel::engine {
namespace {

TEST(LatestScore, TakesTheLastLineThatGivesAScore) {
  EXPECT_EQ(LatestScore({"info depth 10 score cp 31 pv e2e4", "info depth 11 score cp -12 nodes 9",
                         "info currmove e2e4 currmovenumber 1"}),
            -12);
  // The distance to mate is taken off kMateScore, so a quicker mate lies further from zero.
  EXPECT_EQ(LatestScore({"info depth 5 score mate 3 pv h5f7"}), kMateScore - 3);
  EXPECT_EQ(LatestScore({"info depth 5 score mate -2"}), -kMateScore + 2);
  EXPECT_EQ(LatestScore({"info depth 8 score cp 20 lowerbound"}), 20);
  EXPECT_FALSE(LatestScore({"info string hello", "info score", "info score cp x"}));
  EXPECT_FALSE(LatestScore({}));
}

}  // namespace
}  // namespace tarnel::engine
