#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/notation/GameText.hpp"
#include "model/notation/PgnGame.hpp"
#include "play/GameSession.hpp"
#include "tools/PgnFiles.hpp"
#include "tools/PgnSave.hpp"

namespace tarnel::gui {

class BoardPanel;

// Games and positions in and out of the board: PGN files, and PGN or FEN texts for the
// clipboard. What cannot be read or written is told in a sentence naming the file or
// saying why, and the game on the board stays as it was. A game opened from a file is saved
// back in its place there, every other game of the file kept as it is; nothing on the board
// that was not saved is discarded without asking.
class GameTransfer {
 public:
  // The dialogs: tests put their own.
  struct Asker {
    std::function<void(const std::string& sentence)> Tell;
    // The game to open of several; none when the user chose none.
    std::function<std::optional<std::size_t>(const std::vector<GameSummary>& games)> ChooseGame;
    // The file to save to, the one suggested first; none when the user chose none.
    std::function<std::optional<std::string>(const std::string& suggested)> ChooseSavePath;
    // The answer chosen, by its place in answers; the last one is to cancel.
    std::function<std::size_t(const std::string& question, const std::vector<std::string>& answers)>
        Choose;
  };

  GameTransfer(BoardPanel& board, play::GameSession& session, Asker asker);

  // Opens the file's game (the one the user chooses of several), without asking first.
  bool Open(const std::string& path);
  // The game of the index just put on the board, to be saved back in its place.
  void Opened(const PgnIndex& index, std::size_t number);
  // A new game from the start position, after asking.
  bool NewGame();
  // A new game that `start` sets up (on a clock, from a Chess960 position...), after asking;
  // it belongs to no file and has nothing to save yet.
  bool StartNew(const std::function<void()>& start);
  // Whether the user goes on with the action, asked as the question with the action's
  // answer beside Cancel.
  bool Confirm(const std::string& question, const std::string& action);
  // Back in its place in the file it came from (or was last saved to), else as Save As.
  bool Save();
  // To a file the user chooses: a new file, or one that exists, to which the game is added
  // at the end or which it replaces.
  bool SaveAs();
  // A FEN sets up its position, a PGN text loads its first game; both after asking.
  bool Paste(const std::string& text);
  // The game with its tags filled, and the position on the board.
  std::string GamePgn();
  std::string PositionFen();

  // Whether the game has moves made since it was read, set up or saved.
  bool IsModified() const;
  // The game on the board may be replaced: it has nothing unsaved, or the user saved it or
  // chose to discard it. False when the user cancelled.
  bool MayDiscard();
  // What is on the board now counts as saved (a new game, say).
  void MarkSaved();
  // The file the game came from or was last saved to; empty for none.
  // The name a game played here gives the user in its tags; empty for the account's name.
  void SetPlayerName(std::string name) { PlayerName = std::move(name); }
  const std::string& GetPath() const { return Path; }

 private:
  void FillTags();
  bool Show(model::notation::GameReading reading);
  bool WriteTo(const std::string& path);
  bool Saved(const std::string& path, std::optional<GamePlace> place);

  BoardPanel& Board;
  play::GameSession& Session;
  Asker Ask;
  std::string Path;
  std::optional<GamePlace> Place;  // where the game sits in the file at Path
  int PlacedGame = -1;             // the board's game number Place belongs to
  int SavedGeneration;
  std::string PlayerName;
};

// "Anna Schmidt - Stockfish 15.1, 1-0, 2024.05.01" for the list of a file's games.
std::string SummaryLine(std::size_t index, const GameSummary& game);

using model::notation::PgnDate;

}  // namespace tarnel::gui
