/*
 * Draws a sentence in at most two wrapped rows and finds the line that belongs to a window. Each
 * change of text, help or width goes through Rewrap, which computes the rows, tooltip and
 * accessible text together; painting only draws the stored result. Help takes precedence while it
 * is not empty, and the text beneath is kept for when it ends.
 */
#include "gui/StatusLine.hpp"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include <vector>

#include "gui/access/AccessibleText.hpp"

namespace tarnel::gui {

namespace {

// Room around the text, on each side, and the rows of text the line keeps room for.
constexpr int kMargin = 4;
constexpr int kRows = 2;
const wxString kEllipsis = wxString::FromUTF8("\u2026");

// The words of the text in rows no wider than `width` pixels (a longer word stands alone).
std::vector<wxString> WrapToWidth(const wxString& text, int width, const wxWindow& window) {
  std::vector<wxString> rows;
  wxString line;
  // The '\0' turns off wxSplit's escape character, so a backslash in the text stays as it is.
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    const wxString longer = line.empty() ? word : line + ' ' + word;
    if (!line.empty() && window.GetTextExtent(longer).x > width) {
      rows.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  // Pushed even when empty, so the result has at least one row.
  rows.push_back(line);
  return rows;
}

// The row, shortened until it fits with an ellipsis after it.
wxString Ellipsized(wxString row, int width, const wxWindow& window) {
  // The ellipsis is measured with the row, so a row that just fitted alone still loses its last
  // characters.
  while (!row.empty() && window.GetTextExtent(row + kEllipsis).x > width) {
    row.RemoveLast();
  }
  row.Trim();
  return row + kEllipsis;
}

// Looks at direct children only; a line nested in a panel is not found.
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
  // wxAutoBufferedPaintDC needs this style, and OnPaint clears the whole background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  // With characters 16 pixels high this is 2 * 16 + 2 * 4 = 40 pixels.
  SetMinSize(wxSize(-1, kRows * GetCharHeight() + 2 * kMargin));
  SetAccessibleName(*this, "Status");
  SetAccessibleRole(*this, ACCESSIBLE_ROLE::STATUS_BAR);
  Bind(wxEVT_PAINT, &StatusLine::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // A change of height alone leaves the rows as they are.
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

void StatusLine::Rewrap() {
  WrappedWidth = GetClientSize().x;
  const int width = WrappedWidth - 2 * kMargin;
  std::vector<wxString> rows = WrapToWidth(Shown(), width, *this);
  const bool cut = rows.size() > static_cast<std::size_t>(kRows);
  if (cut) {
    rows.resize(kRows);
    rows.back() = Ellipsized(rows.back(), width, *this);
  }
  Wrapped = wxJoin(wxArrayString(rows.size(), rows.data()), '\n', '\0');
  // An empty string takes away the tooltip left by an earlier, longer sentence.
  SetToolTip(cut ? Shown() : wxString());
  SetAccessibleText(*this, Shown().utf8_string());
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
