#pragma once

#include <wx/frame.h>
#include <wx/menu.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/tablebase/TablebasePane.hpp"
#include "gui/tablebase/TablebaseSettings.hpp"
#include "model/tablebase/TablebaseResult.hpp"
#include "play/GameSession.hpp"
#include "tools/tablebase/Tablebases.hpp"

namespace tarnel::gui {

class BoardPanel;

// The endgame tablebases beside the game: their pane gives the result of the position shown
// and of every move, and plays the one clicked; the folders of the tables are chosen in the
// Database menu and kept for the next start.
class TablebaseView {
 public:
  using Tell = std::function<void(const std::string& sentence)>;

  TablebaseView(wxFrame& frame, BoardPanel& board, play::GameSession& session, Tell tell);
  ~TablebaseView();
  TablebaseView(const TablebaseView&) = delete;
  TablebaseView& operator=(const TablebaseView&) = delete;

  TablebasePane* Pane() const { return Moves; }
  // Appends "Tablebase folders..." and the switch "Adjudicate by tablebase" (off at the
  // start) to the menu, bound to the frame.
  void AddCommands(wxMenu& menu);

  // The pane shows while the View menu says so and the tables hold the position shown.
  void Show(bool shown);
  // The pane for the position shown now.
  void Follow();
  // Opens the tables of the folders and keeps them for the next start; a folder without
  // tables is told.
  void Open(const TablebaseFolders& folders);
  const TablebaseFolders& Folders() const { return Chosen; }

 private:
  void AskFolders();
  void PlayRow(std::size_t row);
  // Opens the tables the configuration named at the start, once they are first needed.
  void OpenDeferred();
  // The folders the configuration names, at the start.
  void Reopen();
  // Opens the folders' tables, shows the pane for them, and gives the sentences of the
  // folders that hold none.
  std::vector<std::string> OpenChosen(const TablebaseFolders& folders);

  wxFrame& Frame;
  BoardPanel& Board;
  play::GameSession& Session;
  Tell TellUser;
  TablebasePane* Moves;
  Tablebases Tables;
  TablebaseFolders Chosen;
  // The tables of Chosen are opened when first needed: their library's cache is megabytes
  // that a game of many pieces never uses.
  bool Deferred = false;
  // The pane's moves, as the rows list them.
  std::vector<model::TablebaseMove> Listed;
  bool Wanted = true;
  // Last: the configuration may hand over its folders as soon as the settings register.
  TablebaseSettings Settings{[this] { Reopen(); }};
};

}  // namespace tarnel::gui
