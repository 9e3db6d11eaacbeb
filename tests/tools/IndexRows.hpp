#pragma once

#include <string>
#include <vector>

#include "tools/PgnIndex.hpp"

namespace tarnel::test {

// Every number and text an index holds of each game, a line a game, to compare two indexes
// of one file.
inline std::vector<std::string> IndexRows(const PgnIndex& index) {
  std::vector<std::string> rows;
  for (std::size_t k = 0; k < index.Games.size(); ++k) {
    const IndexedGame& game = index.Games[k];
    std::string row = std::to_string(game.Offset) + "+" + std::to_string(game.Length) + "/" +
                      std::to_string(game.TextLength) + " line " + std::to_string(game.Line) +
                      (game.AtLineStart ? "" : " mid-line") + " plies " +
                      std::to_string(game.PlyCount) + " " + index.FirstMoves(k) + " " +
                      index.ErrorOf(k);
    for (std::size_t tag = 0; tag < kIndexedTagCount; ++tag) {
      row += "|" + index.Tag(k, static_cast<IndexedTag>(tag));
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace tarnel::test
