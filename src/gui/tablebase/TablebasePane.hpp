#pragma once

#include <string>
#include <vector>

#include "gui/MoveRowsPane.hpp"

namespace tarnel::gui {

// One move of the position shown with the result it leads to, as the pane lists it.
struct TablebaseRow {
  std::string Move;    // in SAN
  std::string Result;  // for the side that plays it, "Win, mate in 3"
};

// The tablebase's verdict on the position shown, under the board: a heading with the
// position's result and one row per legal move, the best first. A click on a row plays its
// move; a row reads "Qh8 Win, mate in 1".
class TablebasePane : public MoveRowsPane {
 public:
  explicit TablebasePane(wxWindow* parent);

  void ShowMoves(const std::string& heading, const std::vector<TablebaseRow>& rows);
};

}  // namespace tarnel::gui
