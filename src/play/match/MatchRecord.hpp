#pragma once

#include <optional>
#include <string>

#include "model/notation/PgnGame.hpp"
#include "play/match/MatchScore.hpp"
#include "play/match/Schedule.hpp"

namespace tarnel::play {

// The Round tag of a scheduled game: its round and its number within the round ("3.2"),
// which tell the game again when a match is resumed from its file.
std::string RoundTag(const ScheduledGame& game);

// Adds the game at the end of the file in one write; the sentence naming the file when it
// cannot be written.
std::optional<std::string> AppendGame(const std::string& path,
                                      const model::notation::PgnGame& game);

// The results of the games of the schedule that the file holds, told by their Round, White
// and Black tags; games of other schedules, unfinished games and games that cannot be read
// are left out. No file is no game.
MatchResults ResultsInFile(const std::string& path, const std::vector<ScheduledGame>& schedule,
                           const std::vector<std::string>& names);

}  // namespace tarnel::play
