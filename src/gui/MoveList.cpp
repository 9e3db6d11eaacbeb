/*
 * Shows a game's moves, variations and comments as flowing text, marks the current move and turns
 * clicks into game nodes. Follow takes the game in: when the generation number changed it rebuilds
 * Entries and lays them out into Pieces, one rectangle of text each, then ShowMarked scrolls to
 * the current move. Painting and hit-testing only read Pieces, whose places are in unscrolled
 * coordinates. FirstPiece and PenBefore run parallel to the laid-out entries and let LayOutFrom
 * resume in the middle, so the three must change together.
 */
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
// A comment longer than this is shown cut, with an ellipsis: the list is no text reader.
constexpr std::size_t kCommentShown = 2000;

// Compares what placing, painting and hit-testing read from an entry, so that one found equal can
// keep its pieces.
bool SameEntry(const MoveListEntry& a, const MoveListEntry& b) {
  return a.Kind == b.Kind && a.Node == b.Node && a.Depth == b.Depth && a.Text == b.Text;
}

// The first kCommentShown characters of a comment, counted on its UTF-8 bytes: the rest,
// which may run to megabytes, is never decoded.
wxString ShownComment(const std::string& text) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size(); ++end) {
    // UTF-8 continuation bytes have the top bits 10 and are not counted: in C3 A9, one character,
    // only C3 counts. The loop stops on the first byte of character 2001, so the cut never splits
    // a character, and a text of exactly 2000 characters gets no ellipsis.
    const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    if (startsCharacter && characters++ == kCommentShown) {
      break;
    }
  }
  const wxString shown = wxString::FromUTF8(text.data(), end);
  return end < text.size() ? shown + wxString::FromUTF8("\u2026") : shown;
}

wxString ShownText(const MoveListEntry& entry) {
  return entry.Kind == MoveListEntry::COMMENT ? ShownComment(entry.Text)
                                              : wxString::FromUTF8(entry.Text);
}

}  // namespace

