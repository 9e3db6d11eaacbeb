#pragma once

#include <wx/arrstr.h>
#include <wx/window.h>

#include <vector>

#include "model/notation/GameHeader.hpp"

namespace tarnel::gui {

// The players, the event, the site, the date and the result of the game, above its moves:
// the players (or the chapter's name) in bold with the result after them, the rest in grey
// below, each wrapped to the width. Hidden when the game's tags tell none of them.
class GameHeaderView : public wxWindow {
 public:
  explicit GameHeaderView(wxWindow* parent);

  void ShowHeader(const model::notation::GameHeader& header);
  const model::notation::GameHeader& Shown() const { return Header; }
  // The rows drawn, the bold ones first.
  wxArrayString Rows() const;

 private:
  struct Row {
    wxString Text;
    bool Bold = false;
  };

  // The rows for the width, and the height they take; the window is made that high.
  void Wrap();
  void TakeHeight(int height);
  void OnPaint(wxPaintEvent& event);

  model::notation::GameHeader Header;
  std::vector<Row> Wrapped;
  wxFont TitleFont;
  wxFont DetailsFont;
  int WrappedWidth = -1;
};

}  // namespace tarnel::gui
