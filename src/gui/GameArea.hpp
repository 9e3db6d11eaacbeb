#pragma once

#include <wx/splitter.h>

#include <functional>

namespace tarnel::gui {

// The board and the move list side by side, a sash between them. The board takes a square
// as high as the area while the list keeps its least width, and no more than the width the
// user last gave it with the sash; the list takes the rest. A narrow window thus takes its
// width from the list first, and a wide one gives all it has beyond the board to the list.
class GameArea : public wxSplitterWindow {
 public:
  // moved is told the board's widest width when the user has dragged the sash.
  GameArea(wxWindow* parent, std::function<void(int)> moved);

  // The board on the left, the list on the right; call once, before the area is shown.
  void Hold(wxWindow* board, wxWindow* list);
  // The widest the board may be; 0: as wide as it is high.
  void SetBoardLimit(int width);
  int GetBoardLimit() const { return BoardLimit; }
  void ShowList(bool shown);

 private:
  void Arrange(const wxSize& size);

  wxWindow* Board = nullptr;
  wxWindow* List = nullptr;
  int BoardLimit = 0;
  std::function<void(int)> Moved;
};

// Where the sash stands in an area of the size given, for the limit as above.
int BoardWidth(const wxSize& area, int limit);

}  // namespace tarnel::gui
