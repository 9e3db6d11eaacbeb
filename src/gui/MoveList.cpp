#include "gui/MoveList.hpp"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>
#include <iterator>

namespace tarnel::gui {

namespace {

using model::notation::MoveListEntry;

constexpr int kMargin = 6;
constexpr int kGap = 5;       // between two entries of a line
constexpr int kScoreGap = 2;  // between a move and its score
constexpr int kIndent = 14;   // of a variation's rows, for each level it lies deep
// A comment longer than this is shown cut, with an ellipsis: the list is no text reader.
constexpr std::size_t kCommentShown = 2000;

bool SameEntry(const MoveListEntry& a, const MoveListEntry& b) {
  return a.Kind == b.Kind && a.Node == b.Node && a.Depth == b.Depth && a.Text == b.Text &&
         a.Score == b.Score;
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

wxString ShownText(const MoveListEntry& entry, const model::notation::PieceNameSet& names) {
  switch (entry.Kind) {
    case MoveListEntry::COMMENT:
      return ShownComment(entry.Text);
    case MoveListEntry::MOVE:
      return wxString::FromUTF8(model::notation::WithPieceNames(entry.Text, names));
    default:
      return wxString::FromUTF8(entry.Text);
  }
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
  Current = game.Current().ParentState != nullptr ? &game.Current() : nullptr;
  if (generation != Generation) {
    Generation = generation;
    Show(model::notation::MoveListEntries(game.Root()));
    Refresh();
    previous = nullptr;
  }
  ShowMarked(previous);
}

// Only the entries between the first and the last that changed are taken in; the entries
// after them keep their places, moved as a whole.
void MoveList::Show(std::vector<MoveListEntry> entries) {
  std::size_t same = 0;
  while (same < entries.size() && same < Entries.size() &&
         SameEntry(entries[same], Entries[same])) {
    ++same;
  }
  std::size_t kept = 0;
  while (same + kept < entries.size() && same + kept < Entries.size() &&
         SameEntry(entries[entries.size() - 1 - kept], Entries[Entries.size() - 1 - kept])) {
    ++kept;
  }
  const std::size_t changedEnd = entries.size() - kept;
  const std::ptrdiff_t shift =
      static_cast<std::ptrdiff_t>(entries.size()) - static_cast<std::ptrdiff_t>(Entries.size());
  for (std::size_t n = same; n < Entries.size() - kept; ++n) {
    EntryOf.erase(Entries[n].Node);
  }
  // The entries after the change are numbered again only when they moved.
  const std::size_t renumberedEnd = shift != 0 ? entries.size() : changedEnd;
  for (std::size_t n = same; n < renumberedEnd; ++n) {
    if (entries[n].Node != nullptr) {
      EntryOf[entries[n].Node] = n;
    }
  }
  Entries = std::move(entries);
  if (LaidOutWidth == std::max(GetClientSize().GetWidth(), 60) && !Entries.empty()) {
    LayOutFrom(same, changedEnd, shift);
  } else {
    LaidOutWidth = -1;
    LayOut();
  }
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
  ScoreFont = VariationFont.Smaller();
}

void MoveList::ShowPieceNames(model::notation::PIECE_NAMES names) {
  PieceNames = model::notation::NamesOf(names);
  LaidOutWidth = -1;
  LayOut();
  Refresh();
}

void MoveList::ShowScores(bool shown) {
  if (shown == ScoresShown) {
    return;
  }
  ScoresShown = shown;
  LaidOutWidth = -1;
  LayOut();
  Refresh();
}

// The texts of a long game repeat themselves, and a change early in it lays out every entry
// after it again: each text is measured once in each font.
int MoveList::WidthOf(wxDC& dc, const wxString& text, const MoveListEntry& entry) {
  return WidthIn(dc, text, entry.Kind == MoveListEntry::COMMENT ? 0 : (entry.Depth == 0 ? 1 : 2));
}

int MoveList::WidthIn(wxDC& dc, const wxString& text, std::size_t font) {
  auto& widths = Widths[font];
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
  LayOutFrom(0, Entries.size(), 0);
}

// Entries fill rows from the left, each row of a variation indented by its depth; a
// variation starts on a row of its own, and the line it left goes on on a new row after it. What
// comes before first stays where it was. The entries after changedEnd are the ones laid out before,
// shift places further: once one of them starts where it started before, on some row, it and all
// after it are laid out as before, that many rows lower or higher.
void MoveList::LayOutFrom(std::size_t first, std::size_t changedEnd, std::ptrdiff_t shift) {
  LoadFonts();
  if (first == 0) {  // the texts of a game shown before are dropped
    for (auto& widths : Widths) {
      widths.clear();
    }
  }
  wxClientDC dc(this);
  dc.SetFont(MainFont);
  LineHeight = dc.GetCharHeight() + 4;
  first = std::min(first, FirstPiece.size());
  OldLayout old;
  old.First = first;
  old.Pen = Pen;
  const std::size_t firstPiece = first == FirstPiece.size() ? Pieces.size() : FirstPiece[first];
  old.Pieces.assign(std::make_move_iterator(Pieces.begin() + firstPiece),
                    std::make_move_iterator(Pieces.end()));
  old.FirstPiece.assign(FirstPiece.begin() + first, FirstPiece.end());
  old.PenBefore.assign(PenBefore.begin() + first, PenBefore.end());
  Pieces.resize(firstPiece);
  Pen = !old.PenBefore.empty() ? old.PenBefore.front()
                               : (first == 0 ? wxPoint(kMargin, kMargin) : Pen);
  FirstPiece.resize(first);
  PenBefore.resize(first);
  std::size_t n = first;
  for (; n < Entries.size(); ++n) {
    if (n > changedEnd && Resumes(old, n - shift)) {
      break;
    }
    PlaceEntry(n, dc);
  }
  Measured = n - first;
  SetScrollRate(0, LineHeight);
  SetVirtualSize(LaidOutWidth, Pen.y + LineHeight + kMargin);
}

bool MoveList::Resumes(OldLayout& old, std::size_t oldEntry) {
  const std::size_t at = oldEntry - old.First;
  if (at >= old.PenBefore.size() || old.PenBefore[at].x != Pen.x) {
    return false;
  }
  const int rows = Pen.y - old.PenBefore[at].y;
  const std::size_t oldPiece = old.FirstPiece[at] - old.FirstPiece.front();
  const std::ptrdiff_t entryShift =
      static_cast<std::ptrdiff_t>(FirstPiece.size()) - static_cast<std::ptrdiff_t>(oldEntry);
  const std::ptrdiff_t pieceShift =
      static_cast<std::ptrdiff_t>(Pieces.size()) - static_cast<std::ptrdiff_t>(old.FirstPiece[at]);
  for (std::size_t k = at; k < old.PenBefore.size(); ++k) {
    FirstPiece.push_back(old.FirstPiece[k] + pieceShift);
    PenBefore.push_back(old.PenBefore[k] + wxPoint(0, rows));
  }
  for (auto piece = old.Pieces.begin() + oldPiece; piece != old.Pieces.end(); ++piece) {
    piece->Entry += entryShift;
    piece->Place.y += rows;
    Pieces.push_back(std::move(*piece));
  }
  Pen = old.Pen + wxPoint(0, rows);
  return true;
}

int MoveList::IndentOf(const MoveListEntry& entry) const {
  return kMargin + std::min(entry.Depth * kIndent, LaidOutWidth / 3);
}

void MoveList::PlaceEntry(std::size_t n, wxDC& dc) {
  const MoveListEntry& entry = Entries[n];
  PenBefore.push_back(Pen);
  FirstPiece.push_back(Pieces.size());
  RowStart = IndentOf(entry);
  const bool opensVariation = entry.Kind == MoveListEntry::OPEN;
  // A bracket that closes a variation ending with its own stays on its row.
  const bool resumesLine = n > 0 && Entries[n - 1].Kind == MoveListEntry::CLOSE &&
                           entry.Kind != MoveListEntry::OPEN && entry.Kind != MoveListEntry::CLOSE;
  if ((opensVariation || resumesLine) && !Pieces.empty()) {
    Pen = wxPoint(RowStart, Pen.y + LineHeight);
  }
  dc.SetFont(FontOf(entry));
  if (entry.Kind == MoveListEntry::COMMENT) {
    PlaceComment(n, dc, LaidOutWidth);
    return;
  }
  const wxString text = ShownText(entry, PieceNames);
  const bool sticks =
      entry.Kind == MoveListEntry::CLOSE || (n > 0 && Entries[n - 1].Kind == MoveListEntry::OPEN);
  const int textWidth = WidthOf(dc, text, entry);
  if (!ScoresShown || entry.Score.empty()) {
    Pieces.push_back({n, text, PlaceText(textWidth, sticks ? 0 : kGap)});
    return;
  }
  const wxString score = wxString::FromUTF8(entry.Score);
  dc.SetFont(ScoreFont);
  const int scoreWidth = WidthIn(dc, score, kScoreWidths);
  // The move keeps its score on its own row.
  Pieces.push_back({n, text, PlaceText(textWidth, sticks ? 0 : kGap, kScoreGap + scoreWidth)});
  Pieces.push_back({n, score, PlaceText(scoreWidth, kScoreGap), true});
}

wxRect MoveList::PlaceText(int width, int gap, int followedBy) {
  gap = Pen.x == RowStart ? 0 : gap;
  if (Pen.x + gap + width + followedBy > LaidOutWidth - kMargin && Pen.x > RowStart) {
    Pen = wxPoint(RowStart, Pen.y + LineHeight);
  } else {
    Pen.x += gap;
  }
  const wxRect place(Pen, wxSize(width, LineHeight));
  Pen.x += width;
  return place;
}

// A comment's words fill the rest of the row and the rows below, at the indent of its line,
// each row one piece; a line break of the comment starts a row.
void MoveList::PlaceComment(std::size_t entry, wxDC& dc, int width) {
  const int space = WidthOf(dc, " ", Entries[entry]);
  wxString row;
  int rowStart = Pen.x == RowStart ? RowStart : Pen.x + kGap;
  int rowWidth = 0;
  const auto endRow = [&] {
    if (!row.empty()) {
      Pieces.push_back({entry, row, wxRect(rowStart, Pen.y, rowWidth, LineHeight)});
      Pen.x = rowStart + rowWidth;
    }
  };
  wxString text = ShownText(Entries[entry], PieceNames);
  text.Replace("\n", " \n ");
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    if (word == "\n") {  // a comment's own line break
      endRow();
      Pen = wxPoint(RowStart, Pen.y + LineHeight);
      rowStart = RowStart;
      row.clear();
      rowWidth = 0;
      continue;
    }
    const int wordWidth = WidthOf(dc, word, Entries[entry]);
    const int wider = row.empty() ? wordWidth : rowWidth + space + wordWidth;
    if (rowStart + wider > width - kMargin && (!row.empty() || rowStart > RowStart)) {
      endRow();
      Pen = wxPoint(RowStart, Pen.y + LineHeight);
      rowStart = RowStart;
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

int MoveList::RowStartOf(const model::GameState& node) const {
  const auto found = EntryOf.find(&node);
  if (found == EntryOf.end() || found->second >= FirstPiece.size()) {
    return -1;
  }
  std::size_t first = FirstPiece[found->second];
  while (first > 0 && Pieces[first - 1].Place.GetY() == Pieces[first].Place.GetY()) {
    --first;
  }
  return OnScreen(Pieces[first].Place).GetX();
}

wxRect MoveList::ScorePlaceOf(const model::GameState& node) const {
  const auto found = EntryOf.find(&node);
  if (found == EntryOf.end() || found->second >= FirstPiece.size()) {
    return wxRect();
  }
  const std::size_t score = FirstPiece[found->second] + 1;
  const bool drawn = score < Pieces.size() && Pieces[score].IsScore;
  return drawn ? OnScreen(Pieces[score].Place) : wxRect();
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
    if (piece.IsScore) {
      dc.SetFont(ScoreFont);
      dc.SetTextForeground(grey);
      const int below = LineHeight - 2 - dc.GetCharHeight();  // on the move's baseline
      dc.DrawText(piece.Text, place.GetPosition() + wxPoint(0, std::max(2, below)));
      continue;
    }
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
