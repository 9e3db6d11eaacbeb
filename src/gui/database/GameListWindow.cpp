/*
 * Shows the games of one index as a virtual list with a filter box, sortable columns and a
 * progress footer. ShowIndex takes the index and builds the GameRows in Shown, which maps rows to
 * game numbers; typing, sorting and keeping change Shown, and ShowRows then brings the controls in
 * line and calls Changed. Rows shift with such changes while game numbers stay, so what goes out
 * through Open and comes in through MarkGame is a game number.
 */
#include "gui/database/GameListWindow.hpp"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>
#include <vector>

#include "base/Translation.hpp"

namespace tarnel::gui {

namespace {

// Each column's heading and width in pixels at 96 dots per inch.
std::vector<std::pair<const char*, int>> Columns() {
  // One width for each GameColumn, in the order of the enumeration. A column added without a width
  // here would get 0, as missing array values are zero.
  static const int kWidths[kGameColumnCount] = {60,  160, 70, 160, 70,  60, 90,
                                                150, 120, 50, 50,  220, 60};
  std::vector<std::pair<const char*, int>> columns;
  for (std::size_t n = 0; n < kGameColumnCount; ++n) {
    columns.emplace_back(ColumnHeading(static_cast<GameColumn>(n)), kWidths[n]);
  }
  return columns;
}

}  // namespace

GameListWindow::GameListWindow(wxWindow* parent, std::function<void(std::size_t)> open,
                               std::function<void()> changed, std::function<void()> cancel)
    : wxFrame(parent, wxID_ANY, _("Games"), wxDefaultPosition, wxSize(1000, 600),
              wxDEFAULT_FRAME_STYLE),  // a window of its own, which the board may cover
      Open(std::move(open)),
      Changed(std::move(changed)) {
  auto* panel = new wxPanel(this);
  Filter =
      new wxSearchCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  Filter->SetDescriptiveText(
      _("Filter: player, event, year, result, ECO; or white:, eco:B20-B99, "
        "year:2020-, elo:2500-, moves:-40 ..."));
  Count = new wxStaticText(panel, wxID_ANY, "");
  Keep = new wxButton(panel, wxID_ANY, _("&Keep as filter"));
  Keep->SetToolTip(_("The games found stay the list; the box then looks among them"));
  Clear = new wxButton(panel, wxID_ANY, _("C&lear filter"));
  Clear->Disable();
  Games = new VirtualList(panel, Columns(), [this](std::size_t row, std::size_t column) {
    // Shown is null until the first ShowIndex; a row past the end gives empty text instead of
    // reaching GameAt.
    if (!Shown || row >= Shown->Count()) {
      return std::string();
    }
    const std::size_t game = Shown->GameAt(row);
    return CellText(*Index, game, static_cast<GameColumn>(column));
  });
  Footer = new ProgressRow(panel, std::move(cancel));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(Filter, 1, wxEXPAND | wxALL, FromDIP(4));
  top->Add(Count, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(8));
  top->Add(Keep, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
  top->Add(Clear, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
  sizer->Add(top, 0, wxEXPAND);
  sizer->Add(Games, 1, wxEXPAND);
  sizer->Add(Footer, 0, wxEXPAND);
  panel->SetSizer(sizer);

  Filter->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (Shown) {
      Shown->Filter(Filter->GetValue().utf8_string());
      ShowRows();
    }
  });
  Filter->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
    // Enter opens the marked row, or the first when none is marked; OpenRow ignores row 0 of an
    // empty list.
    OpenRow(Games->MarkedRow() >= 0 ? Games->MarkedRow() : 0);
  });
  Keep->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { KeepFilter(); });
  Clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClearFilter(); });
  Games->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) { OpenRow(event.GetIndex()); });
  Games->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) { Sort(event.GetColumn()); });
  HideOnClose(*this);  // kept with its file, for the next and previous game
}

void GameListWindow::ShowIndex(std::shared_ptr<const PgnIndex> index, bool complete) {
  // Read before Shown is replaced, so the sort carries over from the first games listed to the
  // full index, as does the filter text. Games kept by ShowOnly are not carried over.
  const GameColumn column = Shown ? Shown->SortColumn() : GameColumn::Number;
  const bool ascending = Shown ? Shown->Ascending() : true;
  Index = std::move(index);
  Shown = std::make_unique<GameRows>(*Index);
  Shown->Filter(Filter->GetValue().utf8_string());
  Shown->Sort(column, ascending);
  SetTitle(wxString::FromUTF8(Index->Path) + (complete ? "" : _(" (reading)")));
  ShowRows();
}

