#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/SearchInfo.hpp"

namespace tarnel::engine {

// A mate found counts as this many centipawns, less one for each move to it.
constexpr int kMateScore = 100000;

// A score as a number of centipawns from the side searched for: a mate beyond any material,
// nearer mates further.
int Centipawns(const MoverScore& score);

// The evaluation of the latest "info" line that gives one, in centipawns from the side the
// engine searched for; a mate in n as kMateScore - n (negative when the engine is mated).
// None when no line gives a score.
std::optional<int> LatestScore(const std::vector<std::string>& infos);

}  // namespace tarnel::engine
