/*
 * Keeps a text and a menu help that covers it, and wraps whichever is shown to the window's width.
 * A change of text, help or width goes through Rewrap, which stores the rows, asks for the height
 * they need and repaints; OnPaint only draws the stored rows. The free functions find the line
 * through the window's top-level parent.
 */
#include "gui/StatusLine.hpp"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

namespace tarnel::gui {

namespace {

// Room around the text, on each side.
constexpr int kMargin = 4;

// The words of the text in lines no wider than `width` pixels (a longer word stands alone).
wxString WrapToWidth(const wxString& text, int width, const wxWindow& window) {
  // At a width of 100, if "Black has" takes 60 pixels and "Black has resigned" 110, the row closes
  // after "has" and "resigned" starts the next.
  wxString wrapped;
  wxString line;
  // The '\0' turns off wxSplit's escape character, so a backslash in the text stays.
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    const wxString longer = line.empty() ? word : line + ' ' + word;
    if (!line.empty() && window.GetTextExtent(longer).x > width) {
      wrapped += line + '\n';
      line = word;
    } else {
      line = longer;
    }
  }
  return wrapped + line;
}

// Only direct children are searched, so the line must sit straight in the frame.
StatusLine* FindIn(wxWindow& parent) {
  for (wxWindow* child : parent.GetChildren()) {
    if (auto* line = dynamic_cast<StatusLine*>(child)) {
      return line;
    }
  }
  return nullptr;
}

}  // namespace

StatusLine::StatusLine(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  SetMinSize(wxSize(-1, GetCharHeight() + 2 * kMargin));
  Bind(wxEVT_PAINT, &StatusLine::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // The height given by the parent's layout also arrives as a size event; with the width
    // unchanged there is nothing to wrap again.
    if (GetClientSize().x != WrappedWidth) {
      Rewrap();
    }
    event.Skip();
  });
}

void StatusLine::ShowText(const std::string& text) {
  Text = wxString::FromUTF8(text);
  Rewrap();
}

void StatusLine::ShowHelp(const wxString& help) {
  Help = help;
  Rewrap();
}

void StatusLine::EndHelp() {
  Help.clear();
  Rewrap();
}

std::string StatusLine::GetText() const {
  wxString joined = Wrapped;
  joined.Replace("\n", " ");
  return joined.utf8_string();
}

// A new height is the sizer's to give: the parent lays out again once this event is over.
void StatusLine::Rewrap() {
  WrappedWidth = GetClientSize().x;
  Wrapped = WrapToWidth(Shown(), WrappedWidth - 2 * kMargin, *this);
  // The last row has no '\n' after it, so even an empty text takes one row. Two rows at a
  // character height of 16 need 2 * 16 + 2 * 4 = 40 pixels.
  const int lines = static_cast<int>(Wrapped.Freq('\n')) + 1;
  const int height = lines * GetCharHeight() + 2 * kMargin;
  if (GetMinSize().y != height) {
    SetMinSize(wxSize(-1, height));
    CallAfter([this] { GetParent()->Layout(); });
  }
  Refresh();
}

void StatusLine::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  dc.SetFont(GetFont());
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  dc.DrawText(Wrapped, kMargin, kMargin);
}

StatusLine* FindStatusLine(wxWindow* window) {
  wxWindow* top = window == nullptr ? nullptr : wxGetTopLevelParent(window);
  return top == nullptr ? nullptr : FindIn(*top);
}

void ShowInStatusBar(wxWindow* window, const std::string& text) {
  if (auto* line = FindStatusLine(window)) {
    line->ShowText(text);
  }
}

}  // namespace tarnel::gui
