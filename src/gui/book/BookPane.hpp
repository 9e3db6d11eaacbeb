#pragma once

#include <string>
#include <vector>

#include "gui/MoveRowsPane.hpp"

namespace tarnel::gui {

// One move of the book for the position shown, as the pane lists it.
struct BookRow {
  std::string Move;  // in SAN
  double Percent = 0;
  int Weight = 0;
};

// The opening book's moves for the position shown, under the board: a heading naming the
// book, and one row per move with its share of the book's weights and the weight itself. A
// click on a row plays its move; a row reads "e4 45.2 % 3104".
class BookPane : public MoveRowsPane {
 public:
  explicit BookPane(wxWindow* parent);

  void ShowMoves(const std::string& heading, const std::vector<BookRow>& rows);
};

}  // namespace tarnel::gui
