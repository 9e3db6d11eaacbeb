#pragma once

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include <boost/filesystem/path.hpp>
#include <boost/optional.hpp>
#include <memory>
#include <string>
#include <vector>

#include "gui/board/controller/ArrowOutlines.hpp"
#include "gui/board/controller/Skin.hpp"
#include "model/Color.hpp"
#include "model/Coord.hpp"

namespace tarnel::gui {

enum ORIENTATION { NORTH = 0, SOUTH = 1, EAST = 2, WEST = 3 };

// Nominal size of a piece image as a share of the square it stands on.
constexpr double DEFAULT_PIECES_RATIO = 0.78;

// Where square (i, j) is shown: display row r from the top, display column c from the left.
struct DisplayCell {
  int r;
  int c;
};
DisplayCell CellOf(ORIENTATION orientation, int i, int j);

// The labels of the board's edges under an orientation: for each display column from the
// left, the one below the board; for each display row from the top, the one left of it.
// The coordinate that changes along an edge labels it: files a to h or ranks 1 to 8.
struct EdgeLabels {
  std::vector<char> Below;
  std::vector<char> Left;
};
EdgeLabels LabelsOf(ORIENTATION orientation);

// The bold font of the board's labels whose characters are at most height pixels high (7 at
// least): the largest point size that fits, as wxFont's own pixel sizes choose it, found in
// about two measured sizes where that search measures five.
wxFont LabelFontOfHeight(int height);

// The files tried in order for a default sheet given relative to an installation, such as
// "assets/pieces/cburnett.png": the installed one ("/usr/share/tarnel/" when that
// directory exists, else the working directory), then under each data root the sheet in the
// root's own directory ("pieces/cburnett.png") and the same relative path.
std::vector<std::string> DefaultSheetPaths(const std::string& sheet,
                                           const std::vector<boost::filesystem::path>& roots);

// Starts reading the default sheets for these data roots on a thread of its own, so that
// their decoding overlaps the creation of the window; the next DrawingToolBox built with the
// same roots takes them over, and reads them itself when none were started for its roots.
// On the main thread.
void PreloadDefaultSheets(const std::vector<boost::filesystem::path>& roots);

// An arrow as the board draws it: from the centre of one square to another's.
struct BoardArrow {
  model::Coord From;
  model::Coord To;
  wxColour Colour;
  bool operator==(const BoardArrow& other) const {
    return From == other.From && To == other.To && Colour == other.Colour;
  }
};

// The board's screen geometry and all of its drawing. Every drawing operation draws into the
// device context handed to the last RefreshDC, which must belong to the paint in progress.
// A canvas too small for squares of one pixel holds no board: nothing is drawn on it, the
// skin is not rescaled and no point lies on a square.
class DrawingToolBox {
 public:
  // Loads the default sheets, looked for under the configuration manager's data roots too.
  DrawingToolBox();
  // Loads the default sheets, looked for under the given data roots too.
  explicit DrawingToolBox(const std::vector<boost::filesystem::path>& roots);

  // Takes the context of the paint in progress and fits the board into it, rescaling the
  // skin when the size of the canvas or of the skin's images changed.
  void RefreshDC(wxDC& dc);
  // Fits the board into a canvas of that size ahead of its next paint, the skin's bitmaps
  // being scaled to it meanwhile on threads of their own; scale is the screen's device
  // pixels per pixel of the canvas (2 on a screen that GTK doubles).
  void Prepare(wxSize size, double scale = 1);
  // Finds the coordinates' font for the board as it is laid out, which the next paint
  // would otherwise look for itself.
  void PrepareLabels();

