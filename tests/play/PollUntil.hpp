#pragma once

#include <chrono>
#include <thread>

#include "play/GameSession.hpp"

namespace tarnel::play::test {

// Polls the controller's engine until done() holds, for at most ten seconds of real time.
template <typename Done>
void PollUntil(GameSession& controller, Done done) {
  const auto start = std::chrono::steady_clock::now();
  while (!done() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    controller.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace tarnel::play::test
