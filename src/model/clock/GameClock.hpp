#pragma once

#include <array>
#include <chrono>
#include <vector>

#include "model/Color.hpp"
#include "model/clock/TimeControl.hpp"

namespace tarnel::model {

// The two players' clocks under a time control. Time is given by the caller at every call,
// so that the arithmetic never reads a clock of its own: the running side's time is what
// it had when its turn began less what has passed since.
class GameClock {
 public:
  using Clock = std::chrono::steady_clock;
  using Duration = std::chrono::milliseconds;

  // Stopped, each side with the time of its first period; White's turn. The control must
  // have a clock.
  explicit GameClock(const TimeControl& control);

  // Runs the clock of the side to move from now on.
  void Start(COLOR toMove, Clock::time_point now);
  void Stop(Clock::time_point now);
  bool IsRunning() const { return Running; }
  COLOR ToMove() const { return Turn; }

  // The running side has moved at now: its thinking is charged, its increment added, a new
  // period begun where its move count is reached, and the other side's clock started. False,
  // and nothing changes, when its flag had fallen by then.
  bool Moved(Clock::time_point now);
  // Gives back the last move's time as it stood before it was played; the side that played
  // it is to move again, its clock running from now when the clock was running.
  void TakeBack(Clock::time_point now);
  std::size_t MovesTimed() const { return Before.size(); }
  // A side's time set to what a record of the game notes for it, as a game resumed goes on
  // from its clocks as they stood.
  void Note(COLOR side, Duration left) { Sides[side].Left = left; }

  // The time left to a side at now; zero once its flag has fallen.
  Duration Remaining(COLOR side, Clock::time_point now) const;
  bool HasFallen(COLOR side, Clock::time_point now) const;
  // When the running side's flag falls, if nothing happens before.
  Clock::time_point FlagTime() const;
  // The running period's increment, and the moves left in it (0 for the rest of the game).
  Duration Increment(COLOR side) const;
  int MovesToGo(COLOR side) const;

 private:
  struct Side {
    Duration Left{0};
    std::size_t Period = 0;
    int MovesInPeriod = 0;
  };
  struct Reading {
    std::array<Side, 2> Sides;
  };

  const SideControl& ControlOf(COLOR side) const;
  const TimePeriod& PeriodOf(COLOR side) const;
  Duration Elapsed(Clock::time_point now) const;
  void EndPeriodIfDue(COLOR side);

  TimeControl Control;
  std::array<Side, 2> Sides;  // indexed by colour
  COLOR Turn = WHITE;
  bool Running = false;
  Clock::time_point TurnStart;
  std::vector<Reading> Before;  // the clocks as they stood before each move
};

}  // namespace tarnel::model
