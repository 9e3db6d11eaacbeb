#pragma once

#include <string>

#include "model/History.hpp"

namespace tarnel::model::notation {

// What a walk through a history tree meets, in the order a game text shows it: each move
// with the comments and NAGs that belong to it, its alternatives in parentheses after it.
class MovetextVisitor {
 public:
  virtual ~MovetextVisitor() = default;
  // Whether the comment shows: one of commands alone ("[%clk 0:05:00]") may show nothing.
  virtual bool Comment(const std::string& text) = 0;
  // What was said after node's move (on the first position, of the game); by default each
  // of its comments told to Comment. Whether any of them shows.
  virtual bool Comments(const GameState& node);
  // number is "12." before a White move, "12..." before a Black move that opens a line or
  // follows a comment that shows or a variation, and empty otherwise.
  virtual void Move(const GameState& node, const std::string& number) = 0;
  virtual void Nag(int nag) = 0;
  virtual void BeginVariation() = 0;
  virtual void EndVariation() = 0;
};

// Walks the whole tree below root (the game's comments first) without recursion, so that
// neither a long line nor deep variations can exhaust the stack.
void WalkMovetext(const GameState& root, MovetextVisitor& visitor);

}  // namespace tarnel::model::notation
