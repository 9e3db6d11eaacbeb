/*
 * Turns the time since Start into the eased share of the way covered.
 */
#include "gui/board/PieceSlide.hpp"

namespace tarnel::gui {

void PieceSlide::Start(MoveSquares move, Clock::time_point now) {
  Squares = move;
  Started = now;
}

void PieceSlide::Stop() { Started = boost::none; }

boost::optional<double> PieceSlide::Progress(Clock::time_point now) const {
  if (!Started || now < *Started) {
    return boost::none;
  }
  const double share = std::chrono::duration<double>(now - *Started) / kDuration;
  if (share >= 1) {
    return boost::none;
  }
  // With the 150 ms duration, 75 ms is a share of 0.5 and gives 0.5; 37.5 ms is 0.25 and gives
  // about 0.156.
  return share * share * (3 - 2 * share);
}

const MoveSquares& PieceSlide::Move() const { return Squares; }

}  // namespace tarnel::gui
