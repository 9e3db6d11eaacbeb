#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/notation/GameText.hpp"

namespace tarnel {

// What a list to choose a game from shows of it.
struct GameSummary {
  std::string White;
  std::string Black;
  std::string Result;
  std::string Date;
  std::string Error;  // why the game cannot be read; empty when it can
};

// The games of a PGN file, or the sentence naming the file when it cannot be read or holds
// no game.
struct PgnFileSummary {
  std::vector<GameSummary> Games;
  std::string Error;
};

PgnFileSummary SummarizePgnFile(const std::string& path);
// The game at index (from 0) of the file.
model::notation::GameReading ReadPgnFileGame(const std::string& path, std::size_t index);

// The game as PGN; nothing on success, else the sentence naming the file. The file is
// replaced at once (a temporary file beside it, then a rename), never left half written.
std::optional<std::string> WritePgnFile(const std::string& path,
                                        const model::notation::PgnGame& game);

}  // namespace tarnel
