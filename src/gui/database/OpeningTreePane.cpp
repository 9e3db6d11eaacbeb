/*
 * Turns an opening tree worked out elsewhere into rows of text, one per move with its counts and
 * shares. A tick in the box goes no further than the callback set from outside, which has to bring
 * a new tree through ShowTree; nothing is filtered here.
 */
#include "gui/database/OpeningTreePane.hpp"

#include <wx/intl.h>
#include <wx/sizer.h>

#include "gui/database/PositionSearchWindow.hpp"

namespace tarnel::gui {

namespace {

constexpr int kMargin = 4;

std::string Percent(double value) { return wxString::Format("%.1f %%", value).utf8_string(); }

std::string EloText(std::optional<int> elo) { return elo ? std::to_string(*elo) : ""; }

}  // namespace

std::string GroupedCount(std::size_t count) {
  std::string digits = std::to_string(count);
  // Goes from the right, so that a comma put in does not shift the places still to come: 1234567
  // takes one at 4, then at 1, for 1,234,567. The signed index lets a count of up to three digits
  // start at 0 or below and skip the loop.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

OpeningTreePane::OpeningTreePane(wxWindow* parent)
    : MoveRowsPane(parent, {{"Move", wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE},
                            {"Games", wxLIST_FORMAT_RIGHT, wxLIST_AUTOSIZE},
                            {"White", wxLIST_FORMAT_RIGHT, wxLIST_AUTOSIZE},
                            {"Draw", wxLIST_FORMAT_RIGHT, wxLIST_AUTOSIZE},
                            {"Black", wxLIST_FORMAT_RIGHT, wxLIST_AUTOSIZE},
                            {"Av. Elo", wxLIST_FORMAT_RIGHT, wxLIST_AUTOSIZE},
                            {"Perf.", wxLIST_FORMAT_RIGHT, wxLIST_AUTOSIZE}}) {
  Filtered = new wxCheckBox(this, wxID_ANY, _("Only the games of the list's filter"));
  GetSizer()->Add(Filtered, 0, wxLEFT | wxBOTTOM, kMargin);
  Filtered->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    // Empty until OnFilteredChange has set it; calling an empty std::function would throw.
    if (FilteredChanged) {
      FilteredChanged();
    }
  });
}

void OpeningTreePane::ShowTree(const std::string& heading, const OpeningTree& tree) {
  std::vector<std::vector<std::string>> rows;
  for (const TreeMove& move : tree.Moves) {
    rows.push_back({NextMoveText(move.Move), GroupedCount(move.Games), Percent(move.WhitePercent()),
                    Percent(move.DrawPercent()), Percent(move.BlackPercent()),
                    EloText(move.AverageElo()), EloText(move.Performance())});
  }
  ShowRows(heading, rows);
}

void OpeningTreePane::ShowHeading(const std::string& heading) { ShowRows(heading, {}); }

}  // namespace tarnel::gui
