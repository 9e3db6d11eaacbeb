#include <gtest/gtest.h>

#include "model/clock/ResumedClock.hpp"
#include "model/notation/GameText.hpp"

namespace tarnel::model {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Time = GameClock::Clock::time_point;

std::unique_ptr<notation::PgnGame> Read(const std::string& text) {
  auto reading = notation::ReadPastedText(text);
  EXPECT_TRUE(reading.Game) << reading.Error;
  return std::move(reading.Game);
}

const GameState& LineEnd(notation::PgnGame& game) {
  game.GetGame().ToLineEnd();
  return game.GetGame().Current();
}

TEST(SharedTimeControl, ReadsTheTagOfAClockGameOnly) {
  EXPECT_TRUE(SharedTimeControl("180+2") == FischerControl(seconds(180), seconds(2)));
  for (const char* other : {"-", "?", "", "180+x"}) {
    EXPECT_FALSE(SharedTimeControl(other)) << other;
  }
}

// The clocks as the last moves noted them, the side to move's running from the moment the
// game is taken up; a take back still gives back the time of the move before.
TEST(ResumedClock, GoesOnFromTheClocksTheMovesNote) {
  auto game = Read(
      "[TimeControl \"180+2\"]\n\n1. e4 {[%clk 0:02:55]} e5 {[%clk 0:02:58]} 2. Nf3 "
      "{[%clk 0:02:40]} *");
  const Time now{seconds(1000)};
  const auto clock = ResumedClock(FischerControl(seconds(180), seconds(2)), LineEnd(*game), now);
  ASSERT_TRUE(clock->IsRunning());
  EXPECT_EQ(clock->ToMove(), BLACK);
  EXPECT_EQ(clock->Remaining(WHITE, now), seconds(160));
  EXPECT_EQ(clock->Remaining(BLACK, now + seconds(8)), seconds(170));
  EXPECT_EQ(clock->MovesTimed(), 3u);
  clock->TakeBack(now);
  EXPECT_EQ(clock->ToMove(), WHITE);
  EXPECT_EQ(clock->Remaining(WHITE, now), seconds(175));
}

// Two moves in 60 s, then 30 s for the rest: the moves before the crash count to the period.
TEST(ResumedClock, CountsTheMovesPlayedIntoTheirPeriod) {
  auto game = Read(
      "1. d4 {[%clk 0:00:55]} d5 {[%clk 0:00:50]} 2. c4 {[%clk 0:01:10]} e6 {[%clk 0:01:15]} *");
  TimeControl control;
  control.White = {TimePeriod{2, seconds(60), seconds(0)}, TimePeriod{0, seconds(30), seconds(0)}};
  control.Black = control.White;
  const Time now{};
  const auto clock = ResumedClock(control, LineEnd(*game), now);
  EXPECT_EQ(clock->ToMove(), WHITE);
  EXPECT_EQ(clock->MovesToGo(WHITE), 0);
  EXPECT_EQ(clock->Remaining(WHITE, now), seconds(70));
  EXPECT_EQ(clock->Remaining(BLACK, now), seconds(75));
}

}  // namespace
}  // namespace tarnel::model
