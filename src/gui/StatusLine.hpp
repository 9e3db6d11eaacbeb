#pragma once

#include <wx/statusbr.h>

#include <string>

namespace tarnel::gui {

// A one-field status bar whose text wraps to its width: the bar grows by the lines the
// text needs and shrinks again, so that no sentence is cut.
class StatusLine : public wxStatusBar {
 public:
  explicit StatusLine(wxWindow* parent);

  void ShowText(const std::string& text);

 protected:
  // The lines from the top, each whole.
  void DrawFieldText(wxDC& dc, const wxRect& rect, int field, int textHeight) override;

 private:
  void Rewrap();

  wxString Text;
  int Height = 0;
};

// Shows the text in the status bar of the frame `window` is: wrapped in a StatusLine, as
// one line in any other bar. Nothing without a status bar.
void ShowInStatusBar(wxWindow* window, const std::string& text);

}  // namespace tarnel::gui
