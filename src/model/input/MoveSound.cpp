/*
 * Picks the sound from the SAN text alone, check before capture, so that "Qxf7#" sounds as CHECK.
 */
#include "model/input/MoveSound.hpp"

#include "base/Contract.hpp"

namespace tarnel::model {

SOUND MoveSound(const GameState& node) {
  TN_ASSERT(node.Move.has_value());
  if (node.San.find_first_of("+#") != std::string::npos) {
    return SOUND::CHECK;
  }
  return node.San.find('x') != std::string::npos ? SOUND::CAPTURE : SOUND::MOVE;
}

}  // namespace tarnel::model
