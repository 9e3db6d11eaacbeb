/*
 * Saves finished games to a PGN file and reads their results back, so that a match can go on where
 * it stopped. The round tag links the two directions: it is put on a game before it is saved, and
 * looked up in the schedule when the file is read. Results come back by game number, with an empty
 * slot for each game still to be played.
 */
#include "play/match/MatchRecord.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "base/WriteAll.hpp"
#include "model/notation/PgnWriter.hpp"

namespace tarnel::play {

std::string RoundTag(const ScheduledGame& game) {
  return std::to_string(game.round) + "." + std::to_string(game.gameInRound);
}

std::optional<std::string> AppendGame(const std::string& path,
                                      const model::notation::PgnGame& game) {
  std::ostringstream text;
  model::notation::WritePgn(text, game);
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    return path + ": the games cannot be written: " + std::strerror(errno);
  }
  const bool written = WriteAll(fd, text.str());
  // Kept before close, which may set errno itself and hide why the write failed.
  const int error = errno;
  ::close(fd);
  if (!written) {
    return path + ": the games cannot be written: " + std::strerror(error);
  }
  return std::nullopt;
}

MatchResults ResultsInFile(const std::string& path, const std::vector<ScheduledGame>& schedule,
                           const std::vector<std::string>& names) {
  std::map<std::string, const ScheduledGame*> byRound;
  for (const ScheduledGame& game : schedule) {
    byRound[RoundTag(game)] = &game;
  }
  MatchResults results(schedule.size());
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return results;
  }
  model::notation::PgnGameBuilder builder(
      [&](model::notation::PgnGame& game, const std::string& error) {
        const auto scheduled = byRound.find(game.TagValue("Round"));
        const std::string result = game.TagValue("Result");
        // Round 3.2 between other engines is not this schedule's 3.2, so the names must agree too.
        // When two games in the file pass for one slot, the later result replaces the earlier.
        if (!error.empty() || scheduled == byRound.end() || result == "*" || result.empty() ||
            game.TagValue("White") != names[scheduled->second->white] ||
            game.TagValue("Black") != names[scheduled->second->black]) {
          return;
        }
        results[scheduled->second->number] = result;
      });
  model::notation::PgnReader reader(in);
  while (reader.ReadGame(builder)) {
  }
  return results;
}

}  // namespace tarnel::play
