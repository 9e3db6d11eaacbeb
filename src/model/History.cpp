/*
 * Holds a game as a tree whose nodes each carry a full position, so a cursor move replays nothing
 * and just copies the stored position to the caller. The first node is a member of the history;
 * the others are allocated by New, reached through their parent's child list and freed by Delete.
 * The first child continues the main line.
 */
#include "model/History.hpp"

#include <algorithm>
#include <utility>
namespace tarnel::model {

History::History(const Position& start) : CurrentState(&InitialState), SavedState(nullptr) {
  InitialState.Reached = start;
}
History::~History() {
  for (GameState* child : InitialState.NextStates) {
    Delete(child);
  }
}

// Existing children are not searched, so playing the same move twice from one node gives two
// children. The first one recorded starts out as the main line.
void History::New(const Position& position) {
  auto* node = new GameState;
  node->Reached = position;
  node->ParentState = CurrentState;
  node->Root = &InitialState;
  node->Ply = CurrentState->Ply + 1;
  CurrentState->NextStates.push_back(node);
  CurrentState = node;
}

bool History::Next(Position* position) {
  if (!Next()) {
    return false;
  }
  Rebuild(position);
  return true;
}

bool History::Previous(Position* position) {
  if (!Previous()) {
    return false;
  }
  Rebuild(position);
  return true;
}

bool History::ToChild(std::size_t k, Position* position) {
  if (k >= CurrentState->NextStates.size()) {
    return false;
  }
  CurrentState = CurrentState->NextStates[k];
  Rebuild(position);
  return true;
}

bool History::ToNode(const GameState* node, Position* position) {
  if (!Holds(node)) {
    return false;
  }
  CurrentState = const_cast<GameState*>(node);
  Rebuild(position);
  return true;
}

bool History::Holds(const GameState* node) const {
  // Reads the node itself, so a pointer to an erased node must not be passed in.
  return node != nullptr && node->Root == &InitialState;
}

bool History::Next() {
  if (CurrentState->NextStates.empty()) {
    return false;
  }
  CurrentState = CurrentState->NextStates.front();
  return true;
}

bool History::Previous() {
  if (CurrentState->ParentState == nullptr) {
    return false;
  }
  CurrentState = CurrentState->ParentState;
  return true;
}

void History::SaveState() { SavedState = CurrentState; }

void History::RestoreState() {
  if (SavedState != nullptr) {
    CurrentState = SavedState;
  }
}

void History::Erase(Position* position) {
  if (CurrentState == &InitialState) {
    return;
  }
  GameState* erased = CurrentState;
  // The cursor leaves the subtree before it is freed, and the parent's list is then the current
  // node's.
  Previous(position);
  std::vector<GameState*>& siblings = CurrentState->NextStates;
  siblings.erase(std::find(siblings.begin(), siblings.end(), erased));
  Delete(erased);
}

const GameState* VariationStart(const GameState& node) {
  for (const GameState* step = &node; step->ParentState != nullptr; step = step->ParentState) {
    // Going upwards, the first step that is not its parent's first child opens the innermost
    // variation.
    if (step->ParentState->NextStates.front() != step) {
      return step;
    }
  }
  return nullptr;
}

bool History::PromoteLine() {
  bool promoted = false;
  for (GameState* step = CurrentState; step->ParentState != nullptr; step = step->ParentState) {
    std::vector<GameState*>& siblings = step->ParentState->NextStates;
    const auto at = std::find(siblings.begin(), siblings.end(), step);
    if (at != siblings.begin()) {
      // With children a, b, c and the line through c, the order becomes c, a, b.
      std::rotate(siblings.begin(), at, at + 1);  // the others keep their order
      promoted = true;
    }
  }
  return promoted;
}

void History::Rewrite(const Position& position) { CurrentState->Reached = position; }

void History::Rebuild(Position* position) const { *position = CurrentState->Reached; }

// With a stack of its own rather than recursion: a line may be arbitrarily long.
void History::Delete(GameState* state) {
  std::vector<GameState*> pending{state};
  while (!pending.empty()) {
    GameState* node = pending.back();
    pending.pop_back();
    // A saved cursor inside the erased subtree is dropped, so RestoreState then does nothing.
    if (node == SavedState) {
      SavedState = nullptr;
    }
    // The children are copied out first because their list is freed with the node.
    pending.insert(pending.end(), node->NextStates.begin(), node->NextStates.end());
    delete node;
  }
}

}  // namespace tarnel::model
