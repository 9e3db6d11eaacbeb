#pragma once

#include <boost/optional.hpp>
#include <chrono>
#include <string>
#include <vector>

namespace tarnel::model {

// The clock left after a move, as PGN comments carry it: "[%clk 0:04:57]".
std::string ClockCommentText(std::chrono::milliseconds left);
// The time of the first "[%clk H:MM:SS]" (seconds may have a fraction) in a move's
// comments; none when there is none.
boost::optional<std::chrono::milliseconds> ReadClockComment(
    const std::vector<std::string>& comments);

}  // namespace tarnel::model
