#include "engine/Engine.hpp"

#include <algorithm>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <vector>

#include "base/Contract.hpp"
#include "base/log.hpp"

namespace tarnel::engine {

std::optional<BEST_MOVE> ParseBestMove(const std::string& line) {
  std::vector<std::string> words;
  boost::split(words, line, boost::is_any_of(" "));
  words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
  if (words.size() < 2) {
    return std::nullopt;
  }
  return BEST_MOVE{words[1], words.size() >= 4 ? words[3] : std::string()};
}

Engine::Engine(const boost::filesystem::path& enginePath, const ENGINE_LIMITS& limits)
    : UCI(enginePath, limits) {
  Sync();
}

bool Engine::IsBestMoveFound() {
  Sync();
  if (BestMoveBuffer.empty()) {
    return false;
  }
  TakeBestMove();
  return true;
}

// A line that names no move leaves no move: an earlier search's move must not be replayed.
void Engine::TakeBestMove() {
  const std::optional<BEST_MOVE> moves = ParseBestMove(BestMoveBuffer);
  BestMove = moves ? moves->best : "";
  PonderMove = moves ? moves->ponder : "";
}

void Engine::StartSearch(const std::string& position, std::chrono::milliseconds moveTime) {
  TN_ASSERT_MSG(!Searching, "One search at a time");
  BestMoveBuffer.clear();
  BestMove.clear();
  PonderMove.clear();
  ClearInfos();
  Post("position " + position);
  GO_ARGS limits;
  limits.movetime = std::to_string(moveTime.count());
  Post(GoCommand(false, false, limits));
  Searching = true;  // an engine lost on the way is told by the next poll
  StopSent = false;
  Deadline = Clock::now() + moveTime + GetLimits().stopDelay;
}

SEARCH_STATE Engine::Poll() {
  ReadAvailable();
  if (!Searching) {
    return SEARCH_STATE::IDLE;
  }
  if (!BestMoveBuffer.empty()) {
    TakeBestMove();
    return EndSearch(SEARCH_STATE::ANSWERED);
  }
  if (!IsAlive()) {
    return EndSearch(SEARCH_STATE::LOST);
  }
  if (Clock::now() < Deadline) {
    return SEARCH_STATE::THINKING;
  }
  if (StopSent) {
    GiveUp("gave no move in time and is ended");
    return EndSearch(SEARCH_STATE::LOST);
  }
  BOOST_LOG_TRIVIAL(warning) << "Engine " << GetPath()
                             << " is late with its move; sending \"stop\".";
  Post("stop");
  StopSent = true;
  Deadline = Clock::now() + GetLimits().stopGrace;
  return SEARCH_STATE::THINKING;
}

void Engine::AbandonSearch() {
  if (!Searching) {
    return;
  }
  Post("stop");
  ++AbandonedAnswers;
  EndSearch(SEARCH_STATE::IDLE);
}

SEARCH_STATE Engine::EndSearch(SEARCH_STATE state) {
  Searching = false;
  return state;
}

}  // namespace tarnel::engine
