#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarnel::engine {

// A mate found counts as this many centipawns, less one for each move to it.
constexpr int kMateScore = 100000;

// The evaluation of the latest "info" line that gives one, in centipawns from the side the
// engine searched for; a mate in n as kMateScore - n (negative when the engine is mated).
// None when no line gives a score.
std::optional<int> LatestScore(const std::vector<std::string>& infos);

}  // namespace tarnel::engine
