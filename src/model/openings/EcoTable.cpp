/*
 * Names chess positions from opening tables: each table line is played out from kStartFen, and its
 * name is stored under the key of the position it ends in. Lookups then compare keys alone and
 * replay nothing, so tables have to be added before a game can be classified.
 */
#include "model/openings/EcoTable.hpp"

#include <algorithm>
#include <optional>
#include <sstream>

#include "model/Game.hpp"
#include "model/notation/PgnGame.hpp"
#include "model/notation/San.hpp"

namespace tarnel::model::openings {

namespace {

// Plays the moves of a table line; answers how many, or none when one of them is not a legal
// move.
std::optional<std::size_t> PlayMoves(Game& game, const std::string& moves) {
  std::istringstream words(moves);
  std::string word;
  std::size_t played = 0;
  while (words >> word) {
    // The stream yields no empty word, so back() has a character to read.
    if (word.back() == '.') {
      continue;  // a move number
    }
    const notation::SanReading reading = notation::ReadSan(game.GetPosition(), word);
    if (!reading.Move || !game.Play(*reading.Move)) {
      return std::nullopt;
    }
    ++played;
  }
  return played;
}

}  // namespace

std::size_t EcoTable::AddTable(const std::string& text) {
  std::size_t added = 0;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    added += AddLine(line) ? 1 : 0;
  }
  return added;
}

bool EcoTable::AddLine(const std::string& line) {
  const auto nameStart = line.find('\t');
  const auto movesStart =
      nameStart == std::string::npos ? nameStart : line.find('\t', nameStart + 1);
  if (movesStart == std::string::npos || nameStart != 3) {
    return false;  // the header "eco name pgn" has no three-letter code either
  }
  Game game(kStartFen);
  const std::optional<std::size_t> played = PlayMoves(game, line.substr(movesStart + 1));
  // Tests for a failed line, not for zero: an empty move list plays 0 moves and names the starting
  // position. A header starting with "eco" passes the length test above and ends here, as "pgn" is
  // no move.
  if (!played) {
    return false;
  }
  Deepest = std::max(Deepest, *played);
  Opening opening{line.substr(0, nameStart),
                  line.substr(nameStart + 1, movesStart - nameStart - 1)};
  // An existing entry stays as it is and emplace then answers false, so the line is not counted.
  return ByPosition.emplace(game.Current().Key, std::move(opening)).second;
}

const Opening* EcoTable::At(std::uint64_t positionKey) const {
  const auto found = ByPosition.find(positionKey);
  return found == ByPosition.end() ? nullptr : &found->second;
}

const Opening* EcoTable::Classify(const GameState& node) const {
  // Walking backwards makes the first hit the latest named position; a game that has left the
  // tables keeps its last name.
  for (const GameState* state = &node; state != nullptr; state = state->ParentState) {
    if (const Opening* opening = At(state->Key)) {
      return opening;
    }
  }
  return nullptr;
}

std::string OpeningText(const Opening& opening) { return opening.Eco + " " + opening.Name; }

}  // namespace tarnel::model::openings
