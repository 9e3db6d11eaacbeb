#pragma once

#include <boost/optional.hpp>
#include <chrono>
#include <string>
#include <vector>

namespace tarnel::model {

// One stage of a player's time: Moves moves (0: the rest of the game) to be played in Base,
// with Increment added after each of them. A last stage with a move count repeats.
struct TimePeriod {
  int Moves = 0;
  std::chrono::milliseconds Base{0};
  std::chrono::milliseconds Increment{0};

  bool operator==(const TimePeriod& other) const {
    return Moves == other.Moves && Base == other.Base && Increment == other.Increment;
  }
};

// The periods one player plays through, in order; never empty.
using SideControl = std::vector<TimePeriod>;

// How long the players may think: a clock for each side, or the engine's fixed time per
// move with no clock at all.
struct TimeControl {
  bool FixedMoveTime = false;
  std::chrono::milliseconds MoveTime{1000};  // with FixedMoveTime only
  SideControl White;
  SideControl Black;

  bool operator==(const TimeControl& other) const {
    return FixedMoveTime == other.FixedMoveTime && MoveTime == other.MoveTime &&
           White == other.White && Black == other.Black;
  }
};

// A control with a label for a menu: "5 + 3" (minutes and seconds of increment).
struct NamedTimeControl {
  std::string Label;
  TimeControl Control;
};

// Base and increment the same for both sides.
TimeControl FischerControl(std::chrono::milliseconds base, std::chrono::milliseconds increment);
TimeControl MoveTimeControl(std::chrono::milliseconds moveTime);
// The controls players choose most: blitz, rapid and classical.
const std::vector<NamedTimeControl>& StandardTimeControls();

// A side's control in the PGN form of the TimeControl tag: "300+3", "40/5400+30:1800+30".
std::string SideControlText(const SideControl& side);
// Reads that form (seconds, "moves/seconds", "+increment", periods joined by ':'); none for
// anything else, a period of no time or a count of no moves.
boost::optional<SideControl> ReadSideControl(const std::string& text);
// The value of the TimeControl tag: the shared control, or "?" when the sides differ; "-"
// for a game with no clock.
std::string TimeControlTagText(const TimeControl& control);
// "5 + 3", "90 min + 30 s", "40 moves in 90 min, then 30 min": how a menu shows a control.
std::string TimeControlLabel(const TimeControl& control);

}  // namespace tarnel::model
