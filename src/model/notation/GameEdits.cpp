/*
 * Makes new games from an existing one, which stays unchanged. LineGame replays a single line move
 * by move, while GameSnapshot stores the whole game as PGN text with a path of child indexes and
 * rebuilds it on demand. Both find their way through the tree with LineTo.
 */
#include "model/notation/GameEdits.hpp"

#include <algorithm>
#include <sstream>

#include "base/Contract.hpp"
#include "model/LineCursor.hpp"
#include "model/notation/GameText.hpp"

namespace tarnel::model::notation {

namespace {

// The nodes from the first position's first move to node, in order.
std::vector<const GameState*> LineTo(const GameState& node) {
  // Collected from node upwards, then reversed. The first position has no parent and is left out,
  // so for it the line is empty.
  std::vector<const GameState*> line;
  for (const GameState* step = &node; step->ParentState != nullptr; step = step->ParentState) {
    line.push_back(step);
  }
  std::reverse(line.begin(), line.end());
  return line;
}

// Writes to the position the game is on, so it must be called right after the move is played,
// before the next one.
void CopyAnnotations(const GameState& from, Game& to) {
  for (const std::string& comment : from.Comments) {
    to.AddComment(comment);
  }
  for (int nag : from.Nags) {
    to.AddNag(nag);
  }
  to.SetMarks(from.Marks);
}

}  // namespace

std::unique_ptr<PgnGame> LineGame(const PgnGame& game, const GameState& lineEnd) {
  const GameState& root = game.GetGame().Root();
  auto line = std::make_unique<PgnGame>(root.Reached, game.Tags());
  if (&lineEnd != &MainLineEnd(root)) {
    line->SetTag("Result", "*");
  }
  Game& copy = line->GetGame();
  CopyAnnotations(root, copy);
  for (const GameState* node : LineTo(lineEnd)) {
    const bool played = node->Move && copy.Play(*node->Move);
    TN_ASSERT(played);  // a move of the game, in its position
    for (const std::string& comment : node->CommentsBefore) {
      copy.AddCommentBefore(comment);
    }
    CopyAnnotations(*node, copy);
  }
  return line;
}

GameSnapshot::GameSnapshot(const PgnGame& game) : Text(PgnText(game)) {
  for (const GameState* node : LineTo(game.GetGame().Current())) {
    const std::vector<GameState*>& siblings = node->ParentState->NextStates;
    // Indexes and not pointers, since Restore builds new nodes. They hold as long as writing and
    // reading the text keep the order of siblings: 0 then 1 means the first move, then the second
    // of its replies.
    Path.push_back(std::find(siblings.begin(), siblings.end(), node) - siblings.begin());
  }
}

std::unique_ptr<PgnGame> GameSnapshot::Restore() const {
  std::istringstream in(Text);
  std::unique_ptr<PgnGame> restored;
  // The game is moved out while the handler runs, and false ends the reading after it.
  ReadGames(in, [&restored](PgnGame& game, const std::string&) {
    restored = std::make_unique<PgnGame>(std::move(game));
    return false;
  });
  TN_ASSERT(restored != nullptr);  // the text was written from a game
  restored->GetGame().ToStart();   // the reading ends at the end of the main line
  for (std::size_t child : Path) {
    restored->GetGame().ToChild(child);
  }
  return restored;
}

}  // namespace tarnel::model::notation
