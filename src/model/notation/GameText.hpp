#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <string>

#include "model/notation/PgnGame.hpp"

namespace tarnel::model::notation {

// A game read from a text or a file, or the sentence that says why none was.
struct GameReading {
  std::unique_ptr<PgnGame> Game;
  std::string Error;
  bool Position = false;  // a position to play from (a FEN), not a game read
};

// A text from the clipboard: a FEN (one line with the board's seven slashes) sets up that
// position; any other text is read as PGN and gives its first game. Refused, with the FEN
// error's message or the PGN reader's, when it is neither.
GameReading ReadPastedText(const std::string& text);

// Reads the games of a stream in turn, handing each with the reader's error (empty when it
// read whole) to the handler, until the handler answers false or no game is left.
void ReadGames(std::istream& in, const std::function<bool(PgnGame&, const std::string&)>& handler);

// The game as PGN text.
std::string PgnText(const PgnGame& game);

// The text with a full stop at its end.
std::string Sentence(std::string text);

}  // namespace tarnel::model::notation
