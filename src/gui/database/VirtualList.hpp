#pragma once

#include <wx/listctrl.h>
#include <wx/toplevel.h>

#include <functional>
#include <string>
#include <vector>

namespace tarnel::gui {

// A report list that asks for the text of the rows it paints, so that a million rows cost
// no more than a screenful.
class VirtualList : public wxListCtrl {
 public:
  using CellFunction = std::function<std::string(std::size_t row, std::size_t column)>;

  VirtualList(wxWindow* parent, const std::vector<std::pair<const char*, int>>& columns,
              CellFunction cell);

  // The rows are now count; those on screen are painted again.
  void ShowRows(std::size_t count);
  // The row marked and brought into view; none unmarks.
  void MarkRow(long row);
  // The row under the selection; -1 when none is selected.
  long MarkedRow() const { return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

 private:
  wxString OnGetItemText(long item, long column) const override;

  CellFunction Cell;
};

// The frame's close box hides it; it is destroyed with its parent.
void HideOnClose(wxTopLevelWindow& frame);

}  // namespace tarnel::gui
