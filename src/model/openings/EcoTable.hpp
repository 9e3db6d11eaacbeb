#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "model/History.hpp"

namespace tarnel::model::openings {

// A named opening: "C42", "Petrov's Defense".
struct Opening {
  std::string Eco;
  std::string Name;
};

// The named positions of the opening tables, keyed by the position itself (placement, side to
// move, castling and a usable en passant square), so that a game reaching one by another
// order of moves finds its name too.
class EcoTable {
 public:
  // Adds the lines of a table "ECO<TAB>name<TAB>moves", the moves in SAN with their numbers
  // ("1. e4 e5 2. Nf3"). A header line, blank lines and lines whose moves cannot be played
  // are passed over; of two lines reaching one position the first keeps it. Answers the
  // number of positions named.
  std::size_t AddTable(const std::string& text);

  // The opening named at the position of this key (GameState::Key); none when it has no name.
  const Opening* At(std::uint64_t positionKey) const;
  // The opening of the last named position on the way from the game's first position to
  // node; none when the way passes no named position.
  const Opening* Classify(const GameState& node) const;

  std::size_t Size() const { return ByPosition.size(); }
  // The moves of the longest line added: no named position lies further from the start.
  std::size_t DeepestLine() const { return Deepest; }

 private:
  bool AddLine(const std::string& line);

  std::unordered_map<std::uint64_t, Opening> ByPosition;
  std::size_t Deepest = 0;
};

// "C42 Petrov's Defense".
std::string OpeningText(const Opening& opening);

}  // namespace tarnel::model::openings
