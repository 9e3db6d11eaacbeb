#pragma once

#include <wx/frame.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/database/VirtualList.hpp"
#include "tools/database/PlayerList.hpp"

namespace tarnel::gui {

// The players and the events of a file, each in a list: a double click on one lists its
// games; a player chosen shows their report below (results and openings with each colour).
class PlayersWindow : public wxFrame {
 public:
  using ShowGames = std::function<void(std::vector<bool> games)>;

  PlayersWindow(wxWindow* parent, ShowGames show);

  void ShowIndex(std::shared_ptr<const PgnIndex> index);

  VirtualList& PlayerList() { return *Players; }
  VirtualList& EventList() { return *Events; }
  const wxTextCtrl& ReportText() const { return *Report; }
  // What choosing a row does.
  void ChoosePlayer(std::size_t row);
  void OpenPlayer(std::size_t row);
  void OpenEvent(std::size_t row);

 private:
  std::string PlayerCell(std::size_t row, std::size_t column) const;
  std::string EventCell(std::size_t row, std::size_t column) const;

  ShowGames ShowChosen;
  std::shared_ptr<const PgnIndex> Index;
  std::vector<PlayerSummary> PlayerRows;
  std::vector<EventSummary> EventRows;
  VirtualList* Players;
  VirtualList* Events;
  wxTextCtrl* Report;
};

// "+12 =5 -3, 72.5 %": how a player fared.
std::string ResultsText(const Results& results);
// The player's report as the window shows it, a line for the results with each colour and
// one for each opening.
std::string ReportText(const PlayerReport& report);

}  // namespace tarnel::gui
