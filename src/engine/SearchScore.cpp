/*
 * Puts centipawn and mate scores on one scale; the search for the latest score runs from the
 * newest line back, skipping lines without one.
 */
#include "engine/SearchScore.hpp"

#include "engine/SearchInfo.hpp"

namespace tarnel::engine {

int Centipawns(const MoverScore& score) {
  if (score.Kind == MoverScore::CENTIPAWNS) {
    return score.Value;
  }
  // Mate in 3 gives 99997, being mated in 3 gives -99997.
  return score.Value >= 0 ? kMateScore - score.Value : -kMateScore - score.Value;
}

std::optional<int> LatestScore(const std::vector<std::string>& infos) {
  for (auto info = infos.rbegin(); info != infos.rend(); ++info) {
    const auto read = ParseInfo(*info);
    if (!read || !read->score) {
      continue;
    }
    return Centipawns(*read->score);
  }
  return std::nullopt;
}

}  // namespace tarnel::engine
