#include "engine/Engine.hpp"

#include <algorithm>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <vector>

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

Engine::Engine(const boost::filesystem::path& enginePath) : UCI(enginePath) { Sync(); }

bool Engine::IsBestMoveFound() {
  Sync();
  if (BestMoveBuffer.empty()) {
    return false;
  }
  // A line that names no move leaves no move: an earlier search's move must not be replayed.
  const std::optional<BEST_MOVE> moves = ParseBestMove(BestMoveBuffer);
  BestMove = moves ? moves->best : "";
  PonderMove = moves ? moves->ponder : "";
  return true;
}

}  // namespace tarnel::engine
