#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/notation/GameText.hpp"
#include "tools/PgnIndex.hpp"

namespace tarnel {

// What a list to choose a game from shows of it.
struct GameSummary {
  std::string White;
  std::string Black;
  std::string Result;
  std::string Date;
  std::string Error;  // why the scan of its text failed; a move is checked only on reading
};

// The games of a PGN file, or the sentence naming the file when it cannot be read or holds
// no game.
struct PgnFileSummary {
  std::vector<GameSummary> Games;
  std::string Error;
};

// The games as a scan of the file's tags finds them, no move replayed.
PgnFileSummary SummarizePgnFile(const std::string& path);
// The game at position number (from 0) of the index, read from its offset alone. Refused
// with a sentence naming the file when the file has changed since it was indexed.
model::notation::GameReading ReadIndexedGame(const PgnIndex& index, std::size_t number);
// The game at index (from 0) of the file.
model::notation::GameReading ReadPgnFileGame(const std::string& path, std::size_t index);
// Empty when the file holds a game that can be read; else the sentence that names the
// file and says why not (the first game's reason when none can be read).
std::string PgnFileProblem(const std::string& path);

// The game as PGN; nothing on success, else the sentence naming the file. The file is
// replaced at once, never left half written.
std::optional<std::string> WritePgnFile(const std::string& path,
                                        const model::notation::PgnGame& game);

}  // namespace tarnel