MoveList::MoveList(wxWindow* parent, Chooser choose, std::function<void()> follow)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxSize(220, -1),
                       wxVSCROLL | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS),
      Choose(std::move(choose)),
      FollowGame(std::move(follow)) {
  // wxAutoBufferedPaintDC in OnPaint needs this style; OnPaint clears the background itself.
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
  // The root has no move to mark, so Current is null there and ShowMarked scrolls nowhere.
  Current = game.Current().ParentState != nullptr ? &game.Current() : nullptr;
  if (generation != Generation) {
    Generation = generation;
    std::vector<MoveListEntry> entries = model::notation::MoveListEntries(game.Root());
    // Counts the leading entries that did not change. If a move is added after 30 equal entries,
    // same is 30 and only the entries from index 30 on are placed again.
    std::size_t same = 0;
    while (same < entries.size() && same < Entries.size() &&
           SameEntry(entries[same], Entries[same])) {
      ++same;
    }
    Entries = std::move(entries);
    // Rebuilt from nothing, so that nodes no longer listed do not stay behind as keys.
    EntryOf.clear();
    for (std::size_t n = 0; n < Entries.size(); ++n) {
      if (Entries[n].Node != nullptr) {
        EntryOf[Entries[n].Node] = n;
      }
    }
    // The old places hold only for the width they were made for. The floor of 60 must match the
    // one in LayOut, or a narrower window would be laid out in full on each change.
    if (LaidOutWidth == std::max(GetClientSize().GetWidth(), 60) && !Entries.empty()) {
      LayOutFrom(same);
    } else {
      // No real width is -1, so LayOut cannot return early although the width may be the same.
      LaidOutWidth = -1;
      LayOut();
    }
    Refresh();
    // Refresh already repaints the whole list, so the old mark needs no repaint of its own.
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

// The texts of a long game repeat themselves, and a change early in it lays out every entry
// after it again: each text is measured once in each font.
int MoveList::WidthOf(wxDC& dc, const wxString& text, const MoveListEntry& entry) {
  // One cache per font, chosen by the same tests as in FontOf; the two must agree. The caller must
  // already have set that font on dc, since a text not yet known is measured with whatever font is
  // set.
  auto& widths = Widths[entry.Kind == MoveListEntry::COMMENT ? 0 : (entry.Depth == 0 ? 1 : 2)];
  const auto known = widths.find(text);
  if (known != widths.end()) {
    return known->second;
  }
  const int width = dc.GetTextExtent(text).GetWidth();
  widths.emplace(text, width);
  return width;
}

const wxFont& MoveList::FontOf(const MoveListEntry& entry) const {
  if (entry.Kind == MoveListEntry::COMMENT) {
    return CommentFont;
  }
  return entry.Depth == 0 ? MainFont : VariationFont;
}

void MoveList::LayOut() {
  const int width = std::max(GetClientSize().GetWidth(), 60);
  if (width == LaidOutWidth) {
    return;
  }
  LaidOutWidth = width;
  if (Entries.empty()) {  // its fonts are first loaded for a move to list, not at the start
    Pieces.clear();
    FirstPiece.clear();
    PenBefore.clear();
    Measured = 0;
    SetVirtualSize(width, 2 * kMargin);
    return;
  }
  LayOutFrom(0);
}

// Entries fill lines from the left; a variation starts on a line of its own, and the main
// line goes on on a new line after it. What comes before first stays where it was.
void MoveList::LayOutFrom(std::size_t first) {
  LoadFonts();
  if (first == 0) {  // the texts of a game shown before are dropped
    for (auto& widths : Widths) {
      widths.clear();
    }
  }
  // Callers set LaidOutWidth before coming here.
  const int width = LaidOutWidth;
  wxClientDC dc(this);
  dc.SetFont(MainFont);
  // The 4 extra pixels leave 2 above the text, where OnPaint starts drawing, and 2 below.
  LineHeight = dc.GetCharHeight() + 4;
  // Winds the layout back to entry first: its pieces and all later ones go, and the pen returns to
  // where it stood before that entry. When first equals the number of entries laid out, nothing is
  // dropped and the pen goes on from where the last one ended.
  first = std::min(first, FirstPiece.size());
  Pieces.resize(first == FirstPiece.size() ? Pieces.size() : FirstPiece[first]);
  Pen =
      first < PenBefore.size() ? PenBefore[first] : (first == 0 ? wxPoint(kMargin, kMargin) : Pen);
  FirstPiece.resize(first);
  PenBefore.resize(first);
  Measured = Entries.size() - first;
  const auto newLine = [this] {
    if (Pen.x > kMargin) {
      Pen = wxPoint(kMargin, Pen.y + LineHeight);
    }
  };
  for (std::size_t n = first; n < Entries.size(); ++n) {
    const MoveListEntry& entry = Entries[n];
    PenBefore.push_back(Pen);
    FirstPiece.push_back(Pieces.size());
    // Only variations directly off the main line get their own line; deeper ones run on inside it.
    // Between two such variations in a row, the opening entry makes the break.
    const bool leavesMainLine = entry.Kind == MoveListEntry::OPEN && entry.Depth == 1;
    const bool backToMainLine = n > 0 && Entries[n - 1].Kind == MoveListEntry::CLOSE &&
                                Entries[n - 1].Depth == 1 && entry.Kind != MoveListEntry::OPEN;
    if (leavesMainLine || backToMainLine) {
      newLine();
    }
    dc.SetFont(FontOf(entry));
    if (entry.Kind == MoveListEntry::COMMENT) {
      PlaceComment(n, dc, width);
      continue;
    }
    const wxString text = ShownText(entry);
    const int textWidth = WidthOf(dc, text, entry);
    // No gap before a closing entry or after an opening one, so they touch what they enclose.
    const bool sticks =
        entry.Kind == MoveListEntry::CLOSE || (n > 0 && Entries[n - 1].Kind == MoveListEntry::OPEN);
    const int gap = sticks || Pen.x == kMargin ? 0 : kGap;
    // At width 220 the right limit is 214. With the pen at 180 and a gap of 5, a text 29 wide ends
    // at 214 and fits, while one 30 wide moves to the next line. A text too wide for any line
    // stays at the margin, as a break there would gain nothing.
    if (Pen.x + gap + textWidth > width - kMargin && Pen.x > kMargin) {
      newLine();
    } else {
      Pen.x += gap;
    }
    Pieces.push_back({n, text, wxRect(Pen, wxSize(textWidth, LineHeight))});
    Pen.x += textWidth;
  }
  // One scroll unit is one line; ShowMarked relies on this when it converts between units and
  // pixels.
  SetScrollRate(0, LineHeight);
  SetVirtualSize(width, Pen.y + LineHeight + kMargin);
}

// A comment's words fill the rest of the row and the rows below, each row one piece.
void MoveList::PlaceComment(std::size_t entry, wxDC& dc, int width) {
  const int space = WidthOf(dc, " ", Entries[entry]);
  wxString row;
  int rowStart = Pen.x == kMargin ? kMargin : Pen.x + kGap;
  int rowWidth = 0;
  // Leaves the pen behind the row, where the next entry goes on. An empty row adds no piece.
  const auto endRow = [&] {
    if (!row.empty()) {
      Pieces.push_back({entry, row, wxRect(rowStart, Pen.y, rowWidth, LineHeight)});
      Pen.x = rowStart + rowWidth;
    }
  };
  // The '\0' turns off wxSplit's escape character, which would otherwise be the backslash, so
  // backslashes in a comment are kept.
  for (const wxString& word : wxSplit(ShownText(Entries[entry]), ' ', '\0')) {
    const int wordWidth = WidthOf(dc, word, Entries[entry]);
    const int wider = row.empty() ? wordWidth : rowWidth + space + wordWidth;
    // The first word too may move to a fresh row if it does not fit behind the previous entry. At
    // the margin it stays, however wide.
    if (rowStart + wider > width - kMargin && (!row.empty() || rowStart > kMargin)) {
      endRow();
      Pen = wxPoint(kMargin, Pen.y + LineHeight);
      rowStart = kMargin;
      row = word;
      rowWidth = wordWidth;
    } else {
      row = row.empty() ? word : row + ' ' + word;
      rowWidth = wider;
    }
  }
  endRow();
}

int MoveList::Rows() const {
  return Pieces.empty() ? 0 : (Pieces.back().Place.GetY() - kMargin) / LineHeight + 1;
}

wxRect MoveList::OnScreen(const wxRect& logical) const {
  return wxRect(CalcScrolledPosition(logical.GetPosition()), logical.GetSize());
}

// An empty rectangle means that the node is not in the list.
wxRect MoveList::PlaceOf(const model::GameState& node) const {
  const auto found = EntryOf.find(&node);
  if (found == EntryOf.end() || found->second >= FirstPiece.size()) {
    return wxRect();
  }
  return OnScreen(Pieces[FirstPiece[found->second]].Place);
}

void MoveList::ShowMarked(const model::GameState* previous) {
  if (previous != nullptr && previous != Current) {
    const wxRect before = PlaceOf(*previous);
    if (!before.IsEmpty()) {
      // Widened by 2 on both sides like the highlight in OnPaint, or its edges would stay on
      // screen.
      RefreshRect(wxRect(before).Inflate(2, 0));
    }
  }
  if (Current == nullptr || PlaceOf(*Current).IsEmpty()) {
    return;
  }
  const wxRect place = Pieces[FirstPiece[EntryOf.at(Current)]].Place;
  RefreshRect(OnScreen(place).Inflate(2, 0));
  int viewX = 0;
  int viewY = 0;
  GetViewStart(&viewX, &viewY);
  const int top = viewY * LineHeight;
  const int height = GetClientSize().GetHeight();
  if (place.GetTop() < top || place.GetBottom() > top + height) {
    // Puts the move a third of the way down, so that moves before it show too. With its top at
    // 900, a height of 300 and lines of 20, the list scrolls to line (900 - 100) / 20 = 40, and
    // the move appears 100 pixels down.
    const int line = std::max(0, place.GetTop() - height / 3) / std::max(LineHeight, 1);
    Scroll(0, line);
  }
}

void MoveList::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  // Shifts the origin by the scroll position, so pieces are drawn at their stored places; visible
  // is converted to the same coordinates.
  DoPrepareDC(dc);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  const wxRect visible(CalcUnscrolledPosition(wxPoint(0, 0)), GetClientSize());
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
  const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  const wxColour marked = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  const wxColour markedText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  for (const Piece& piece : Pieces) {
    const wxRect& place = piece.Place;
    if (!place.Intersects(visible)) {
      continue;
    }
    const MoveListEntry& entry = Entries[piece.Entry];
    const bool isCurrent = entry.Node != nullptr && entry.Node == Current;
    if (isCurrent) {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(marked));
      dc.DrawRectangle(wxRect(place).Inflate(2, 0));
    }
    dc.SetFont(FontOf(entry));
    dc.SetTextForeground(isCurrent ? markedText
                                   : (entry.Kind == MoveListEntry::COMMENT ? grey : text));
    dc.DrawText(piece.Text, place.GetPosition() + wxPoint(0, 2));
  }
}

void MoveList::OnSize(wxSizeEvent& event) {
  // Returns at once if only the height changed.
  LayOut();
  event.Skip();
}

const model::GameState* MoveList::NodeAt(wxPoint at) {
  // Runs before the search, so a new layout it causes is already in Pieces when the click is
  // matched.
  FollowGame();
  const wxPoint logical = CalcUnscrolledPosition(at);
  for (const Piece& piece : Pieces) {
    const MoveListEntry& entry = Entries[piece.Entry];
    if (entry.Node != nullptr && piece.Place.Contains(logical)) {
      return entry.Node;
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
    // The node is null when the click hits no move, and the menu is asked for all the same.
    AskMenu(NodeAt(event.GetPosition()), event.GetPosition());
  }
}

}  // namespace tarnel::gui
