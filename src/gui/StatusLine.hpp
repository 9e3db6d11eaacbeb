#pragma once

#include <wx/window.h>

#include <string>

namespace tarnel::gui {

// The lines of text along the bottom of the window, whose words wrap to its width. It keeps
// the height of two lines whatever it shows, so that the board above it stays in its place
// when a sentence wraps; a sentence longer than two lines ends its second with an ellipsis,
// and the whole of it is the line's tooltip. It is a row of its parent's sizer rather than
// the frame's status bar, so that its height is the sizer's to keep whatever the window
// manager does with the frame.
class StatusLine : public wxWindow {
 public:
  explicit StatusLine(wxWindow* parent);

  void ShowText(const std::string& text);
  // A menu item's help stands in for the text while the item is highlighted.
  void ShowHelp(const wxString& help);
  void EndHelp();

  // The text shown, one line per row as it is drawn.
  wxString GetShownText() const { return Wrapped; }
  // The whole sentence shown, however much of it the rows hold.
  std::string GetText() const { return Shown().utf8_string(); }

 private:
  void Rewrap();
  void OnPaint(wxPaintEvent& event);
  const wxString& Shown() const { return Help.empty() ? Text : Help; }

  wxString Text;
  wxString Help;
  wxString Wrapped;
  int WrappedWidth = -1;
};

// The status line of the window's frame, or null where it has none.
StatusLine* FindStatusLine(wxWindow* window);

// Shows the text in the status line of the frame `window` is in; nothing without one.
void ShowInStatusBar(wxWindow* window, const std::string& text);

}  // namespace tarnel::gui
