#include "gui/board/LegalTargets.hpp"

#include "model/Game.hpp"

namespace tarnel::gui {

LegalTargets TargetsFrom(const std::string& fen, model::Coord from) {
  LegalTargets targets;
  model::Game trial(fen);
  for (short i = 0; i < 8; ++i) {
    for (short j = 0; j < 8; ++j) {
      const model::Coord to(i, j);
      if (to == from) {
        continue;
      }
      const bool occupied = !trial.IsEmpty(to);
      if (trial.Move(from, to)) {
        (occupied ? targets.Captures : targets.Empty).push_back(to);
        trial.Previous();  // back to the position tried from; the trial line stays behind
      }
    }
  }
  return targets;
}

}  // namespace tarnel::gui