void GameListWindow::KeepFilter() {
  if (Shown) {
    ShowOnly(Shown->ShownGames());
  }
}

void GameListWindow::ShowOnly(std::vector<bool> games) {
  if (Shown) {
    // ChangeValue sends no text event, unlike SetValue, so the filter handler does not redraw the
    // rows before KeepOnly has been applied.
    Filter->ChangeValue("");
    KeepingMark([this, &games] {
      Shown->Filter("");
      Shown->KeepOnly(std::move(games));
    });
  }
}

// Lifts the kept games only; text still in the box goes on filtering.
void GameListWindow::ClearFilter() {
  if (Shown) {
    KeepingMark([this] { Shown->ClearKept(); });
  }
}

// Needs Shown and Index set, which the callers see to. Changed comes last, so that a listener
// asking for the rows finds them up to date.
void GameListWindow::ShowRows() {
  Games->ShowRows(Shown->Count());
  if (Shown->SortColumn() == GameColumn::Number && Shown->Ascending()) {
    Games->RemoveSortIndicator();  // the file's order
  } else {
    Games->ShowSortIndicator(static_cast<int>(Shown->SortColumn()), Shown->Ascending());
  }
  Count->SetLabel(ShownCountText(Shown->Count(), Index->Games.size()));
  Clear->Enable(Shown->Keeps());
  Count->GetParent()->Layout();
  if (Changed) {
    Changed();
  }
}

void GameListWindow::ShowProgress(std::uint64_t done, std::uint64_t total) {
  const std::size_t found = Index ? Index->Games.size() : 0;
  Footer->ShowProgress(Filled(Translated("Reading the file: the first %1% games are listed."),
                              {std::to_string(found)}),
                       done, total);
}

void GameListWindow::ShowNamingProgress(std::uint64_t done, std::uint64_t total) {
  const std::size_t found = Index ? Index->Games.size() : 0;
  Footer->ShowProgress(
      Filled(Translated("%1% games in the file; naming their openings."), {std::to_string(found)}),
      done, total);
}

void GameListWindow::ShowDone(const std::string& sentence) { Footer->ShowDone(sentence); }

void GameListWindow::MarkGame(std::size_t game) {
  const auto row = Shown ? Shown->RowOf(game) : std::nullopt;
  Games->MarkRow(row ? static_cast<long>(*row) : -1);
}

void GameListWindow::RefreshGame(std::size_t game) {
  if (const auto row = Shown ? Shown->RowOf(game) : std::nullopt) {
    Games->RefreshItem(static_cast<long>(*row));
  }
}

// GameAt turns the position in the list into the game's number, so after a sort row 0 may open
// game 57. A negative row, meaning none, is refused before the cast to unsigned.
void GameListWindow::OpenRow(long row) {
  if (Shown && row >= 0 && static_cast<std::size_t>(row) < Shown->Count()) {
    Open(Shown->GameAt(static_cast<std::size_t>(row)));
  }
}

void GameListWindow::RefreshRows() { Games->Refresh(); }

void GameListWindow::Rearrange() {
  if (Shown) {
    KeepingMark([this] { Shown->Update(); });
  }
}

void GameListWindow::Sort(int column) {
  if (Shown && column >= 0 && static_cast<std::size_t>(column) < kGameColumnCount) {
    KeepingMark([this, column] { Shown->SortBy(static_cast<GameColumn>(column)); });
  }
}

// Notes the marked row as a game, as the change can move it: game 7 at row 2 may be at row 5 after
// a sort, and MarkGame finds it there. If the change hides it, MarkGame passes -1 instead.
// ShowRows comes first, so the list has its new row count before a row is marked.
void GameListWindow::KeepingMark(const std::function<void()>& change) {
  const long marked = Games->MarkedRow();
  const auto game =
      marked >= 0 ? std::optional<std::size_t>(Shown->GameAt(static_cast<std::size_t>(marked)))
                  : std::nullopt;
  change();
  ShowRows();
  if (game) {
    MarkGame(*game);
  }
}

}  // namespace tarnel::gui
