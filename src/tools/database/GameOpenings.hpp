#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/openings/EcoTable.hpp"
#include "tools/PgnIndex.hpp"

namespace tarnel {

// A game of an index whose opening is looked for: its number (from 0) and where it starts.
struct UnnamedGame {
  std::size_t Game = 0;
  model::notation::PgnGameStart Start;
};

// The opening a game's main line reaches.
struct NamedGame {
  std::size_t Game = 0;
  const model::openings::Opening* Opening = nullptr;  // in the book
};

// The games that can be read and lack an ECO or an Opening tag, in the file's order.
std::vector<UnnamedGame> GamesWithoutOpening(const PgnIndex& index);

// The tags the game lacks, ECO and Opening, taken from the opening.
void FillOpeningTags(PgnIndex& index, std::size_t game, const model::openings::Opening& opening);

// Told of the games named since the last call and of how many games are done of all;
// returning false stops the naming.
using NamedGames =
    std::function<bool(std::vector<NamedGame> named, std::size_t done, std::size_t total)>;

// Reads each game of the file from its offset and plays its main line until it passes the
// book's deepest line: the last named position on the way names the game, whatever the order
// of the moves that reached it. Games that reach none are left out. The games are read a few
// hundred at a time, on a few threads; report is called on the caller's thread after each
// such batch, the last one included, with the games of the batch in the file's order.
void NameOpenings(const std::string& path, const std::vector<UnnamedGame>& games,
                  const model::openings::EcoTable& book, const NamedGames& report);

}  // namespace tarnel
