#pragma once

#include <array>
#include <boost/optional.hpp>
#include <chrono>
#include <string>
#include <vector>

#include "model/History.hpp"

namespace tarnel::model {

// The clock left after a move, as PGN comments carry it: "[%clk 0:04:57]", a part of a
// second counted as a whole one.
std::string ClockCommentText(std::chrono::milliseconds left);
// The time of the first clock command, "[%clk H:MM:SS]" (seconds may have a fraction), in a
// move's comments, read as every comment command is; none when there is none.
boost::optional<std::chrono::milliseconds> ReadClockComment(
    const std::vector<std::string>& comments);

// The clocks as the record tells them at node: for each side (indexed by colour), the time
// noted with its latest move up to node; none where no move of that side notes one.
std::array<boost::optional<std::chrono::milliseconds>, 2> RecordedClocks(const GameState& node);

}  // namespace tarnel::model
