#pragma once

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/book/BookPane.hpp"
#include "gui/book/BookSettings.hpp"
#include "gui/database/GameDatabase.hpp"
#include "gui/database/ProgressRow.hpp"
#include "play/GameSession.hpp"
#include "tools/book/BookMaker.hpp"
#include "tools/book/PolyglotBook.hpp"

namespace tarnel::gui {

class BoardPanel;

// The opening book beside the game: its pane lists the book's moves for the position shown
// and plays the one clicked; the book file is chosen in the Database menu and kept for the
// next start; a book is made there from the games of a PGN file, on a thread of its own,
// with its progress and Cancel in a row under the board.
class BookView {
 public:
  using Tell = std::function<void(const std::string& sentence)>;

  BookView(wxFrame& frame, BoardPanel& board, play::GameSession& session, Tell tell);
  ~BookView();
  BookView(const BookView&) = delete;
  BookView& operator=(const BookView&) = delete;

  BookPane* Pane() const { return Moves; }
  ProgressRow* Progress() const { return Row; }
  // Appends "Choose book...", "Make book..." and "Engine plays from the book" to the menu,
  // bound to the frame.
  void AddCommands(wxMenu& menu);

  // The pane shows while the View menu says so and a book is open.
  void Show(bool shown);
  // The pane for the position shown now.
  void Follow();
  // Opens the book of a file and keeps it for the next start; false, told, when the file
  // cannot be read or is no book (the book before stays).
  bool Open(const std::string& path);
  const PolyglotBook* Book() const { return Opened.get(); }
  // Makes a book of a PGN file's games in the background, and opens it once it is written.
  void Make(const std::string& pgnPath, const std::string& bookPath, const BookMaking& making);
  bool Making() const { return Work != nullptr; }

 private:
  void ChooseBook();
  void AskAndMake();
  void PlayRow(std::size_t row);
  void ShowProgress();
  void Finish();
  void Cancel();
  void Arrange();
  void ToggleEnginePlay(bool on);
  // Hands the book to the session's engines, when they are to play from it.
  void LendToEngines();
  // The book the configuration names, at the start.
  void Reopen();

  wxFrame& Frame;
  BoardPanel& Board;
  play::GameSession& Session;
  Tell TellUser;
  BookPane* Moves;
  ProgressRow* Row;
  std::shared_ptr<const PolyglotBook> Opened;
  wxMenuItem* EnginePlayItem = nullptr;  // the menu's check of "Engine plays from the book"
  // The pane's moves, as the rows list them.
  std::vector<model::BookMove> Listed;
  bool Wanted = true;
  std::unique_ptr<BackgroundWork> Work;
  std::string MadePath;
  BookMade Made;
  std::atomic<bool> Finished{false};
  wxTimer Ticker;
  // Last: the configuration may hand over its book as soon as the settings register.
  BookSettings Settings{[this] { Reopen(); }};
};

}  // namespace tarnel::gui
