/*
 * Turns streams and pasted text into games, and a game back into text. ReadGames drives the PGN
 * reader and hands each game to a handler; FirstGame stops it after one. ReadPastedText decides by
 * the shape of the text whether to set up a position or to read PGN.
 */
#include "model/notation/GameText.hpp"

#include <algorithm>
#include <boost/algorithm/string/trim.hpp>
#include <sstream>
#include <string_view>

#include "model/Fen.hpp"
#include "model/notation/PgnReader.hpp"
#include "model/notation/PgnWriter.hpp"

namespace tarnel::model::notation {

namespace {

// A game that came with an error is not kept, so the result holds either a game or an error. A
// handler never called means the stream had no game.
GameReading FirstGame(std::istream& in) {
  GameReading reading;
  bool found = false;
  ReadGames(in, [&](PgnGame& game, const std::string& error) {
    found = true;
    if (error.empty()) {
      reading.Game = std::make_unique<PgnGame>(std::move(game));
    } else {
      reading.Error = error;
    }
    return false;
  });
  if (!found) {
    reading.Error = "no game";
  }
  return reading;
}

// One line whose first word holds the board's seven slashes; what follows may be an EPD
// line's operations, with any characters.
bool LooksLikeFen(const std::string& text) {
  // Without a space find gives npos, and substr then takes the whole text.
  const std::string_view board = std::string_view(text).substr(0, text.find(' '));
  return text.find('\n') == std::string::npos && std::count(board.begin(), board.end(), '/') == 7 &&
         board.find_first_of("[.") == std::string_view::npos;
}

}  // namespace

std::string Sentence(std::string text) {
  if (!text.empty() && text.back() != '.') {
    text += '.';
  }
  return text;
}

// The builder calls the handler while ReadGame runs, and its answer reaches the loop through more:
// after a false no further game is read.
void ReadGames(std::istream& in, const std::function<bool(PgnGame&, const std::string&)>& handler) {
  bool more = true;
  PgnGameBuilder builder(
      [&](PgnGame& game, const std::string& error) { more = handler(game, error); });
  PgnReader reader(in);
  while (more && reader.ReadGame(builder)) {
  }
}

GameReading ReadPastedText(const std::string& pasted) {
  const std::string text = boost::algorithm::trim_copy(pasted);
  GameReading reading;
  if (text.empty()) {
    reading.Error = "The clipboard holds no text to paste.";
    return reading;
  }
  if (LooksLikeFen(text)) {
    const Fen fen(text);
    if (!fen.GetIsValid()) {
      reading.Error = "The pasted position is not a valid FEN: " + Sentence(fen.GetErrorMsg());
      return reading;
    }
    if (const std::string impossible = fen.GetImpossibility(fen.AllowsOnlyChess960());
        !impossible.empty()) {
      reading.Error = "The pasted position cannot be played: " + impossible;
      return reading;
    }
    // From here on the text counts as a position; one that looks like a FEN but fails above is
    // refused and not tried as PGN.
    reading.Game = std::make_unique<PgnGame>(fen.GetCanonical());
    reading.Position = true;
    return reading;
  }
  std::istringstream in(text);
  reading = FirstGame(in);
  if (!reading.Game) {
    // The branch after this one refuses a reading without error that has neither moves nor tags,
    // which is no real game. Game is reset there, so that it is never set together with Error.
    // Tags alone are enough for a game to be accepted.
    reading.Error =
        "The pasted text is neither a FEN position nor a PGN game: " + Sentence(reading.Error);
  } else if (reading.Game->GetGame().Root().NextStates.empty() && reading.Game->Tags().empty()) {
    reading.Game.reset();
    reading.Error = "The pasted text is neither a FEN position nor a PGN game.";
  }
  return reading;
}

std::string PgnText(const PgnGame& game) {
  std::ostringstream out;
  WritePgn(out, game);
  return out.str();
}

}  // namespace tarnel::model::notation
