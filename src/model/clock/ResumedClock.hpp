#pragma once

#include <boost/optional.hpp>
#include <memory>
#include <string>

#include "model/History.hpp"
#include "model/clock/GameClock.hpp"

namespace tarnel::model {

// The control a TimeControl tag names for both sides ("300+3", "40/5400:1800+30"); none for
// "-", "?" or anything else.
boost::optional<TimeControl> SharedTimeControl(const std::string& tag);

// The clocks of a game taken up again at node: each move of the line to it timed once more
// under the control, each side's time as its latest clock comment notes it, and the side to
// move's clock running from now. The time that passed while the game was away is charged to
// no one.
std::unique_ptr<GameClock> ResumedClock(const TimeControl& control, const GameState& node,
                                        GameClock::Clock::time_point now);

}  // namespace tarnel::model
