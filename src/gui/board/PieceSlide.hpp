#pragma once

#include <boost/optional.hpp>
#include <chrono>

#include "gui/board/BoardMarks.hpp"

namespace tarnel::gui {

// A piece gliding over the board from one square to another for a short, fixed time. It only
// changes where the piece is drawn: the game already holds the piece on its new square.
class PieceSlide {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kDuration{150};

  void Start(MoveSquares move, Clock::time_point now);
  void Stop();
  // Share of the way covered at a time, eased at both ends: from 0 at the start towards 1;
  // none once the slide has ended or when none runs.
  boost::optional<double> Progress(Clock::time_point now) const;
  const MoveSquares& Move() const;

 private:
  MoveSquares Squares;
  boost::optional<Clock::time_point> Started;
};

}  // namespace tarnel::gui
