/*
 * Rebuilds the clocks of a recorded game by running its moves through a fresh GameClock, all at
 * the same instant.
 */
#include "model/clock/ResumedClock.hpp"

#include <vector>

#include "model/clock/ClockComment.hpp"

namespace tarnel::model {

boost::optional<TimeControl> SharedTimeControl(const std::string& tag) {
  const boost::optional<SideControl> side = ReadSideControl(tag);
  if (!side) {
    return boost::none;
  }
  TimeControl control;
  control.White = *side;
  control.Black = *side;
  return control;
}

std::unique_ptr<GameClock> ResumedClock(const TimeControl& control, const GameState& node,
                                        GameClock::Clock::time_point now) {
  std::vector<const GameState*> line;
  for (const GameState* at = &node; at->ParentState != nullptr; at = at->ParentState) {
    line.push_back(at);
  }
  // With no moves to time, node is itself the first position.
  const GameState* first = line.empty() ? &node : line.back()->ParentState;
  auto clock = std::make_unique<GameClock>(control);
  clock->Start(first->Reached.SideToMove(), now);
  for (auto move = line.rbegin(); move != line.rend(); ++move) {
    // Read before Moved, which passes the turn to the other side.
    const COLOR mover = clock->ToMove();
    if (!clock->Moved(now)) {
      break;
    }
    if (const auto left = ReadClockComment((*move)->Comments)) {
      // Must follow Moved: the noted time replaces what the increment or a new period has just
      // produced, while the period and move count stay as Moved left them.
      clock->Note(mover, *left);
    }
  }
  return clock;
}

}  // namespace tarnel::model
