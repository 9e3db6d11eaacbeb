/*
 * Tests the chess clock without waiting for real time. The clock is handed the current time in
 * each call that depends on it, so a test lays out a game as a series of moments counted from one
 * beginning. A clock is started for one side, each counted move charges that side and hands the
 * turn to the other, and taking back undoes this step by step.
 */
#include <gtest/gtest.h>

#include "model/clock/GameClock.hpp"

namespace tarnel::model {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;
using Time = GameClock::Clock::time_point;

// A clock whose time a test moves on by hand.
class GameClockTest : public ::testing::Test {
 protected:
  Time At(milliseconds since) const { return Begin + since; }

  // The zero point of the steady time line; its value does not matter, as only differences are
  // charged.
  Time Begin{};
};

TEST_F(GameClockTest, ChargesTheRunningSideAndAddsItsIncrementAfterTheMove) {
  GameClock clock(FischerControl(minutes(3), seconds(2)));
  clock.Start(WHITE, At(milliseconds(0)));
  // Asking does not change the clock: 180 s less the 10 s running so far.
  EXPECT_EQ(clock.Remaining(WHITE, At(seconds(10))), seconds(170));
  EXPECT_EQ(clock.Remaining(BLACK, At(seconds(10))), minutes(3));
  ASSERT_TRUE(clock.Moved(At(seconds(10))));
  EXPECT_EQ(clock.ToMove(), BLACK);
  // 170 s were left at the move and 2 s were added. The 50 s since then are Black's, so White's
  // time stands still.
  EXPECT_EQ(clock.Remaining(WHITE, At(seconds(60))), seconds(172));
  EXPECT_EQ(clock.Remaining(BLACK, At(milliseconds(10500))), milliseconds(179500));
}

TEST_F(GameClockTest, AFlagFallsAtZeroAndAMoveAfterItDoesNotCount) {
  GameClock clock(FischerControl(minutes(1), seconds(0)));
  clock.Start(WHITE, At(milliseconds(0)));
  EXPECT_FALSE(clock.HasFallen(WHITE, At(milliseconds(59999))));
  EXPECT_EQ(clock.FlagTime(), At(minutes(1)));
  EXPECT_TRUE(clock.HasFallen(WHITE, At(minutes(1))));
  // The time left does not go below zero, however late the question comes.
  EXPECT_EQ(clock.Remaining(WHITE, At(minutes(2))), milliseconds(0));
  // A move made after the flag fell is refused, and the turn stays with the side that lost on
  // time.
  EXPECT_FALSE(clock.Moved(At(minutes(2))));
  EXPECT_EQ(clock.ToMove(), WHITE);
}

// 2 moves in 10 s, then 5 s with 1 s added per move: the second period's time comes with
// the move that completes the first, and its increment from then on.
TEST_F(GameClockTest, APeriodWithAMoveCountHandsOnToTheNext) {
  TimeControl control;
  // A move count of 0 means the period lasts for the rest of the game, which is also why MovesToGo
  // gives 0 there.
  control.White = {TimePeriod{2, seconds(10), seconds(0)}, TimePeriod{0, seconds(5), seconds(1)}};
  control.Black = control.White;
  GameClock clock(control);
  clock.Start(WHITE, At(seconds(0)));
  EXPECT_EQ(clock.MovesToGo(WHITE), 2);
  clock.Moved(At(seconds(1)));  // White 9 s
  clock.Moved(At(seconds(2)));  // Black 9 s
  EXPECT_EQ(clock.MovesToGo(WHITE), 1);
  clock.Moved(At(seconds(4)));  // White 7 s, then the second period's 5 s
  EXPECT_EQ(clock.Remaining(WHITE, At(seconds(4))), seconds(12));
  EXPECT_EQ(clock.MovesToGo(WHITE), 0);
  EXPECT_EQ(clock.Increment(WHITE), seconds(1));
  // Black has made one move and is still in the first period; the sides pass from period to period
  // independently.
  EXPECT_EQ(clock.Increment(BLACK), seconds(0));
  clock.Moved(At(seconds(5)));  // Black 8 s + 5 s
  clock.Moved(At(seconds(7)));  // White 10 s + 1 s
  EXPECT_EQ(clock.Remaining(WHITE, At(seconds(7))), seconds(11));
  EXPECT_EQ(clock.Remaining(BLACK, At(seconds(7))), seconds(13));
}

TEST_F(GameClockTest, ALastPeriodWithAMoveCountRepeats) {
  TimeControl control;
  control.White = {TimePeriod{1, seconds(10), seconds(0)}};
  control.Black = control.White;
  GameClock clock(control);
  clock.Start(WHITE, At(seconds(0)));
  clock.Moved(At(seconds(4)));
  // 6 s are left of the 10, and completing the one move brings the same period's 10 s again.
  EXPECT_EQ(clock.Remaining(WHITE, At(seconds(4))), seconds(16));
  EXPECT_EQ(clock.MovesToGo(WHITE), 1);
}

TEST_F(GameClockTest, TakingBackGivesBackTheTimeAsItStoodBeforeTheMove) {
  GameClock clock(FischerControl(minutes(5), seconds(3)));
  clock.Start(WHITE, At(seconds(0)));
  clock.Moved(At(seconds(20)));  // White 283 s
  clock.Moved(At(seconds(50)));  // Black 273 s
  clock.TakeBack(At(seconds(90)));
  EXPECT_EQ(clock.ToMove(), BLACK);
  // Black gets back the full 300 s from before the move, losing both the 30 s charge and the 3 s
  // increment. The 40 s White had been thinking since are dropped, so White still has 283 s.
  EXPECT_EQ(clock.Remaining(BLACK, At(seconds(90))), minutes(5));
  EXPECT_EQ(clock.Remaining(WHITE, At(seconds(90))), seconds(283));
  clock.TakeBack(At(seconds(90)));
  EXPECT_EQ(clock.ToMove(), WHITE);
  // The clock runs on for White from the moment of taking back, so one second later 299 of the 300
  // s are left.
  EXPECT_EQ(clock.Remaining(WHITE, At(seconds(91))), seconds(299));
  EXPECT_EQ(clock.MovesTimed(), 0u);
}

TEST_F(GameClockTest, AStoppedClockKeepsItsTime) {
  GameClock clock(FischerControl(minutes(1), seconds(0)));
  clock.Start(WHITE, At(seconds(0)));
  clock.Stop(At(seconds(15)));
  EXPECT_FALSE(clock.IsRunning());
  // 60 s less the 15 s until the stop; the time after it is charged to nobody.
  EXPECT_EQ(clock.Remaining(WHITE, At(minutes(10))), seconds(45));
}

}  // namespace
}  // namespace tarnel::model
