#pragma once

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/database/ProgressRow.hpp"
#include "gui/database/VirtualList.hpp"
#include "tools/database/GameRows.hpp"

namespace tarnel::gui {

// The games of a PGN file in a list with a column per tag, sorted by a click on a heading and
// narrowed by the filter box as one types; Enter or a double click opens a game. A search
// may be kept as the filter, the box then looking among the games it let through, until the
// filter is cleared.
class GameListWindow : public wxFrame {
 public:
  // changed is told whenever the games listed change.
  GameListWindow(wxWindow* parent, std::function<void(std::size_t game)> open,
                 std::function<void()> changed, std::function<void()> cancel);

  // The games of the index, keeping the filter and the order; while complete is false the
  // file is still being read.
  void ShowIndex(std::shared_ptr<const PgnIndex> index, bool complete);
  void ShowProgress(std::uint64_t done, std::uint64_t total);
  // How many games have had their openings looked for, of those without opening tags.
  void ShowNamingProgress(std::uint64_t done, std::uint64_t total);
  // The sentence under the list once the file is read.
  void ShowDone(const std::string& sentence);
  // The row of the game, marked; none when the filter hides it.
  void MarkGame(std::size_t game);
  // The row of a game changed (it was found unreadable, say).
  void RefreshGame(std::size_t game);
  // The rows on screen are painted again: their games' tags changed.
  void RefreshRows();
  // The games are filtered and sorted again, their tags having changed; the marked game
  // stays marked.
  void Rearrange();

  // Keeps the games the box lets through as the filter, and empties the box.
  void KeepFilter();
  void ClearFilter();
  // Lists only the games marked true, kept as the filter, the box emptied.
  void ShowOnly(std::vector<bool> games);

  const GameRows* Rows() const { return Shown.get(); }
  VirtualList& List() { return *Games; }
  wxSearchCtrl& FilterBox() { return *Filter; }
  const wxStaticText& CountText() const { return *Count; }
  wxButton& KeepButton() { return *Keep; }
  wxButton& ClearButton() { return *Clear; }
  const ProgressRow& Progress() const { return *Footer; }

 private:
  // The rows as the filter and the order have them, with their count.
  void ShowRows();
  void OpenRow(long row);
  void Sort(int column);
  // Runs change on the rows, then marks the game marked before it.
  void KeepingMark(const std::function<void()>& change);

  std::function<void(std::size_t)> Open;
  std::function<void()> Changed;
  std::shared_ptr<const PgnIndex> Index;
  std::unique_ptr<GameRows> Shown;
  wxSearchCtrl* Filter;
  wxStaticText* Count;
  wxButton* Keep;
  wxButton* Clear;
  VirtualList* Games;
  ProgressRow* Footer;
};

}  // namespace tarnel::gui
