#pragma once

#include <string>
#include <vector>

#include "model/History.hpp"

namespace tarnel::model::notation {

// What a reader writes about one move: the words before it and after it, and its glyphs.
struct MoveAnnotation {
  std::string Before;
  std::string After;
  std::vector<int> Nags;
};

// Whether the words before the move of node are its own: those that open its variation.
// Elsewhere the text before a move is the comment after the one before it (after the first
// position, the game's), where PGN keeps it.
bool HasOwnCommentBefore(const GameState& node);

// The annotation of node's move, the commands of its comments (a clock's time, marks) left
// out of the words.
MoveAnnotation AnnotationOf(const GameState& node);

}  // namespace tarnel::model::notation
