/*
 * Shows what a search for a position found: the moves played next above, the games below and the
 * state of the search in the footer. A search goes through Begin, which sets the index and empties
 * the lists, then ShowProgress while it runs, then ShowResult, whose result has to come from the
 * same index because GameCell looks its game numbers up there. The lists take their cells from
 * Found through MoveCell and GameCell, so Found is replaced before their row counts.
 */
#include "gui/database/PositionSearchWindow.hpp"

#include <wx/sizer.h>

#include <cstdio>
#include <utility>

#include "base/Translation.hpp"

namespace tarnel::gui {

namespace {

// The columns of the game list after the next move. The constructor makes the headings and
// GameCell the cells from this one array, which keeps them in step.
constexpr GameColumn kGameColumns[] = {GameColumn::Number,          ColumnOf(IndexedTag::White),
                                       ColumnOf(IndexedTag::Black), ColumnOf(IndexedTag::Result),
                                       ColumnOf(IndexedTag::Date),  ColumnOf(IndexedTag::Event)};

std::string Percent(double value) {
  char text[16];
  // 100.0 % takes 8 of the 16 bytes with its final zero; snprintf would cut a longer text instead
  // of writing past the end.
  std::snprintf(text, sizeof text, "%.1f %%", value);
  return text;
}

}  // namespace

std::string NextMoveText(const std::string& move) {
  return move.empty() ? Translated("(game ends)") : move;
}

PositionSearchWindow::PositionSearchWindow(wxWindow* parent, std::function<void(std::size_t)> open,
                                           std::function<void()> cancel)
    : wxFrame(parent, wxID_ANY, _("Games with this position"), wxDefaultPosition, wxSize(760, 600),
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      Open(std::move(open)) {
  auto* panel = new wxPanel(this);
  Moves = new VirtualList(
      panel,
      {{wxTRANSLATE("Next move"), 110},
       {wxTRANSLATE("Games"), 80},
       {wxTRANSLATE("White's score"), 110},
       {wxTRANSLATE("White wins"), 90},
       {wxTRANSLATE("Draws"), 70},
       {wxTRANSLATE("Black wins"), 90}},
      [this](std::size_t row, std::size_t column) { return MoveCell(row, column); });
  std::vector<std::pair<const char*, int>> gameColumns{{wxTRANSLATE("Next move"), 90}};
  for (GameColumn column : kGameColumns) {
    gameColumns.emplace_back(ColumnHeading(column), column == GameColumn::Number ? 60 : 140);
  }
  Games = new VirtualList(panel, gameColumns, [this](std::size_t row, std::size_t column) {
    return GameCell(row, column);
  });
  Footer = new ProgressRow(panel, std::move(cancel));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(Moves, 1, wxEXPAND);
  sizer->Add(Games, 2, wxEXPAND);
  sizer->Add(Footer, 0, wxEXPAND);
  panel->SetSizer(sizer);
  Games->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) {
    const auto row = static_cast<std::size_t>(event.GetIndex());
    if (row < Found.Games.size()) {
      // The row is a place in the result; what Open gets is the game's own number.
      Open(Found.Games[row].Game);
    }
  });
  HideOnClose(*this);
}

void PositionSearchWindow::Begin(std::shared_ptr<const PgnIndex> index) {
  Index = std::move(index);
  Found = PositionSearchResult();
  Moves->ShowRows(0);
  Games->ShowRows(0);
  // The index is read here for its number of games, so it must not be null.
  ShowProgress(0, Index->Games.size());
}

void PositionSearchWindow::ShowProgress(std::uint64_t done, std::uint64_t total) {
  Footer->ShowProgress(
      Filled(Translated("Looking for the position in %1% games."), {std::to_string(total)}), done,
      total);
}

void PositionSearchWindow::ShowResult(PositionSearchResult result) {
  Found = std::move(result);
  Moves->ShowRows(Found.Moves.size());
  Games->ShowRows(Found.Games.size());
  const std::string count = std::to_string(Found.Games.size());
  // One alone takes the singular; an empty result reads as 0 games.
  const bool one = Found.Games.size() == 1;
  Footer->ShowDone(
      Found.Cancelled
          ? Filled(one ? Translated("The search was cancelled: %1% game reaches the position in "
                                    "the games looked at.")
                       : Translated("The search was cancelled: %1% games reach the position in "
                                    "the games looked at."),
                   {count})
          : Filled(one ? Translated("%1% game reaches the position.")
                       : Translated("%1% games reach the position."),
                   {count}));
}

std::string PositionSearchWindow::MoveCell(std::size_t row, std::size_t column) const {
  if (row >= Found.Moves.size()) {
    return "";
  }
  const NextMoveCount& move = Found.Moves[row];
  switch (column) {
    case 0:
      return NextMoveText(move.Move);
    case 1:
      return std::to_string(move.Games);
    case 2:
      // With no win or draw counted for either side there is no score to work out, so the cell
      // stays empty while the three counts beside it read 0.
      return move.WhiteWins + move.Draws + move.BlackWins == 0 ? "" : Percent(move.WhiteScore());
    case 3:
      return std::to_string(move.WhiteWins);
    case 4:
      return std::to_string(move.Draws);
    default:
      return std::to_string(move.BlackWins);
  }
}

std::string PositionSearchWindow::GameCell(std::size_t row, std::size_t column) const {
  if (row >= Found.Games.size() || !Index) {
    return "";
  }
  const PositionMatch& match = Found.Games[row];
  if (column == 0) {
    return NextMoveText(match.NextMove);
  }
  // Column 0 was the next move, so the array lies one behind: column 3 is kGameColumns[2], Black.
  return CellText(*Index, match.Game, kGameColumns[column - 1]);
}

}  // namespace tarnel::gui
