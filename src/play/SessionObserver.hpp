#pragma once

#include <string>

namespace tarnel::play {

// Whatever follows a game session: the board, the clocks, a match's record. The session
// tells it what happened without being asked, between the calls that drive it.
class SessionObserver {
 public:
  virtual ~SessionObserver() = default;

  // A player's move was played: the engine's answer, a premove, a scripted player's move.
  virtual void OnMoved() {}
  // The game has ended, by the rules, the clock or a player.
  virtual void OnEnded() {}
  // Something the user must be told at once, about a player that failed or gave up.
  virtual void OnNotice(const std::string& /*text*/) {}
};

}  // namespace tarnel::play
