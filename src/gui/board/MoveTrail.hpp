#pragma once

#include <boost/optional.hpp>
#include <string>
#include <unordered_map>

#include "model/Coord.hpp"

namespace tarnel::gui {

// The squares a move left and reached.
struct MoveSquares {
  model::Coord From;
  model::Coord To;

  bool operator==(const MoveSquares& other) const { return From == other.From && To == other.To; }
  bool operator!=(const MoveSquares& other) const { return !(*this == other); }
};

// The move that led to each position the board has shown, by the position's FEN text, with
// the position it was played from. A later move into the same position replaces it.
class MoveTrail {
 public:
  void Record(const std::string& fen, const std::string& fromFen, MoveSquares move);
  boost::optional<MoveSquares> Into(const std::string& fen) const;
  // The position the move into fen was played from; none for a position off the trail.
  boost::optional<std::string> Before(const std::string& fen) const;
  // How a piece travels when the board goes from one position to the next on the trail:
  // the move itself going forwards, the move reversed going back; none for positions that
  // are not one move apart on the trail.
  boost::optional<MoveSquares> StepBetween(const std::string& shown, const std::string& next) const;

 private:
  struct Step {
    std::string FromFen;
    MoveSquares Move;
  };
  std::unordered_map<std::string, Step> Steps;
};

}  // namespace tarnel::gui
