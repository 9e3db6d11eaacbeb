/*
 * Works out starting option values from the size of the machine. ThisMachine measures cores and
 * memory; FirstValues turns them into a wanted number per option and keeps only those the engine
 * announces as spin options, fitted to its limits.
 */
#include "engine/FirstValues.hpp"

#include <unistd.h>

#include <algorithm>
#include <thread>

namespace tarnel::engine {

namespace {

constexpr long kMegabyte = 1 << 20;
constexpr long kLeastHashMb = 64;
constexpr long kMostHashMb = 256;
constexpr long kMemoryShareForHash = 64;

long ThreadsFor(const Machine& machine) { return std::max(1L, long(machine.cores / 2)); }

long HashFor(const Machine& machine) {
  // 8 GB gives 8192 / 64 = 128 MB; an unknown memory of 0 bytes ends at the 64 MB floor.
  const long share = long(machine.memoryBytes / kMegabyte / kMemoryShareForHash);
  return std::clamp(share, kLeastHashMb, kMostHashMb);
}

}  // namespace

Machine ThisMachine() {
  Machine machine;
  // hardware_concurrency may return 0 when the count is not known.
  machine.cores = std::max(1U, std::thread::hardware_concurrency());
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && pageSize > 0) {
    machine.memoryBytes = std::uint64_t(pages) * std::uint64_t(pageSize);
  }
  return machine;
}

OptionValues FirstValues(const std::vector<EngineOption>& options, const Machine& machine) {
  const std::pair<const char*, long> wanted[] = {{"Threads", ThreadsFor(machine)},
                                                 {"Hash", HashFor(machine)}};
  OptionValues values;
  for (const auto& [name, value] : wanted) {
    const std::string wantedName = name;
    const auto option = std::find_if(options.begin(), options.end(), [&](const EngineOption& o) {
      return o.name == wantedName && o.kind == EngineOption::SPIN;
    });
    if (option != options.end()) {
      // The engine's limits win over the bounds above: a "Hash" maximum of 32 gives 32.
      values.emplace_back(name, std::to_string(std::clamp(value, option->min, option->max)));
    }
  }
  return values;
}

}  // namespace tarnel::engine
