/*
 * Lists a file's players and events on two pages and writes a report on the chosen player below
 * them. ShowIndex works out the summaries and keeps them beside the index; the lists are given a
 * row count and take their text from PlayerCell and EventCell. Choosing a player builds the report
 * from the index anew, while a double click or Enter hands the games of the player or event to the
 * callback given to the constructor.
 */
#include "gui/database/PlayersWindow.hpp"

#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <utility>

#include "base/Translation.hpp"

namespace tarnel::gui {

namespace {

// "2016-2024", "2024", or nothing where unknown.
std::string RangeText(int low, int high) {
  // Zero stands for unknown, and low alone is tested: once the low end is known, the range is
  // written out whatever high is.
  if (low == 0) {
    return "";
  }
  return low == high ? std::to_string(low) : std::to_string(low) + "-" + std::to_string(high);
}

// The heading is a pattern whose %1% takes the number of games and %2% the result text; the lines
// of the openings follow, indented by four spaces, in the order given.
std::string OpeningLines(const std::string& heading, const Results& results,
                         const std::vector<OpeningRecord>& openings) {
  std::string text = Filled(heading, {std::to_string(results.Games), ResultsText(results)}) + "\n";
  for (const OpeningRecord& opening : openings) {
    text += "    " +
            (opening.Opening.empty() ? _("(no opening named)").utf8_string() : opening.Opening) +
            ": " + std::to_string(opening.Record.Games) + ", " + ResultsText(opening.Record) + "\n";
  }
  return text;
}

}  // namespace

std::string ResultsText(const Results& results) {
  return wxString::Format("+%zu =%zu -%zu, %.1f %%", results.Wins, results.Draws, results.Losses,
                          results.Score())
      .utf8_string();
}

std::string ReportText(const PlayerReport& report) {
  return Filled(Translated("%1%: %2% games, %3%"),
                {report.Player.Name, std::to_string(report.Player.Record.Games),
                 ResultsText(report.Player.Record)}) +
         "\n" +
         OpeningLines(Translated("With White: %1% games, %2%"), report.AsWhite,
                      report.WhiteOpenings) +
         OpeningLines(Translated("With Black: %1% games, %2%"), report.AsBlack,
                      report.BlackOpenings);
}

PlayersWindow::PlayersWindow(wxWindow* parent, ShowGames show)
    : wxFrame(parent, wxID_ANY, _("Players and events"), wxDefaultPosition, wxSize(760, 640)),
      ShowChosen(std::move(show)) {
  auto* panel = new wxPanel(this);
  auto* book = new wxNotebook(panel, wxID_ANY);
  // wxTRANSLATE merely marks a heading for the message catalogue and leaves the literal as it is,
  // unlike _(), which looks the translation up at once. The order of the columns is the one the
  // switch in PlayerCell counts by.
  Players = new VirtualList(
      book,
      {{wxTRANSLATE("Player"), 220},
       {wxTRANSLATE("Games"), 70},
       {wxTRANSLATE("Score"), 80},
       {"+ = -", 110},
       {"Elo", 100},
       {wxTRANSLATE("Years"), 100}},
      [this](std::size_t row, std::size_t column) { return PlayerCell(row, column); });
  Events = new VirtualList(
      book,
      {{wxTRANSLATE("Event"), 260},
       {wxTRANSLATE("Games"), 70},
       {wxTRANSLATE("Players"), 70},
       {wxTRANSLATE("Years"), 100}},
      [this](std::size_t row, std::size_t column) { return EventCell(row, column); });
  book->AddPage(Players, _("Players"));
  book->AddPage(Events, _("Events"));
  Report = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(-1, 180),
                          wxTE_MULTILINE | wxTE_READONLY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(book, 2, wxEXPAND);
  sizer->Add(Report, 1, wxEXPAND | wxTOP, FromDIP(4));
  panel->SetSizer(sizer);
  // An index of -1 becomes the largest std::size_t here, which the bounds checks of the handlers
  // turn away.
  const auto row = [](wxListEvent& event) { return static_cast<std::size_t>(event.GetIndex()); };
  Players->Bind(wxEVT_LIST_ITEM_SELECTED,
                [this, row](wxListEvent& event) { ChoosePlayer(row(event)); });
  Players->Bind(wxEVT_LIST_ITEM_ACTIVATED,
                [this, row](wxListEvent& event) { OpenPlayer(row(event)); });
  Events->Bind(wxEVT_LIST_ITEM_ACTIVATED,
               [this, row](wxListEvent& event) { OpenEvent(row(event)); });
  HideOnClose(*this);
}

void PlayersWindow::ShowIndex(std::shared_ptr<const PgnIndex> index) {
  // The index must not be null, as it is read at once. The summaries are replaced before the lists
  // learn their new lengths, because the cell callbacks read them.
  Index = std::move(index);
  PlayerRows = ListPlayers(*Index);
  EventRows = ListEvents(*Index);
  Players->ShowRows(PlayerRows.size());
  Events->ShowRows(EventRows.size());
  // Replaces the report on a player of the index before; ChangeValue, unlike SetValue, sends no
  // text event.
  Report->ChangeValue(
      _("Choose a player for their results and openings; a double click "
        "lists their games."));
}

void PlayersWindow::ChoosePlayer(std::size_t row) {
  if (Index && row < PlayerRows.size()) {
    // The qualifier is needed: inside the class, ReportText names the member that returns the text
    // control.
    Report->ChangeValue(
        wxString::FromUTF8(gui::ReportText(ReportOn(*Index, PlayerRows[row].Name))));
  }
}

void PlayersWindow::OpenPlayer(std::size_t row) {
  if (Index && row < PlayerRows.size()) {
    ShowChosen(GamesOfPlayer(*Index, PlayerRows[row].Name));
  }
}

void PlayersWindow::OpenEvent(std::size_t row) {
  if (Index && row < EventRows.size()) {
    ShowChosen(GamesOfEvent(*Index, EventRows[row].Name));
  }
}

std::string PlayersWindow::PlayerCell(std::size_t row, std::size_t column) const {
  if (row >= PlayerRows.size()) {
    return "";
  }
  const PlayerSummary& player = PlayerRows[row];
  switch (column) {
    case 0:
      return player.Name;
    case 1:
      return std::to_string(player.Record.Games);
    case 2:
      return wxString::Format("%.1f %%", player.Record.Score()).utf8_string();
    // Bare numbers in the order of the heading + = -, so 12 wins, 5 draws and 3 losses read 12 5
    // 3.
    case 3:
      return std::to_string(player.Record.Wins) + " " + std::to_string(player.Record.Draws) + " " +
             std::to_string(player.Record.Losses);
    case 4:
      return RangeText(player.LowestElo, player.HighestElo);
    default:
      return RangeText(player.FirstYear, player.LastYear);
  }
}

// The columns count as in the constructor, the years being the default case.
std::string PlayersWindow::EventCell(std::size_t row, std::size_t column) const {
  if (row >= EventRows.size()) {
    return "";
  }
  const EventSummary& event = EventRows[row];
  switch (column) {
    case 0:
      return event.Name;
    case 1:
      return std::to_string(event.Games);
    case 2:
      return std::to_string(event.Players);
    default:
      return RangeText(event.FirstYear, event.LastYear);
  }
}

}  // namespace tarnel::gui
