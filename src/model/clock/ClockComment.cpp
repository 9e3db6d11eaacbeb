/*
 * Writes and reads the clock times kept in move comments. RecordedClocks climbs from a node
 * towards the root and reads each move's comments until both sides have a time.
 */
#include "model/clock/ClockComment.hpp"

#include <algorithm>
#include <cstdio>
#include <regex>

#include "model/notation/CommentCommands.hpp"

namespace tarnel::model {

// Rounds up by adding 999 before dividing: 296,400 ms becomes 297 s, "0:04:57". Negative time is
// written as zero.
std::string ClockCommentText(std::chrono::milliseconds left) {
  // A part of a second counts as a whole one, as on the clock's face.
  const long seconds = static_cast<long>((std::max<long>(left.count(), 0) + 999) / 1000);
  char time[24];
  std::snprintf(time, sizeof time, "%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return notation::CommandText({"clk", time});
}

boost::optional<std::chrono::milliseconds> ReadClockComment(
    const std::vector<std::string>& comments) {
  static const std::regex clock(R"((\d{1,4}):([0-5]\d):([0-5]\d)(?:\.(\d{1,3}))?)");
  boost::optional<std::chrono::milliseconds> time;
  for (const std::string& comment : comments) {
    // Used only to visit the commands: the replaced text is discarded, and each command is handed
    // back as it was. Testing time first lets the earliest valid clock win.
    notation::ReplaceCommands(comment, [&time](const notation::CommentCommand& command) {
      std::smatch match;
      if (!time && command.Name == "clk" && std::regex_match(command.Args, match, clock)) {
        std::string fraction = match[4].str();
        // Pads on the right, so ".5" means 500 ms and a missing fraction 0.
        fraction.resize(3, '0');
        const long seconds =
            std::stol(match[1]) * 3600 + std::stol(match[2]) * 60 + std::stol(match[3]);
        time = std::chrono::milliseconds(seconds * 1000 + std::stol(fraction));
      }
      return notation::CommandText(command);
    });
  }
  return time;
}

std::array<boost::optional<std::chrono::milliseconds>, 2> RecordedClocks(const GameState& node) {
  std::array<boost::optional<std::chrono::milliseconds>, 2> clocks;
  // The root is left out because no move led to it. Going backwards, the first time found for a
  // side is its latest, so it is not overwritten.
  for (const GameState* at = &node; at->ParentState != nullptr; at = at->ParentState) {
    // The side to move after the move is the one that did not play it.
    const COLOR mover = Opposite(at->Reached.SideToMove());
    if (!clocks[mover]) {
      clocks[mover] = ReadClockComment(at->Comments);
    }
    if (clocks[WHITE] && clocks[BLACK]) {
      break;
    }
  }
  return clocks;
}

}  // namespace tarnel::model
