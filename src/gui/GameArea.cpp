/*
 * Keeps the sash between the board and the list at a place worked out from the area's size and the
 * user's limit. A resize, a new limit and the list's return all go through BoardWidth, while a
 * drag of the sash sets the limit and reports it. ShowList needs the windows that Hold stores.
 */
#include "gui/GameArea.hpp"

#include <algorithm>

namespace tarnel::gui {

namespace {

// The list's least width: a move pair and its number.
constexpr int kListLeast = 120;
// Below this the board gives up no more to the list.
constexpr int kBoardLeast = 100;

}  // namespace

// With no limit, an area of 800 by 600 gives 600 and one of 500 by 600 gives 380. At 150 wide the
// list would leave 30, so the board gets 100.
int BoardWidth(const wxSize& area, int limit) {
  int board = std::min(area.y, area.x - kListLeast);
  if (limit > 0) {
    board = std::min(board, limit);
  }
  return std::max(board, std::min(area.x, kBoardLeast));
}

GameArea::GameArea(wxWindow* parent, std::function<void(int)> moved)
    : wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxSP_LIVE_UPDATE | wxSP_NOBORDER | wxSP_THIN_SASH),
      Moved(std::move(moved)) {
  SetMinimumPaneSize(40);
  SetSashGravity(0.0);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    Arrange(event.GetSize());
    event.Skip();  // the splitter places its windows at the sash
  });
  Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, [this](wxSplitterEvent& event) {
    const int position = event.GetSashPosition();
    // From the area's height on the board is a full square, so the limit is dropped: in a height
    // of 600, 450 is kept and 620 becomes 0.
    BoardLimit = position >= GetClientSize().y ? 0 : position;
    Moved(BoardLimit);
  });
  Bind(wxEVT_SPLITTER_DOUBLECLICKED, [](wxSplitterEvent& event) { event.Veto(); });
}

void GameArea::Hold(wxWindow* board, wxWindow* list) {
  Board = board;
  List = list;
  SplitVertically(Board, List, BoardWidth(GetClientSize(), BoardLimit));
}

void GameArea::SetBoardLimit(int width) {
  BoardLimit = std::max(width, 0);
  Arrange(GetClientSize());
}

void GameArea::ShowList(bool shown) {
  if (shown && !IsSplit()) {
    List->Show();
    SplitVertically(Board, List, BoardWidth(GetClientSize(), BoardLimit));
  } else if (!shown && IsSplit()) {
    Unsplit(List);
  }
}

void GameArea::Arrange(const wxSize& size) {
  if (IsSplit() && size.x > 0) {
    SetSashPosition(BoardWidth(size, BoardLimit), false);
  }
}

}  // namespace tarnel::gui
