#include "engine/SearchScore.hpp"

#include <sstream>

namespace tarnel::engine {

namespace {

std::optional<int> ScoreOf(const std::string& info) {
  std::istringstream words(info);
  std::string word;
  while (words >> word) {
    if (word != "score") {
      continue;
    }
    std::string kind;
    long value = 0;
    if (!(words >> kind >> value)) {
      return std::nullopt;
    }
    if (kind == "cp") {
      return static_cast<int>(value);
    }
    if (kind == "mate") {
      return value >= 0 ? kMateScore - static_cast<int>(value)
                        : -kMateScore - static_cast<int>(value);
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> LatestScore(const std::vector<std::string>& infos) {
  for (auto info = infos.rbegin(); info != infos.rend(); ++info) {
    if (const auto score = ScoreOf(*info)) {
      return score;
    }
  }
  return std::nullopt;
}

}  // namespace tarnel::engine
