/*
 * Checks how the pairings of a tournament are spread out into a numbered list of games. Pairings
 * gives index pairs with the lower index first, and Schedule takes such pairs with the rounds, the
 * games per pairing, the repeat flag and the order of openings. ExpectSchedule holds the result
 * against a table of rows.
 */
#include <gtest/gtest.h>

#include "play/match/Schedule.hpp"

namespace tarnel::play {
namespace {

TEST(PairingsTest, GauntletAndRoundRobin) {
  EXPECT_EQ(Pairings(Tournament::GAUNTLET, 4), (std::vector<Pairing>{{0, 1}, {0, 2}, {0, 3}}));
  // Round robin gives n * (n - 1) / 2 pairings, here 4 * 3 / 2 = 6.
  EXPECT_EQ(Pairings(Tournament::ROUND_ROBIN, 4),
            (std::vector<Pairing>{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}));
  EXPECT_EQ(Pairings(Tournament::ROUND_ROBIN, 2), (std::vector<Pairing>{{0, 1}}));
}

// Each row: round, game in round, white, black, opening, pair.
struct ROW {
  int round;
  int gameInRound;
  std::size_t white;
  std::size_t black;
  std::size_t opening;
  std::size_t pair;
};

void ExpectSchedule(const std::vector<ScheduledGame>& schedule, const std::vector<ROW>& rows) {
  // A wrong size ends the helper here, before the loop could index past the shorter vector.
  ASSERT_EQ(schedule.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("game " + std::to_string(i));
    // The number counts from 0 through the whole schedule, while round and gameInRound count from
    // 1.
    EXPECT_EQ(schedule[i].number, i);
    EXPECT_EQ(schedule[i].round, rows[i].round);
    EXPECT_EQ(schedule[i].gameInRound, rows[i].gameInRound);
    EXPECT_EQ(schedule[i].white, rows[i].white);
    EXPECT_EQ(schedule[i].black, rows[i].black);
    EXPECT_EQ(schedule[i].opening, rows[i].opening);
    EXPECT_EQ(schedule[i].pair, rows[i].pair);
  }
}

TEST(ScheduleTest, RepeatPlaysEachOpeningWithBothColoursAndTheSuiteComesRound) {
  // With two openings, round 3 takes index 2 % 2 = 0 of the order, which is opening 2 again.
  ExpectSchedule(Schedule({{0, 1}}, 3, 2, true, {2, 0}), {{1, 1, 0, 1, 2, 0},
                                                          {1, 2, 1, 0, 2, 0},
                                                          {2, 1, 0, 1, 0, 1},
                                                          {2, 2, 1, 0, 0, 1},
                                                          {3, 1, 0, 1, 2, 2},
                                                          {3, 2, 1, 0, 2, 2}});
}

TEST(ScheduleTest, WithoutRepeatEveryGameHasTheNextOpening) {
  // The pair still covers two games here, although their openings differ.
  ExpectSchedule(Schedule({{0, 1}}, 1, 4, false, {0, 1, 2, 3}),
                 {{1, 1, 0, 1, 0, 0}, {1, 2, 1, 0, 1, 0}, {1, 3, 0, 1, 2, 1}, {1, 4, 1, 0, 3, 1}});
}

TEST(ScheduleTest, AGauntletRoundHasEveryPairingOnTheRoundsOpenings) {
  // Pairs count on across rounds: 0 and 1, then 2 and 3.
  ExpectSchedule(Schedule(Pairings(Tournament::GAUNTLET, 3), 2, 2, true, {0, 1, 2}),
                 {{1, 1, 0, 1, 0, 0},
                  {1, 2, 1, 0, 0, 0},
                  {1, 3, 0, 2, 0, 1},
                  {1, 4, 2, 0, 0, 1},
                  {2, 1, 0, 1, 1, 2},
                  {2, 2, 1, 0, 1, 2},
                  {2, 3, 0, 2, 1, 3},
                  {2, 4, 2, 0, 1, 3}});
}

}  // namespace
}  // namespace tarnel::play
