/*
 * Paints the board with its palette and turns mouse events into edits of a PositionSetup held by
 * reference. A press starts a drag or an erasing stroke, motion carries it on, and the release
 * decides whether a piece is put, moved or removed. The position keeps a dragged piece until the
 * release; until then only the painting leaves it out. Edits end in Change, which repaints and
 * tells the follower. Painting and hit testing share the same cell geometry, so a change to one
 * must be made to the other.
 */
#include "gui/setup/SetupBoard.hpp"

#include <wx/dcbuffer.h>

namespace tarnel::gui {

namespace {

// The palette's order: a row of white pieces, then a row of black ones and the eraser.
constexpr char kPalette[] = "KQRBNPkqrbnpx";
constexpr int kPaletteColumns = 6;
constexpr int kPaletteGap = 12;  // between the board and the palette

const wxColour kLight(240, 217, 181);
const wxColour kDark(181, 136, 99);
const wxColour kChosenFrame(20, 85, 30);
constexpr int kCoordinateHeight = 11;  // pixels

}  // namespace

// Setup is kept as a reference, so the position must outlive the panel.
SetupBoard::SetupBoard(wxWindow* parent, model::PositionSetup& setup,
                       const std::string& piecesSheet)
    : wxPanel(parent, wxID_ANY), Setup(setup) {
  if (!piecesSheet.empty()) {
    Pieces.LoadPiecesSkin(piecesSheet);
  }
  Pieces.ResizePieces(kCell);
  const int width = 2 * kMargin + 8 * kCell;
  // Three palette rows: thirteen letters in six columns leave the eraser alone in the third. The
  // panel is 400 by 556 pixels.
  const int height = 2 * kMargin + 8 * kCell + kPaletteGap + 3 * kCell;
  SetMinSize(wxSize(width, height));
  // wxAutoBufferedPaintDC needs this style; OnPaint clears the background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &SetupBoard::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &SetupBoard::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &SetupBoard::OnLeftUp, this);
  Bind(wxEVT_RIGHT_DOWN, &SetupBoard::OnRightDown, this);
  Bind(wxEVT_MOTION, &SetupBoard::OnMotion, this);
  // wxWidgets requires a window that captures the mouse to handle losing it. No release will
  // follow, so the drag is dropped here; its piece is still on its square, as Setup was not
  // touched.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    Dragged = boost::none;
    Erasing = false;
    Refresh();
  });
}

void SetupBoard::Flip() {
  Flipped = !Flipped;
  Refresh();
}

// Row 0 is rank 8. The square (7, 4), e1, is drawn at (200, 344), and on the flipped board, in row
// 0 and column 3, at (152, 8).
wxPoint SetupBoard::CellOrigin(model::Coord square) const {
  const int row = Flipped ? 7 - square.i : square.i;
  const int column = Flipped ? 7 - square.j : square.j;
  return wxPoint(kMargin + column * kCell, kMargin + row * kCell);
}

wxPoint SetupBoard::PaletteOrigin(int index) const {
  const int top = kMargin + 8 * kCell + kPaletteGap;
  return wxPoint(kMargin + (index % kPaletteColumns) * kCell,
                 top + (index / kPaletteColumns) * kCell);
}

boost::optional<model::Coord> SetupBoard::SquareAt(wxPoint point) const {
  const int column = (point.x - kMargin) / kCell;
  const int row = (point.y - kMargin) / kCell;
  // The margin is tested on the point itself because the division rounds towards zero: x = 5 gives
  // (5 - 8) / 48 = 0, which would pass for the first column.
  if (point.x < kMargin || point.y < kMargin || column > 7 || row > 7) {
    return boost::none;
  }
  return Flipped ? model::Coord(7 - row, 7 - column) : model::Coord(row, column);
}

boost::optional<char> SetupBoard::PaletteAt(wxPoint point) const {
  for (int n = 0; kPalette[n] != '\0'; ++n) {
    if (wxRect(PaletteOrigin(n), wxSize(kCell, kCell)).Contains(point)) {
      return kPalette[n];
    }
  }
  return boost::none;
}

void SetupBoard::DrawPiece(wxDC& dc, char letter, wxPoint topLeft) {
  if (const wxBitmap* image = Pieces.Get(letter)) {
    dc.DrawBitmap(*image, topLeft.x + (kCell - image->GetWidth()) / 2,
                  topLeft.y + (kCell - image->GetHeight()) / 2, true);
  }
}

void SetupBoard::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  dc.SetPen(*wxTRANSPARENT_PEN);
  for (short i = 0; i < 8; ++i) {
    for (short j = 0; j < 8; ++j) {
      const model::Coord square(i, j);
      const wxPoint origin = CellOrigin(square);
      dc.SetBrush(wxBrush(square.IsLight() ? kLight : kDark));
      dc.DrawRectangle(origin, wxSize(kCell, kCell));
      const auto piece = Setup.PieceAt(square);
      // A drag from the palette has no DraggedFrom, so it hides no square's piece.
      if (piece && !(Dragged && DraggedFrom == square)) {
        DrawPiece(dc, *piece, origin);
      }
    }
  }
  DrawCoordinates(dc);
  for (int n = 0; kPalette[n] != '\0'; ++n) {
    const wxPoint origin = PaletteOrigin(n);
    if (kPalette[n] == kEraser) {
      dc.SetPen(wxPen(GetForegroundColour(), 3));
      dc.DrawLine(origin + wxPoint(12, 12), origin + wxPoint(kCell - 12, kCell - 12));
      dc.DrawLine(origin + wxPoint(kCell - 12, 12), origin + wxPoint(12, kCell - 12));
      dc.SetPen(*wxTRANSPARENT_PEN);
    } else {
      DrawPiece(dc, kPalette[n], origin);
    }
    if (Chosen == kPalette[n]) {
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.SetPen(wxPen(kChosenFrame, 2));
      dc.DrawRectangle(origin, wxSize(kCell, kCell));
      dc.SetPen(*wxTRANSPARENT_PEN);
    }
  }
  // Drawn last, so that the piece in hand passes over the squares and the palette.
  if (Dragged) {
    DrawPiece(dc, *Dragged, Mouse - wxPoint(kCell / 2, kCell / 2));
  }
}

