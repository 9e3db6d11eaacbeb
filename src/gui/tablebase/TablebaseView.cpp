/*
 * Connects the endgame tables to the pane under the board and to the game session. Folders chosen
 * in the dialog are opened at once, while those from the settings are only noted in Chosen and
 * marked Deferred, to be opened when a position has few enough pieces or adjudication is switched
 * on. Follow probes the current position and shows or hides the pane by the answer. Listed keeps
 * the moves behind the rows, in the same order, so that a clicked row leads back to its move.
 */
#include "gui/tablebase/TablebaseView.hpp"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filepicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>

#include "base/DisplayText.hpp"
#include "gui/board/BoardPanel.hpp"
#include "model/notation/San.hpp"

namespace tarnel::gui {

namespace {

constexpr int kMargin = 6;

// A folder picker with its label, added to the dialog's rows.
wxDirPickerCtrl* AddFolderRow(wxDialog& dialog, wxFlexGridSizer& rows, const wxString& label,
                              const std::string& folder) {
  rows.Add(new wxStaticText(&dialog, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  auto* picker = new wxDirPickerCtrl(&dialog, wxID_ANY, wxString::FromUTF8(folder),
                                     _("Choose the folder of the tables"), wxDefaultPosition,
                                     wxSize(360, -1), wxDIRP_USE_TEXTCTRL);
  rows.Add(picker, 1, wxEXPAND);
  return picker;
}

// The folders the user gives, starting from those chosen; none when cancelled.
std::optional<TablebaseFolders> AskTablebaseFolders(wxWindow* parent,
                                                    const TablebaseFolders& chosen) {
  wxDialog dialog(parent, wxID_ANY, _("Tablebase folders"));
  auto* rows = new wxFlexGridSizer(2, kMargin, kMargin);
  rows->AddGrowableCol(1);
  auto* gaviota = AddFolderRow(dialog, *rows, _("Gaviota tables:"), chosen.Gaviota);
  auto* syzygy = AddFolderRow(dialog, *rows, _("Syzygy tables:"), chosen.Syzygy);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(rows, 1, wxEXPAND | wxALL, kMargin);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kMargin);
  dialog.SetSizerAndFit(sizer);
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  // The paths are copied out before the dialog, a local object, is destroyed together with its
  // pickers.
  return TablebaseFolders{gaviota->GetPath().utf8_string(), syzygy->GetPath().utf8_string()};
}

}  // namespace

TablebaseView::TablebaseView(wxFrame& frame, BoardPanel& board, play::GameSession& session,
                             Tell tell)
    : Frame(frame),
      Board(board),
      Session(session),
      TellUser(std::move(tell)),
      Moves(new TablebasePane(&frame)) {
  Moves->OnMoveChosen([this](std::size_t row) { PlayRow(row); });
  Moves->Hide();  // until some tables are open
}

// The session may still hold the pointer to Tables given by the menu command, so it is taken back
// before the view goes.
TablebaseView::~TablebaseView() { Session.AdjudicateBy(nullptr); }

void TablebaseView::AddCommands(wxMenu& menu) {
  const int folders = wxWindow::NewControlId();
  menu.Append(folders, _("&Tablebase folders..."),
              _("The folders of the Gaviota and Syzygy endgame tables the tablebase pane probes"));
  Frame.Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { AskFolders(); }, folders);
  const int adjudicate = wxWindow::NewControlId();
  menu.AppendCheckItem(adjudicate, _("&Adjudicate by tablebase"),
                       _("A move into a position of the tables ends the game with their result"));
  Frame.Bind(
      wxEVT_MENU,
      [this](wxCommandEvent& event) {
        if (event.IsChecked()) {
          // Ticking the item needs the tables now, whatever the number of pieces on the board, so
          // a postponed opening is done first.
          OpenDeferred();
        }
        Session.AdjudicateBy(event.IsChecked() ? &Tables : nullptr);
      },
      adjudicate);
}

void TablebaseView::Show(bool shown) {
  Wanted = shown;
  Follow();
}

// The pane takes room under the board only for a position the tables hold: a game of many
// pieces keeps the whole window for the board.
void TablebaseView::Follow() {
  model::Game& game = Session.G();
  if (Wanted && Deferred &&
      __builtin_popcountll(game.GetPosition().Occupied()) <= kMostTablebasePieces) {
    // This comes back into Follow through OpenChosen, one level deep only, since Deferred is false
    // by then. The outer call then probes the opened tables itself.
    OpenDeferred();
  }
  const auto probed = Wanted && Tables.Any() ? Tables.ProbeMoves(game.GetPosition()) : std::nullopt;
  // The frame is laid out again only when the pane appears or disappears, not at each move.
  if (Moves->IsShown() != probed.has_value()) {
    Moves->Show(probed.has_value());
    Frame.Layout();
  }
  // Emptied when nothing was probed, so that PlayRow cannot play a move of an earlier position.
  Listed = probed ? probed->Moves : std::vector<model::TablebaseMove>();
  if (!probed) {
    return;
  }
  std::vector<TablebaseRow> rows;
  for (const model::TablebaseMove& move : Listed) {
    rows.push_back(
        {model::notation::ToSan(game.GetPosition(), move.Move), model::ResultText(move.Result)});
  }
  Moves->ShowMoves(model::ResultText(probed->Position), rows);
}

void TablebaseView::PlayRow(std::size_t row) {
  if (row < Listed.size()) {
    PlayChosenMove(Frame, Board, Session.G(), Listed[row].Move);
  }
}

std::vector<std::string> TablebaseView::OpenChosen(const TablebaseFolders& folders) {
  // OpenDeferred passes Chosen itself; assigning it to itself leaves it unchanged.
  Chosen = folders;
  // Cleared before Follow runs, which would otherwise start the opening again.
  Deferred = false;
  std::vector<std::string> problems;
  Tables.Open(Chosen, &problems);
  Session.SetTablebaseFolders(Chosen.Gaviota, Chosen.Syzygy);
  Follow();
  return problems;
}

void TablebaseView::Open(const TablebaseFolders& folders) {
  // A choice that could not be saved is reported, and the folders are still opened for this run.
  if (const auto unsaved = Settings.ChooseFolders(folders)) {
    Board.ShowNotice(PrintableText(*unsaved));
  }
  for (const std::string& problem : OpenChosen(folders)) {
    TellUser(problem);
  }
}

void TablebaseView::Reopen() {
  const TablebaseFolders folders = Settings.Folders();
  // Nothing is done when the same folders are already open or waiting. If they gave no tables,
  // they are marked to be tried again.
  if ((Tables.Any() || Deferred) && folders.Gaviota == Chosen.Gaviota &&
      folders.Syzygy == Chosen.Syzygy) {
    return;
  }
  Chosen = folders;
  // The session learns the folders at once, although this view has not opened them yet.
  Session.SetTablebaseFolders(Chosen.Gaviota, Chosen.Syzygy);
  Deferred = true;
  Follow();
}

void TablebaseView::OpenDeferred() {
  // Reads and clears the mark in one step, so each postponed opening is done once; its problems
  // appear as notices on the board.
  if (!std::exchange(Deferred, false)) {
    return;
  }
  for (const std::string& problem : OpenChosen(Chosen)) {
    Board.ShowNotice(PrintableText(problem));
  }
}

void TablebaseView::AskFolders() {
  if (const auto folders = AskTablebaseFolders(&Frame, Chosen)) {
    Open(*folders);
  }
}

}  // namespace tarnel::gui
