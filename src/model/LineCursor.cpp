/*
 * Steps a game along one remembered line, so that going back and then forward returns into the
 * same variation instead of the main line. End is the last node of that line; while it is null,
 * the main line from the current node stands in. The game moves its own cursor and board, and Keep
 * picks a new End when the node reached is off the line. End points at a node the game's history
 * owns, so removing moves must reset it.
 */
#include "model/LineCursor.hpp"

#include <algorithm>

namespace tarnel::model {

const GameState& MainLineEnd(const GameState& node) {
  const GameState* end = &node;
  while (!end->NextStates.empty()) {
    end = end->NextStates.front();
  }
  return *end;
}

bool IsOnPathTo(const GameState& ancestor, const GameState& node) {
  // A node counts as being on the path to itself.
  for (const GameState* step = &node; step != nullptr; step = step->ParentState) {
    if (step == &ancestor) {
      return true;
    }
  }
  return false;
}

const GameState* LineCursor::LineEnd(const Game& game) const {
  return End != nullptr ? End : &MainLineEnd(game.Current());
}

// The line keeps its end while the cursor stays on it.
void LineCursor::Keep(const GameState& reached) {
  if (End == nullptr || !IsOnPathTo(reached, *End)) {
    End = &MainLineEnd(reached);
  }
}

bool LineCursor::Back(Game& game) {
  if (game.Current().ParentState == nullptr) {
    return false;
  }
  // Called before stepping back, while the cursor still tells which branch it is on; from the
  // parent, the first child would be chosen instead.
  Keep(game.Current());
  return game.ToParent();
}

bool LineCursor::Forward(Game& game) {
  const GameState& current = game.Current();
  const GameState* end = LineEnd(game);
  if (end == &current || !IsOnPathTo(current, *end)) {
    return false;
  }
  const GameState* next = end;
  // Parents are unique but children are not, so the next node is sought backwards from the end.
  // With the cursor at ply 3 and the end at ply 7, the walk stops at ply 4. The path check above
  // guarantees that it stops.
  while (next->ParentState != &current) {
    next = next->ParentState;
  }
  End = end;
  return game.ToNode(*next);
}

void LineCursor::ToStart(Game& game) {
  Keep(game.Current());
  game.ToStart();
}

void LineCursor::ToEnd(Game& game) {
  const GameState* end = LineEnd(game);
  End = end;
  game.ToNode(*end);
}

bool LineCursor::OtherLine(Game& game, int direction) {
  const GameState& current = game.Current();
  if (current.ParentState == nullptr) {
    return false;
  }
  const std::vector<GameState*>& lines = current.ParentState->NextStates;
  const auto at = std::find(lines.begin(), lines.end(), &current) - lines.begin();
  const auto other = at + direction;
  // Of three lines, index 2 with direction 1 gives 3, so nothing moves; there is no wrapping
  // round.
  if (other < 0 || other >= static_cast<long>(lines.size())) {
    return false;
  }
  End = &MainLineEnd(*lines[other]);
  return game.ToNode(*lines[other]);
}

bool LineCursor::ToNode(Game& game, const GameState& node) {
  if (!game.ToNode(node)) {
    return false;
  }
  Keep(node);
  return true;
}

bool LineCursor::Follow(Game& game, const ChessMove& move) {
  for (const GameState* child : game.Current().NextStates) {
    if (child->Move && *child->Move == move) {
      Keep(*child);
      return game.ToNode(*child);
    }
  }
  return false;
}

void LineCursor::Played(Game& game) {
  const GameState& played = game.Current();
  if (played.ParentState != nullptr && played.Move) {
    for (const GameState* sibling : played.ParentState->NextStates) {
      if (sibling != &played && sibling->Move && *sibling->Move == *played.Move) {
        // The move was already recorded, so the new node is dropped and the older one, with its
        // continuation, is used. TakeBack frees played and changes the list being looped over, so
        // the loop must end here.
        const GameState& kept = *sibling;
        game.TakeBack();
        Keep(kept);
        game.ToNode(kept);
        return;
      }
    }
  }
  End = &played;
}

void LineCursor::TakeBack(Game& game) {
  if (game.Current().ParentState == nullptr) {
    return;
  }
  game.TakeBack();
  // The old end may have been freed with the subtree, so it is replaced without being read.
  // Forward then stops here, even if other children remain.
  End = &game.Current();
}

}  // namespace tarnel::model