// The file letters along the bottom row's lower edge, the rank numbers along the left
// column's upper edge, each in the colour of the other kind of square.
void SetupBoard::DrawCoordinates(wxDC& dc) {
  wxFont font = GetFont();
  font.SetPixelSize(wxSize(0, kCoordinateHeight));
  font.MakeBold();
  dc.SetFont(font);
  for (short n = 0; n < 8; ++n) {
    const model::Coord bottom(Flipped ? 0 : 7, n);
    const model::Coord left(n, Flipped ? 7 : 0);
    const wxString file(wxUniChar('a' + n));
    const wxString rank(wxUniChar('8' - n));
    const auto inkOn = [](model::Coord square) {
      // a8 is (0, 0), an even sum and a light square, so its number is dark.
      return (square.i + square.j) % 2 == 0 ? kDark : kLight;
    };
    const wxPoint fileAt = CellOrigin(bottom) + wxPoint(kCell - 2 - dc.GetTextExtent(file).x,
                                                        kCell - 1 - dc.GetCharHeight());
    dc.SetTextForeground(inkOn(bottom));
    dc.DrawText(file, fileAt);
    dc.SetTextForeground(inkOn(left));
    dc.DrawText(rank, CellOrigin(left) + wxPoint(2, 1));
  }
}

void SetupBoard::OnLeftDown(wxMouseEvent& event) {
  Mouse = event.GetPosition();
  if (const auto letter = PaletteAt(Mouse)) {
    Chosen = *letter;
    // A press on a palette piece both chooses it and starts dragging it; the eraser is only
    // chosen.
    Dragged = *letter == kEraser ? boost::none : letter;
    DraggedFrom = boost::none;
  } else if (Chosen == kEraser) {
    Erasing = true;
    Erase(Mouse);
  } else if (const auto square = SquareAt(Mouse)) {
    Dragged = Setup.PieceAt(*square);
    DraggedFrom = square;
    // An empty square is filled at once. On an occupied one the press may be the start of a drag,
    // so OnLeftUp decides there.
    if (!Dragged && Chosen) {
      Setup.Put(*square, *Chosen);
      Change();
      return;
    }
  }
  // With the mouse captured, a release outside the panel still reaches OnLeftUp, which takes it as
  // a drop off the board.
  if ((Dragged || Erasing) && !HasCapture()) {
    CaptureMouse();
  }
  Refresh();
}

void SetupBoard::Erase(wxPoint point) {
  const auto square = SquareAt(point);
  // The test for a piece keeps a stroke over empty squares from calling the follower at each
  // motion event.
  if (square && Setup.PieceAt(*square)) {
    Setup.Remove(*square);
    Change();
  }
}

void SetupBoard::OnMotion(wxMouseEvent& event) {
  Mouse = event.GetPosition();
  if (Erasing) {
    Erase(Mouse);
  } else if (Dragged) {
    Refresh();
  }
}

// A piece dropped off the board leaves it; one from the palette dropped off the board is
// not put anywhere. A piece let go on its own square was clicked: the chosen piece of the
// palette takes its place.
void SetupBoard::OnLeftUp(wxMouseEvent& event) {
  // Comes before the early return, since an erasing stroke holds the capture without a dragged
  // piece.
  if (HasCapture()) {
    ReleaseMouse();
  }
  Erasing = false;
  if (!Dragged) {
    return;
  }
  const char letter = *Dragged;
  Dragged = boost::none;
  const auto target = SquareAt(event.GetPosition());
  // DraggedFrom is tested first because a palette piece dropped off the board has neither origin
  // nor target, and two empty optionals compare equal.
  if (DraggedFrom && target == DraggedFrom) {
    if (Chosen && *Chosen != letter) {
      Setup.Put(*target, *Chosen);
    }
  } else if (DraggedFrom && target) {
    Setup.Move(*DraggedFrom, *target);
  } else if (DraggedFrom) {
    Setup.Remove(*DraggedFrom);
  } else if (target) {
    Setup.Put(*target, letter);
  }
  // Also reached when the drop changed nothing, as the piece drawn at the mouse must still be
  // painted away.
  Change();
}

void SetupBoard::OnRightDown(wxMouseEvent& event) {
  if (const auto square = SquareAt(event.GetPosition())) {
    Setup.Remove(*square);
    Change();
  }
}

void SetupBoard::Change() {
  Refresh();
  if (Changed) {
    Changed();
  }
}

}  // namespace tarnel::gui
