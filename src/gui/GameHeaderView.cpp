#include "gui/GameHeaderView.hpp"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

namespace tarnel::gui {

namespace {

constexpr int kMargin = 6;

// The words of text in rows no wider than width; a word wider than the row has one of its
// own.
std::vector<wxString> WordRows(wxDC& dc, const wxString& text, int width) {
  std::vector<wxString> rows;
  wxString row;
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    const wxString wider = row.empty() ? word : row + ' ' + word;
    if (!row.empty() && dc.GetTextExtent(wider).GetWidth() > width) {
      rows.push_back(row);
      row = word;
    } else {
      row = wider;
    }
  }
  if (!row.empty()) {
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

GameHeaderView::GameHeaderView(wxWindow* parent) : wxWindow(parent, wxID_ANY) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
  Bind(wxEVT_PAINT, &GameHeaderView::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    if (event.GetSize().GetWidth() != WrappedWidth) {
      Wrap();
    }
    event.Skip();
  });
  wxWindow::Show(false);
}

void GameHeaderView::ShowHeader(const model::notation::GameHeader& header) {
  if (header == Header && WrappedWidth >= 0) {
    return;
  }
  Header = header;
  Wrap();
}

wxArrayString GameHeaderView::Rows() const {
  wxArrayString rows;
  for (const Row& row : Wrapped) {
    rows.push_back(row.Text);
  }
  return rows;
}

void GameHeaderView::Wrap() {
  WrappedWidth = GetClientSize().GetWidth();
  const int width = std::max(WrappedWidth - 2 * kMargin, 40);
  std::string title = Header.Title;
  if (!Header.Result.empty()) {
    title += (title.empty() ? "" : "  ") + Header.Result;
  }
  Wrapped.clear();
  if (title.empty() && Header.Details.empty()) {
    TakeHeight(0);
    return;
  }
  // The toolkit's font is looked up for the first game with a header, not at the start.
  if (!TitleFont.IsOk()) {
    DetailsFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    TitleFont = DetailsFont.Bold();
  }
  wxClientDC dc(this);
  int height = 0;
  for (const auto& [text, bold] : {std::pair(title, true), std::pair(Header.Details, false)}) {
    dc.SetFont(bold ? TitleFont : DetailsFont);
    for (const wxString& row : WordRows(dc, wxString::FromUTF8(text), width)) {
      Wrapped.push_back({row, bold});
      height += dc.GetCharHeight() + 2;
    }
  }
  TakeHeight(height + 2 * kMargin);
}

// Shown that high, hidden for 0.
void GameHeaderView::TakeHeight(int height) {
  const bool shown = height > 0;
  if (shown != IsShown() || GetMinSize().GetHeight() != height) {
    SetMinSize(wxSize(-1, height));
    wxWindow::Show(shown);
    // Not while the parent lays out its windows, as when the width changed.
    CallAfter([this] { GetParent()->Layout(); });
  }
  Refresh();
}

void GameHeaderView::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
  const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  int y = kMargin;
  for (const Row& row : Wrapped) {
    dc.SetFont(row.Bold ? TitleFont : DetailsFont);
    dc.SetTextForeground(row.Bold ? text : grey);
    dc.DrawText(row.Text, kMargin, y);
    y += dc.GetCharHeight() + 2;
  }
  // A line between the header and the moves.
  dc.SetPen(wxPen(grey));
  dc.DrawLine(kMargin, GetClientSize().GetHeight() - 1, GetClientSize().GetWidth() - kMargin,
              GetClientSize().GetHeight() - 1);
}

}  // namespace tarnel::gui