  void DrawSquare(int i, int j, char c);
  void DrawPiece(int i, int j, char c);  // centred on the square
  void DrawPieceOnMouse(char c);         // centred on the position of MouseEvent
  void TintSquare(int i, int j, const wxColour& colour);
  // A frame just inside the square's edges: the keyboard's square cursor.
  void FrameSquare(int i, int j, const wxColour& colour);
  // A frame along the edges of the squares: the board has the keyboard focus.
  void FrameBoard(const wxColour& colour);
  // The marks of a dragged piece's legal moves: a dot on an empty square it may go to and a
  // ring around a piece it may take.
  void DrawTargetDot(int i, int j);
  void DrawTargetRing(int i, int j);
  // The piece c on its way between the centres of two squares, progress from 0 (at the
  // first) to 1 (at the second).
  void DrawPieceBetween(int fromI, int fromJ, int toI, int toJ, double progress, char c);
  // File letters and rank numbers in the margin below and left of the board, following the
  // orientation; left out when the margin is too narrow to read them.
  void DrawCoordinates();
  // Centre to centre, in a colour whose alpha lets the pieces under it show.
  void DrawArrow(int src_i, int src_j, int dst_i, int dst_j, const wxColour& colour);
  // The arrows as DrawArrow draws each, but the arrows of one colour as one shape: where
  // they cross, the ink is laid once. The layer they make is kept, and drawn again as it
  // is, until the arrows, the board's size, its orientation or the screen's scale change:
  // a position with thousands of arrows repaints at once.
  void DrawArrows(const std::vector<BoardArrow>& arrows);
  // The picker for the pawn of colour c on its last rank (i, j): queen, knight, rook and
  // bishop on the pawn's square and the three squares behind it.
  void DrawPromote(int i, int j, model::COLOR c);

  void DrawBorder();      // the bands around and between the squares
  void DrawFakeBorder();  // one black square behind the whole board

  // The square under a point; a point on the line between two squares belongs to the one
  // to the left or above. None outside the board.
  boost::optional<model::Coord> GetSquareAt(int x, int y);
  // The letter a click on (selectedI, selectedJ) picks from the picker of the pawn on
  // (promoteI, promotedJ); none off the picker.
  boost::optional<char> GetPromotedPiece(int promoteI, int promotedJ, int selectedI, int selectedJ,
                                         model::COLOR c);

  ORIENTATION GetOrientation() const;
  void SetOrientation(ORIENTATION orientation);
  // Where the board stands in the canvas, its border included.
  wxRect GetBoardRect() const {
    return {CanvasWidth / 2 - BoardSize / 2, CanvasHeight / 2 - BoardSize / 2, BoardSize,
            BoardSize};
  }

 private:
  wxPoint GetSquarePosition(int i, int j);
  wxPoint GetSquareCentre(int i, int j);
  bool HasBoard() const;  // false when the canvas is too small for squares of one pixel
  bool CanDraw() const;
  bool SkinMatchesLayout();
  void FitInto(wxSize size);  // lays the board out anew when the canvas or the skin changed
  void Layout(wxSize size);
  void FillSquare(int i, int j);
  void DrawBitmapCentredAt(char c, wxPoint centre);
  void DrawLabel(const std::string& text, wxPoint centre);
  const wxFont& LabelFont(int height);  // kept from one paint to the next
  wxPoint BoardTopLeft() const;
  int LabelMargin() const;
  int LabelHeightInLayout() const;  // 0 when the labels are left out
  void DrawBitmapAt(char c, int x, int y);
  // The arrow's outline where it stands on the board; none when it has none to draw.
  boost::optional<ArrowCorners> PlacedArrow(const model::Coord& from, const model::Coord& to);
  wxBitmap PaintArrowLayer(const std::vector<BoardArrow>& arrows);

  // The arrows' layer as it was last painted, and what it was painted for.
  struct ArrowLayer {
    std::vector<BoardArrow> Arrows;
    wxRect Board;
    ORIENTATION Orientation = NORTH;
    double Scale = 1;
    wxBitmap Bitmap;
  };
  ArrowLayer ArrowsDrawn;

  wxDC* DC = nullptr;
  double Scale = 1;  // device pixels per pixel of the canvas
  int SquareSize = 100;
  int CanvasWidth = 100;
  int CanvasHeight = 100;
  double ArrowThickness = 1.9;
  int BorderSize = 10;
  int BoardSize = 0;
  ORIENTATION Orientation = NORTH;
  int LabelHeight = 0;
  wxFont LabelFontInUse;

 public:
  std::unique_ptr<Skin> ActiveSkin;
  double PiecesRatio = DEFAULT_PIECES_RATIO;
  double BorderRatio = 0.0;
  int BoardPadding = 30;
  wxMouseEvent MouseEvent{wxEVT_NULL};
  boost::optional<model::Coord> LeftClickSquare;
  boost::optional<model::Coord> RightClickSquare;
  wxColour LastMoveColor{155, 199, 0, 105};
  wxColour CheckColor{230, 20, 20, 170};
  wxColour TargetColor{10, 40, 15, 200};  // 3:1 and more over dark and light squares
  wxColour LabelColor;                    // the panel's text colour
};

}  // namespace tarnel::gui
