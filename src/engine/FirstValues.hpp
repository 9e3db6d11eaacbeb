#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineOption.hpp"

namespace tarnel::engine {

// What an engine's first values are chosen for: the machine's processor cores and memory.
struct Machine {
  unsigned cores = 1;
  std::uint64_t memoryBytes = 0;
};

// The machine this program runs on.
Machine ThisMachine();

// An option's name and the value the user keeps for it.
using OptionValues = std::vector<std::pair<std::string, std::string>>;

// The values a newly added engine starts with, for the options it announces: "Threads"
// half the cores (at least one), "Hash" a modest share of the memory (a sixty-fourth, from
// 64 to 256 MB), each within the option's limits. Other options keep the engine's defaults.
OptionValues FirstValues(const std::vector<EngineOption>& options, const Machine& machine);

}  // namespace tarnel::engine
