#pragma once

#include <chrono>
#include <vector>

#include "play/GameSession.hpp"

namespace tarnel::play {

// How a program without a window drives its sessions: waits until a player of one of them
// has written something (poll() on their output descriptors), or until the interval has
// passed when one of them has work against its limits (without end when none has), and
// then polls every session; it does not wait while an answer only waits to be taken.
// Comes back at once when no player has anything to watch. True when a session changed.
bool AwaitPlayers(const std::vector<GameSession*>& sessions, std::chrono::milliseconds interval);

}  // namespace tarnel::play
