/*
 * Waits in one poll() call for the players of several sessions, then lets each session take what
 * has come.
 */
#include "play/SessionPoll.hpp"

#include <poll.h>

#include <cerrno>

namespace tarnel::play {

bool AwaitPlayers(const std::vector<GameSession*>& sessions, std::chrono::milliseconds interval) {
  std::vector<pollfd> watched;
  bool timed = false;
  bool answered = false;  // an answer only waits to be taken: nothing is waited for
  for (const GameSession* session : sessions) {
    for (const int fd : session->GetEngineOutputFds()) {
      watched.push_back({fd, POLLIN, 0});
    }
    timed = timed || session->NeedsPolling();
    answered = answered || session->HasAnswerWaiting();
  }
  if (watched.empty() && !timed && !answered) {
    return false;
  }
  // With an interval of 50 ms: 0 when an answer waits, 50 when a session is timed, else -1, which
  // waits without end.
  const int timeout = answered ? 0 : timed ? static_cast<int>(interval.count()) : -1;
  while (::poll(watched.data(), watched.size(), timeout) < 0 && errno == EINTR) {
  }
  bool changed = false;
  for (GameSession* session : sessions) {
    // Poll stands first so that a change in one session does not skip the others.
    changed = session->Poll() || changed;
  }
  return changed;
}

}  // namespace tarnel::play
