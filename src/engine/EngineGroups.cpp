/*
 * Keeps the process groups of running engines in a fixed table of atomic slots, where 0 marks a
 * free one. Each slot is claimed, freed or emptied in one atomic step, so no lock is needed.
 */
#include "engine/EngineGroups.hpp"

#include <signal.h>

#include <array>
#include <atomic>
#include <cstdlib>

namespace tarnel::engine {

namespace {

// Slots rather than a container: a signal handler may read them while they change.
constexpr std::size_t kGroupSlots = 64;
std::array<std::atomic<int>, kGroupSlots> Groups{};

void EndEveryEngineAtExit() { EndEveryEngine(); }

}  // namespace

void KeepEngineGroup(int group) {
  static const bool endedAtExit = std::atexit(EndEveryEngineAtExit) == 0;
  (void)endedAtExit;
  for (std::atomic<int>& slot : Groups) {
    // Set anew for each slot, since a failed exchange overwrites it with the slot's value.
    int empty = 0;
    if (slot.compare_exchange_strong(empty, group)) {
      return;
    }
  }
}

void ForgetEngineGroup(int group) {
  for (std::atomic<int>& slot : Groups) {
    int kept = group;
    if (slot.compare_exchange_strong(kept, 0)) {
      return;
    }
  }
}

void EndEveryEngine() {
  for (std::atomic<int>& slot : Groups) {
    const int group = slot.exchange(0);
    // An empty slot must be skipped: kill with 0 would signal this program's own group.
    if (group > 0) {
      ::kill(-group, SIGKILL);
    }
  }
}

}  // namespace tarnel::engine
