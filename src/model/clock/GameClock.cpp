/*
 * Keeps for each side the time it had when its turn began, and works out what is left from the
 * moment the caller gives. Only the side whose turn it is loses time, and only while the clock
 * runs. A move charges the mover, adds the increment, may open a new period and hands the turn
 * over. The sides as they stood are stacked before that, so taking back restores time, period and
 * move count together.
 */
#include "model/clock/GameClock.hpp"

#include <algorithm>

#include "base/Contract.hpp"

namespace tarnel::model {

GameClock::GameClock(const TimeControl& control) : Control(control) {
  TN_ASSERT(!control.FixedMoveTime && !control.White.empty() && !control.Black.empty());
  for (COLOR side : {WHITE, BLACK}) {
    Sides[side].Left = ControlOf(side).front().Base;
  }
}

void GameClock::Start(COLOR toMove, Clock::time_point now) {
  Turn = toMove;
  Running = true;
  TurnStart = now;
}

void GameClock::Stop(Clock::time_point now) {
  if (Running) {
    // Charged while Running is still set: were it cleared first, Remaining would leave out the
    // time just spent.
    Sides[Turn].Left = Remaining(Turn, now);
    Running = false;
  }
}

bool GameClock::Moved(Clock::time_point now) {
  if (HasFallen(Turn, now)) {
    return false;
  }
  Before.push_back(Reading{Sides});
  Side& mover = Sides[Turn];
  // The increment is the old period's. With 60 s left at move 40 of "40/5400+30:1800+30", the side
  // gets 30 s here and 1800 s from EndPeriodIfDue, 1890 s in all.
  mover.Left = Remaining(Turn, now) + PeriodOf(Turn).Increment;
  ++mover.MovesInPeriod;
  EndPeriodIfDue(Turn);
  Turn = Opposite(Turn);
  TurnStart = now;
  return true;
}

// A period with a move count hands on its time left to the next one, or to itself again
// when it is the last.
void GameClock::EndPeriodIfDue(COLOR side) {
  Side& clock = Sides[side];
  const TimePeriod& period = PeriodOf(side);
  if (period.Moves == 0 || clock.MovesInPeriod < period.Moves) {
    return;
  }
  clock.MovesInPeriod = 0;
  clock.Period = std::min(clock.Period + 1, ControlOf(side).size() - 1);
  clock.Left += PeriodOf(side).Base;
}

void GameClock::TakeBack(Clock::time_point now) {
  if (Before.empty()) {
    return;
  }
  Sides = Before.back().Sides;
  Before.pop_back();
  Turn = Opposite(Turn);
  TurnStart = now;
}

GameClock::Duration GameClock::Elapsed(Clock::time_point now) const {
  return std::chrono::duration_cast<Duration>(now - TurnStart);
}

GameClock::Duration GameClock::Remaining(COLOR side, Clock::time_point now) const {
  const Duration left = Sides[side].Left - (Running && side == Turn ? Elapsed(now) : Duration(0));
  return std::max(left, Duration(0));
}

bool GameClock::HasFallen(COLOR side, Clock::time_point now) const {
  return Remaining(side, now) == Duration(0);
}

// Counts from TurnStart, so it holds only while the clock runs.
GameClock::Clock::time_point GameClock::FlagTime() const { return TurnStart + Sides[Turn].Left; }

GameClock::Duration GameClock::Increment(COLOR side) const { return PeriodOf(side).Increment; }

int GameClock::MovesToGo(COLOR side) const {
  const TimePeriod& period = PeriodOf(side);
  return period.Moves == 0 ? 0 : period.Moves - Sides[side].MovesInPeriod;
}

const SideControl& GameClock::ControlOf(COLOR side) const {
  return side == WHITE ? Control.White : Control.Black;
}

const TimePeriod& GameClock::PeriodOf(COLOR side) const {
  return ControlOf(side)[Sides[side].Period];
}

}  // namespace tarnel::model
