/*
 * Looks up, by FEN text, the one step recorded into a position and reads it forwards or backwards.
 */
#include "gui/board/MoveTrail.hpp"

namespace tarnel::gui {

void MoveTrail::Record(const std::string& fen, const std::string& fromFen, MoveSquares move) {
  Steps.insert_or_assign(fen, Step{fromFen, move});
}

boost::optional<MoveSquares> MoveTrail::Into(const std::string& fen) const {
  const auto step = Steps.find(fen);
  if (step == Steps.end()) {
    return boost::none;
  }
  return step->second.Move;
}

boost::optional<std::string> MoveTrail::Before(const std::string& fen) const {
  const auto step = Steps.find(fen);
  if (step == Steps.end()) {
    return boost::none;
  }
  return step->second.FromFen;
}

boost::optional<MoveSquares> MoveTrail::StepBetween(const std::string& shown,
                                                    const std::string& next) const {
  // A position without a record gives none, which equals no text, so the test fails for it.
  if (Before(next) == shown) {
    return Into(next);
  }
  if (Before(shown) == next) {
    // Before has just found this entry, so Into has a value. A move from e2 to e4 comes back as e4
    // to e2.
    const MoveSquares move = *Into(shown);
    return MoveSquares{move.To, move.From};
  }
  return boost::none;
}

}  // namespace tarnel::gui
