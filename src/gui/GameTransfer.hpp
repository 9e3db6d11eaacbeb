#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/notation/GameText.hpp"
#include "tools/PgnFiles.hpp"

namespace tarnel::gui {

class BoardPanel;

// Games and positions in and out of the board: PGN files, and PGN or FEN texts for the
// clipboard. What cannot be read or written is told in a sentence naming the file or
// saying why, and the game on the board stays as it was.
class GameTransfer {
 public:
  // The dialogs: tests put their own.
  struct Asker {
    std::function<void(const std::string& sentence)> Tell;
    // The game to open of several; none when the user chose none.
    std::function<std::optional<std::size_t>(const std::vector<GameSummary>& games)> ChooseGame;
  };

  GameTransfer(BoardPanel& board, Asker asker);

  bool Open(const std::string& path);
  bool Save(const std::string& path);
  // A FEN sets up its position, a PGN text loads its first game.
  bool Paste(const std::string& text);
  // The game with its tags filled, and the position on the board.
  std::string GamePgn();
  std::string PositionFen();

 private:
  void FillTags();
  bool Show(model::notation::GameReading reading);

  BoardPanel& Board;
  Asker Ask;
};

// "Anna Schmidt - Stockfish 15.1, 1-0, 2024.05.01" for the list of a file's games.
std::string SummaryLine(std::size_t index, const GameSummary& game);

// The date as PGN writes it: "2024.05.01".
std::string PgnDate(std::time_t when);

}  // namespace tarnel::gui
