#pragma once

#include <wx/frame.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gui/database/ProgressRow.hpp"
#include "gui/database/VirtualList.hpp"
#include "tools/database/GameRows.hpp"
#include "tools/database/PositionSearch.hpp"

namespace tarnel::gui {

// What a search by position found: the moves played next with how often and White's score
// (an opening explorer), and the games, each with its next move; a double click opens one.
class PositionSearchWindow : public wxFrame {
 public:
  PositionSearchWindow(wxWindow* parent, std::function<void(std::size_t game)> open,
                       std::function<void()> cancel);

  // A new search of the index has begun.
  void Begin(std::shared_ptr<const PgnIndex> index);
  void ShowProgress(std::uint64_t done, std::uint64_t total);
  void ShowResult(PositionSearchResult result);

  VirtualList& MoveList() { return *Moves; }
  VirtualList& GameList() { return *Games; }
  const ProgressRow& Progress() const { return *Footer; }

 private:
  std::string MoveCell(std::size_t row, std::size_t column) const;
  std::string GameCell(std::size_t row, std::size_t column) const;

  std::function<void(std::size_t)> Open;
  std::shared_ptr<const PgnIndex> Index;
  PositionSearchResult Found;
  VirtualList* Moves;
  VirtualList* Games;
  ProgressRow* Footer;
};

// "e4", or "(game ends)" for the games that end in the position.
std::string NextMoveText(const std::string& move);

}  // namespace tarnel::gui
