/*
 * Turns a tablebase result, given from the side to move, into a game ending told by colour.
 */
#include "play/TablebaseAdjudication.hpp"

namespace tarnel::play {

model::GameEnding TablebaseEnding(const model::TablebaseResult& result, model::COLOR toMove) {
  if (result.Outcome == model::TablebaseOutcome::DRAW) {
    return {"1/2-1/2", "Draw by the tablebase", "adjudication"};
  }
  // A loss with White to move makes Black the winner: "0-1".
  const model::COLOR winner =
      result.Outcome == model::TablebaseOutcome::WIN ? toMove : model::Opposite(toMove);
  return {winner == model::WHITE ? "1-0" : "0-1",
          model::ColorName(winner) + " wins by the tablebase", "adjudication"};
}

}  // namespace tarnel::play
