#pragma once

#include <string>
#include <vector>

#include "model/History.hpp"
#include "model/notation/Nag.hpp"

namespace tarnel::model::notation {

// One piece of a game's move list as a reader sees it.
struct MoveListEntry {
  enum KIND { MOVE, COMMENT, OPEN, CLOSE };
  KIND Kind = MOVE;
  // "1. e4", "e5", "2... Nc6!", a comment's words, "(" or ")".
  std::string Text;
  const GameState* Node = nullptr;  // the move's node; none for the other kinds
  int Depth = 0;                    // 0 on the main line, 1 in a variation, 2 in one of its own
  std::string Score;  // a move's evaluation from its "[%eval ...]" comment ("+0.45"), or empty
};

// The moves of the whole tree below root, numbered, in SAN with their annotation glyphs,
// each variation in parentheses after the move it leaves, comments where they were said.
std::vector<MoveListEntry> MoveListEntries(const GameState& root);

// The entries as one line of text: "1. e4 e5 2. Nf3 (2. f4 exf4) 2... Nc6 {A comment}".
std::string MoveListText(const std::vector<MoveListEntry>& entries);

}  // namespace tarnel::model::notation
