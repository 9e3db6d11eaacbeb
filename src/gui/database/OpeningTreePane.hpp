#pragma once

#include <wx/checkbox.h>

#include <functional>
#include <string>

#include "gui/MoveRowsPane.hpp"
#include "tools/database/OpeningTree.hpp"

namespace tarnel::gui {

// The moves of the open database for the position shown, under the board: a heading with
// how many games reach it, a row per move with its games, White's, the draws' and Black's
// share, the movers' average Elo and their performance, and a box that narrows the tree to
// the games the list's filter lets through. A click on a row plays its move; a row reads
// "e4 1,204 38.1 % 31.0 % 30.9 % 2412 2436".
class OpeningTreePane : public MoveRowsPane {
 public:
  explicit OpeningTreePane(wxWindow* parent);

  void ShowTree(const std::string& heading, const OpeningTree& tree);
  void ShowHeading(const std::string& heading);
  void OnFilteredChange(std::function<void()> changed) { FilteredChanged = std::move(changed); }
  bool FilteredOnly() const { return Filtered->GetValue(); }
  wxCheckBox& FilteredBox() { return *Filtered; }

 private:
  wxCheckBox* Filtered;
  std::function<void()> FilteredChanged;
};

// "1,234": a count with its thousands apart.
std::string GroupedCount(std::size_t count);

}  // namespace tarnel::gui
