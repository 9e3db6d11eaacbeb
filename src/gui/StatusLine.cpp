#include "gui/StatusLine.hpp"

#include <wx/dc.h>
#include <wx/frame.h>

namespace tarnel::gui {

namespace {

// Room around the text, on each side.
constexpr int kMargin = 4;

// The words of the text in lines no wider than `width` pixels (a longer word stands alone).
wxString WrapToWidth(const wxString& text, int width, const wxWindow& window) {
  wxString wrapped;
  wxString line;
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

}  // namespace

StatusLine::StatusLine(wxWindow* parent)
    : wxStatusBar(parent, wxID_ANY, wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP) {
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    Rewrap();
    event.Skip();
  });
}

void StatusLine::ShowText(const std::string& text) {
  Text = wxString::FromUTF8(text);
  Rewrap();
}

void StatusLine::Rewrap() {
  const wxString wrapped = WrapToWidth(Text, GetSize().x - 4 * kMargin, *this);
  const int lines = static_cast<int>(wrapped.Freq('\n')) + 1;
  const int height = lines * GetTextExtent("Ag").y + 2 * kMargin;
  if (Height != height) {
    Height = height;
    SetMinHeight(height);
    // A frame not shown yet lays itself out when it is.
    auto* frame = wxDynamicCast(GetParent(), wxFrame);
    if (frame != nullptr && frame->IsShown()) {
      frame->SendSizeEvent();
    }
  }
  if (GetStatusText() != wrapped) {
    SetStatusText(wrapped);
  }
}

void StatusLine::DrawFieldText(wxDC& dc, const wxRect& rect, int field, int) {
  dc.DrawText(GetStatusText(field), rect.x + kMargin, rect.y + kMargin / 2);
}

void ShowInStatusBar(wxWindow* window, const std::string& text) {
  auto* frame = wxDynamicCast(window, wxFrame);
  wxStatusBar* bar = frame == nullptr ? nullptr : frame->GetStatusBar();
  if (auto* line = dynamic_cast<StatusLine*>(bar)) {
    line->ShowText(text);
  } else if (bar != nullptr) {
    bar->SetStatusText(wxString::FromUTF8(text));
  }
}

}  // namespace tarnel::gui
