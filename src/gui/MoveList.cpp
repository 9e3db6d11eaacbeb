#include "gui/MoveList.hpp"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

namespace tarnel::gui {

namespace {

using model::notation::MoveListEntry;

constexpr int kMargin = 6;
constexpr int kGap = 5;  // between two entries of a line

}  // namespace

MoveList::MoveList(wxWindow* parent, Chooser choose)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxSize(220, -1),
                       wxVSCROLL | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS),
      Choose(std::move(choose)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
  ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
  Bind(wxEVT_PAINT, &MoveList::OnPaint, this);
  Bind(wxEVT_SIZE, &MoveList::OnSize, this);
  Bind(wxEVT_LEFT_DOWN, &MoveList::OnLeftDown, this);
  Bind(wxEVT_RIGHT_DOWN, &MoveList::OnRightDown, this);
}

void MoveList::Follow(const model::Game& game, int generation) {
  const model::GameState* previous = Current;
  Current = game.Current().ParentState != nullptr ? &game.Current() : nullptr;
  if (generation != Generation) {
    Generation = generation;
    Entries = model::notation::MoveListEntries(game.Root());
    EntryOf.clear();
    for (std::size_t n = 0; n < Entries.size(); ++n) {
      if (Entries[n].Node != nullptr) {
        EntryOf[Entries[n].Node] = n;
      }
    }
    LaidOutWidth = -1;
    LayOut();
    Refresh();
    previous = nullptr;
  }
  ShowMarked(previous);
}

std::string MoveList::Text() const { return model::notation::MoveListText(Entries); }

// The toolkit's font is looked up when the first move is listed: the lookup costs the start
// a few milliseconds, and an empty list needs no font.
void MoveList::LoadFonts() {
  if (MainFont.IsOk()) {
    return;
  }
  VariationFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  MainFont = VariationFont.Bold();
  CommentFont = VariationFont.Italic();
}

const wxFont& MoveList::FontOf(const MoveListEntry& entry) const {
  if (entry.Kind == MoveListEntry::COMMENT) {
    return CommentFont;
  }
  return entry.Depth == 0 ? MainFont : VariationFont;
}

// Entries fill lines from the left; a variation starts on a line of its own, and the main
// line goes on on a new line after it.
void MoveList::LayOut() {
  const int width = std::max(GetClientSize().GetWidth(), 60);
  if (width == LaidOutWidth) {
    return;
  }
  LaidOutWidth = width;
  if (Entries.empty()) {  // its fonts are first loaded for a move to list, not at the start
    SetVirtualSize(width, 2 * kMargin);
    return;
  }
  LoadFonts();
  wxClientDC dc(this);
  dc.SetFont(MainFont);
  LineHeight = dc.GetCharHeight() + 4;
  Places.assign(Entries.size(), wxRect());
  int x = kMargin;
  int y = kMargin;
  const auto newLine = [&] {
    if (x > kMargin) {
      x = kMargin;
      y += LineHeight;
    }
  };
  for (std::size_t n = 0; n < Entries.size(); ++n) {
    const MoveListEntry& entry = Entries[n];
    const bool leavesMainLine = entry.Kind == MoveListEntry::OPEN && entry.Depth == 1;
    const bool backToMainLine = n > 0 && Entries[n - 1].Kind == MoveListEntry::CLOSE &&
                                Entries[n - 1].Depth == 1 && entry.Kind != MoveListEntry::OPEN;
    if (leavesMainLine || backToMainLine) {
      newLine();
    }
    dc.SetFont(FontOf(entry));
    const wxSize size = dc.GetTextExtent(wxString::FromUTF8(entry.Text));
    const bool sticks =
        entry.Kind == MoveListEntry::CLOSE || (n > 0 && Entries[n - 1].Kind == MoveListEntry::OPEN);
    const int gap = sticks || x == kMargin ? 0 : kGap;
    if (x + gap + size.GetWidth() > width - kMargin && x > kMargin) {
      newLine();
    } else {
      x += gap;
    }
    Places[n] = wxRect(x, y, size.GetWidth(), LineHeight);
    x += size.GetWidth();
  }
  SetScrollRate(0, LineHeight);
  SetVirtualSize(width, y + LineHeight + kMargin);
}

wxRect MoveList::OnScreen(const wxRect& logical) const {
  return wxRect(CalcScrolledPosition(logical.GetPosition()), logical.GetSize());
}

wxRect MoveList::PlaceOf(const model::GameState& node) const {
  const auto found = EntryOf.find(&node);
  return found == EntryOf.end() ? wxRect() : OnScreen(Places[found->second]);
}

void MoveList::ShowMarked(const model::GameState* previous) {
  if (previous != nullptr && previous != Current) {
    const auto found = EntryOf.find(previous);
    if (found != EntryOf.end()) {
      RefreshRect(OnScreen(Places[found->second]).Inflate(2, 0));
    }
  }
  if (Current == nullptr) {
    return;
  }
  const auto found = EntryOf.find(Current);
  if (found == EntryOf.end()) {
    return;
  }
  const wxRect place = Places[found->second];
  RefreshRect(OnScreen(place).Inflate(2, 0));
  int viewX = 0;
  int viewY = 0;
  GetViewStart(&viewX, &viewY);
  const int top = viewY * LineHeight;
  const int height = GetClientSize().GetHeight();
  if (place.GetTop() < top || place.GetBottom() > top + height) {
    const int line = std::max(0, place.GetTop() - height / 3) / std::max(LineHeight, 1);
    Scroll(0, line);
  }
}

void MoveList::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  DoPrepareDC(dc);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  const wxRect visible(CalcUnscrolledPosition(wxPoint(0, 0)), GetClientSize());
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
  const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  const wxColour marked = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  const wxColour markedText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  for (std::size_t n = 0; n < Entries.size() && n < Places.size(); ++n) {
    const wxRect& place = Places[n];
    if (!place.Intersects(visible)) {
      continue;
    }
    const MoveListEntry& entry = Entries[n];
    const bool isCurrent = entry.Node != nullptr && entry.Node == Current;
    if (isCurrent) {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(marked));
      dc.DrawRectangle(wxRect(place).Inflate(2, 0));
    }
    dc.SetFont(FontOf(entry));
    dc.SetTextForeground(isCurrent ? markedText
                                   : (entry.Kind == MoveListEntry::COMMENT ? grey : text));
    dc.DrawText(wxString::FromUTF8(entry.Text), place.GetPosition() + wxPoint(0, 2));
  }
}

void MoveList::OnSize(wxSizeEvent& event) {
  LayOut();
  event.Skip();
}

const model::GameState* MoveList::NodeAt(wxPoint at) const {
  const wxPoint logical = CalcUnscrolledPosition(at);
  for (std::size_t n = 0; n < Entries.size() && n < Places.size(); ++n) {
    if (Entries[n].Node != nullptr && Places[n].Contains(logical)) {
      return Entries[n].Node;
    }
  }
  return nullptr;
}

void MoveList::OnLeftDown(wxMouseEvent& event) {
  if (const model::GameState* node = NodeAt(event.GetPosition())) {
    Choose(*node);
  }
}

void MoveList::OnRightDown(wxMouseEvent& event) {
  if (AskMenu) {
    AskMenu(NodeAt(event.GetPosition()), event.GetPosition());
  }
}

}  // namespace tarnel::gui
