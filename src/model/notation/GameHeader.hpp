#pragma once

#include <string>

#include "model/notation/PgnGame.hpp"

namespace tarnel::model::notation {

// What a reader sees of a game above its moves, from its tags; a part not known is empty.
struct GameHeader {
  // "Carlsen (2847) – Nepomniachtchi (2782)"; for a game without players, such as the
  // chapter of a study, the chapter's name or the event.
  std::string Title;
  // The event (the study of a chapter), the site and the date: "Wch, Dubai UAE, 2021.12.03".
  std::string Details;
  std::string Result;  // "1-0", "1/2-1/2"; empty while the game goes on
};

bool operator==(const GameHeader& a, const GameHeader& b);

GameHeader HeaderOf(const PgnGame& game);

}  // namespace tarnel::model::notation
