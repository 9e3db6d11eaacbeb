/*
 * Runs a wxWidgets report list in virtual mode: the control keeps only a row count and fetches the
 * text of a cell through the callback when it needs it. ShowRows sets that count and MarkRow moves
 * the single selection within it, so the count has to be set before a new row can be marked.
 */
#include "gui/database/VirtualList.hpp"

#include "base/DisplayText.hpp"

namespace tarnel::gui {

VirtualList::VirtualList(wxWindow* parent, const std::vector<std::pair<const char*, int>>& columns,
                         CellFunction cell)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL),
      Cell(std::move(cell)) {
  for (const auto& [heading, width] : columns) {
    AppendColumn(wxGetTranslation(heading), wxLIST_FORMAT_LEFT, FromDIP(width));
  }
}

void VirtualList::ShowRows(std::size_t count) {
  const long marked = MarkedRow();
  // The mark is cleared while its index still exists: with row 9 marked and a count of 5, 9 >= 5
  // clears it. With no mark, -1 fails the test.
  if (marked >= static_cast<long>(count)) {
    SetItemState(marked, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  SetItemCount(static_cast<long>(count));
  Refresh();
}

void VirtualList::MarkRow(long row) {
  const long marked = MarkedRow();
  if (marked >= 0 && marked != row) {
    SetItemState(marked, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  if (row >= 0 && row < GetItemCount()) {
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(row);
  }
}

wxString VirtualList::OnGetItemText(long item, long column) const {
  return wxString::FromUTF8(
      PrintableText(Cell(static_cast<std::size_t>(item), static_cast<std::size_t>(column))));
}

void HideOnClose(wxTopLevelWindow& frame) {
  frame.Bind(wxEVT_CLOSE_WINDOW, [&frame](wxCloseEvent& event) {
    if (event.CanVeto()) {
      frame.Hide();
      event.Veto();
    } else {
      event.Skip();
    }
  });
}

}  // namespace tarnel::gui
