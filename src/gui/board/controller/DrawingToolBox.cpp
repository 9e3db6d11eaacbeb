#include "gui/board/controller/DrawingToolBox.hpp"

#include <wx/brush.h>
#include <wx/dcscreen.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/settings.h>

#include <algorithm>
#include <boost/algorithm/string/join.hpp>
#include <boost/filesystem/operations.hpp>
#include <boost/math/special_functions/relative_difference.hpp>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>

#include "base/Contract.hpp"
#include "base/log.hpp"
#include "tools/TarnelInstance.hpp"

namespace tarnel::gui {

namespace fs = boost::filesystem;

namespace {

const char DEFAULT_PIECES[] = "assets/pieces/cburnett.png";
const char DEFAULT_SQUARES[] = "assets/boards/mirel_green.png";
const char PROMOTION_LETTERS[] = "qnrb";  // by distance from the pawn's square
// Shares of a square: the radius of a legal move's dot, and the width of a capture's ring.
const double TARGET_DOT_RADIUS = 0.16;
const double TARGET_RING_WIDTH = 0.09;
// Labels take this share of the margin they stand in, and are never smaller than the least
// size that reads.
const double LABEL_SHARE_OF_MARGIN = 0.85;
const int LEAST_LABEL_HEIGHT = 7;

// The sheets read for the default ones, by path: every file tried up to the first usable one.
using ReadSheets = std::map<std::string, Sheet>;

// Loads the first of the paths that exists and is a usable sheet.
bool LoadFirstSheet(const std::vector<std::string>& paths,
                    const std::function<bool(const std::string&)>& load) {
  return std::any_of(paths.begin(), paths.end(), [&](const std::string& path) {
    boost::system::error_code error;
    return fs::exists(path, error) && load(path);
  });
}

void LoadDefaultSheet(const std::string& sheet, const std::vector<fs::path>& roots,
                      const std::string& fallback,
                      const std::function<bool(const std::string&)>& load) {
  const std::vector<std::string> paths = DefaultSheetPaths(sheet, roots);
  if (!LoadFirstSheet(paths, load)) {
    BOOST_LOG_TRIVIAL(error) << "No default sheet could be loaded from \""
                             << boost::algorithm::join(paths, "\", \"") << "\"; " << fallback
                             << ".";
  }
}

// Reads the files LoadDefaultSheet would try, in its order, into read.
void ReadDefaultSheet(const std::string& sheet, const std::vector<fs::path>& roots, SheetKind kind,
                      ReadSheets& read) {
  LoadFirstSheet(DefaultSheetPaths(sheet, roots), [&](const std::string& path) {
    return (read[path] = ReadSheet(path, kind)).Problem.empty();
  });
}

ReadSheets ReadDefaultSheets(const std::vector<fs::path>& roots) {
  ReadSheets read;
  ReadDefaultSheet(DEFAULT_PIECES, roots, SheetKind::PIECES, read);
  ReadDefaultSheet(DEFAULT_SQUARES, roots, SheetKind::SQUARES, read);
  return read;
}

struct Preload {
  std::vector<fs::path> Roots;
  std::future<ReadSheets> Sheets;
};

Preload& ThePreload() {
  static Preload preload;
  return preload;
}

// The sheets preloaded for these roots, or none.
ReadSheets TakePreloadedSheets(const std::vector<fs::path>& roots) {
  Preload& preload = ThePreload();
  if (!preload.Sheets.valid() || preload.Roots != roots) {
    return {};
  }
  return preload.Sheets.get();
}

// The preloaded sheet of path, else the file read now.
Sheet TakeSheet(ReadSheets& read, const std::string& path, SheetKind kind) {
  const auto found = read.find(path);
  if (found == read.end()) {
    return ReadSheet(path, kind);
  }
  Sheet sheet = std::move(found->second);
  read.erase(found);
  return sheet;
}

// A character of a font is about this many of its points high, at 72 pixels an inch.
const double CHARACTER_HEIGHT_PER_POINT = 1.164;

// The coordinates are in the toolkit's own face, regular: a bold face would be one more font
// file read at every start.
wxFont LabelFontOfPoints(int points) {
  return wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS));
}

char PromotionLetter(int pieceID, model::COLOR c) {
  const char letter = PROMOTION_LETTERS[pieceID];
  return c == model::WHITE ? static_cast<char>(std::toupper(letter)) : letter;
}

}  // namespace

DisplayCell CellOf(ORIENTATION orientation, int i, int j) {
  switch (orientation) {
    case SOUTH:  // the board turned: Black's side at the bottom, the h-file on the left
      return {7 - i, 7 - j};
    case EAST:
      return {j, i};
    case WEST:
      return {j, 7 - i};
    case NORTH:
    default:
      return {i, j};
  }
}

EdgeLabels LabelsOf(ORIENTATION orientation) {
  // North and south keep files along the rows of the screen, east and west ranks.
  const bool filesAlongRows = orientation == NORTH || orientation == SOUTH;
  EdgeLabels labels{std::vector<char>(8), std::vector<char>(8)};
  for (short i = 0; i < 8; ++i) {
    for (short j = 0; j < 8; ++j) {
      const DisplayCell cell = CellOf(orientation, i, j);
      const model::Coord square(i, j);
      if (cell.r == 7) {
        labels.Below[cell.c] = filesAlongRows ? square.GetX() : square.GetY();
      }
      if (cell.c == 0) {
        labels.Left[cell.r] = filesAlongRows ? square.GetY() : square.GetX();
      }
    }
  }
  return labels;
}

// The screen's resolution suggests the size; the sizes around it decide. Each size tried
// costs the toolkit a font of its own, so a size whose characters are exactly as high as
// allowed is taken at once: no larger size is lower.
wxFont LabelFontOfHeight(int height) {
  wxScreenDC screen;
  const auto charHeight = [&screen](int points) {
    screen.SetFont(LabelFontOfPoints(points));
    return screen.GetCharHeight();
  };
  int points = std::max(
      1, static_cast<int>(height * 72.0 / (screen.GetPPI().y * CHARACTER_HEIGHT_PER_POINT)));
  int measured = charHeight(points);
  while (points > 1 && measured > height) {
    measured = charHeight(--points);
  }
  while (measured < height) {
    const int larger = charHeight(points + 1);
    if (larger > height) {
      break;
    }
    ++points;
    measured = larger;
  }
  return LabelFontOfPoints(points);
}

std::vector<std::string> DefaultSheetPaths(const std::string& sheet,
                                           const std::vector<fs::path>& roots) {
  const fs::path installed("/usr/share/tarnel/");
  boost::system::error_code error;
  std::vector<std::string> paths{fs::exists(installed, error) ? (installed / sheet).string()
                                                              : sheet};
  // A data root holds the sheets in its own "pieces" and "boards" directories.
  const fs::path inRoot = fs::path(sheet).lexically_relative("assets");
  for (const fs::path& root : roots) {
    for (const fs::path& path : {root / inRoot, root / sheet}) {
      if (std::find(paths.begin(), paths.end(), path.string()) == paths.end()) {
        paths.push_back(path.string());
      }
    }
  }
  return paths;
}

void PreloadDefaultSheets(const std::vector<fs::path>& roots) {
  RegisterSheetHandler();
  Preload& preload = ThePreload();
  preload.Roots = roots;
  preload.Sheets = std::async(std::launch::async, ReadDefaultSheets, roots);
}

DrawingToolBox::DrawingToolBox() : DrawingToolBox(TarnelInstance::GetConfigManager().GetRoots()) {}

DrawingToolBox::DrawingToolBox(const std::vector<fs::path>& roots)
    : ActiveSkin(std::make_unique<Skin>()),
      LabelColor(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT)) {
  ReadSheets preloaded = TakePreloadedSheets(roots);
  const auto loader = [this, &preloaded](SheetKind kind) {
    return [this, &preloaded, kind](const std::string& path) {
      return ActiveSkin->UseSheet(path, kind, TakeSheet(preloaded, path, kind));
    };
  };
  LoadDefaultSheet(DEFAULT_PIECES, roots, "the pieces are drawn as letters",
                   loader(SheetKind::PIECES));
  LoadDefaultSheet(DEFAULT_SQUARES, roots, "the board is drawn with plain light and dark squares",
                   loader(SheetKind::SQUARES));
}

void DrawingToolBox::RefreshDC(wxDC& dc) {
  DC = &dc;
  Scale = dc.GetContentScaleFactor();
  FitInto(dc.GetSize());
}

void DrawingToolBox::Prepare(wxSize size, double scale) {
  Scale = scale;
  FitInto(size);
  if (HasBoard()) {
    ActiveSkin->ScaleAhead();
  }
}

void DrawingToolBox::FitInto(wxSize size) {
  if (size.x == CanvasWidth && size.y == CanvasHeight && SkinMatchesLayout()) {
    return;
  }
  Layout(size);
}

// The tolerance on the pieces absorbs the larger king and the truncation to whole pixels.
bool DrawingToolBox::SkinMatchesLayout() {
  const double squarePixels = SquareSize * Scale;
  return ActiveSkin->GetScaleFactor() == Scale && squarePixels == ActiveSkin->GetSquaresSizes() &&
         boost::math::relative_difference(PiecesRatio * squarePixels,
                                          ActiveSkin->GetPiecesSizes()) <= 0.1;
}

void DrawingToolBox::Layout(wxSize size) {
  CanvasWidth = size.x;
  CanvasHeight = size.y;
  BorderSize = static_cast<int>(BorderRatio * (CanvasWidth / 300));
  const int allBorderSize = 9 * BorderSize;
  SquareSize = std::min(CanvasWidth - BoardPadding - allBorderSize,
                        CanvasHeight - BoardPadding - allBorderSize) /
               8;
  BoardSize = 8 * SquareSize + 9 * BorderSize;
  if (!HasBoard()) {
    return;
  }
  // The bitmaps have the screen's pixels: sharp where it has two or more to a pixel.
  const double squarePixels = SquareSize * Scale;
  ActiveSkin->SetScaleFactor(Scale);
  ActiveSkin->ResizePieces(static_cast<int>(PiecesRatio * squarePixels));
  ActiveSkin->ResizeSquares(static_cast<int>(std::lround(squarePixels)));
}

bool DrawingToolBox::HasBoard() const { return SquareSize >= 1; }

bool DrawingToolBox::CanDraw() const {
  TN_ASSERT_MSG(DC != nullptr, "RefreshDC comes first");
  return HasBoard();
}

wxPoint DrawingToolBox::GetSquarePosition(int i, int j) {
  const DisplayCell cell = CellOf(Orientation, i, j);
  return {(CanvasWidth / 2 - BoardSize / 2) + cell.c * (SquareSize + BorderSize),
          (CanvasHeight / 2 - BoardSize / 2) + cell.r * (SquareSize + BorderSize)};
}

wxPoint DrawingToolBox::GetSquareCentre(int i, int j) {
  return GetSquarePosition(i, j) + wxPoint(SquareSize / 2, SquareSize / 2);
}

void DrawingToolBox::DrawBitmapAt(char c, int x, int y) {
  const wxBitmap* bitmap = ActiveSkin->Get(c);
  if (bitmap != nullptr) {
    DC->DrawBitmap(*bitmap, x, y, false);
  }
}

void DrawingToolBox::DrawSquare(int i, int j, char c) {
  if (!CanDraw()) {
    return;
  }
  const wxPoint p = GetSquarePosition(i, j);
  DrawBitmapAt(c, p.x, p.y);
}

void DrawingToolBox::DrawBitmapCentredAt(char c, wxPoint centre) {
  const wxBitmap* bitmap = ActiveSkin->Get(c);
  if (bitmap != nullptr) {
    const wxSize size = bitmap->GetLogicalSize();
    DrawBitmapAt(c, centre.x - size.x / 2, centre.y - size.y / 2);
  }
}

void DrawingToolBox::DrawPiece(int i, int j, char c) {
  if (!CanDraw()) {
    return;
  }
  DrawBitmapCentredAt(c, GetSquareCentre(i, j));
}

void DrawingToolBox::DrawPieceBetween(int fromI, int fromJ, int toI, int toJ, double progress,
                                      char c) {
  if (!CanDraw()) {
    return;
  }
  const wxPoint from = GetSquareCentre(fromI, fromJ);
  const wxPoint to = GetSquareCentre(toI, toJ);
  DrawBitmapCentredAt(c,
                      wxPoint(static_cast<int>(std::lround(from.x + (to.x - from.x) * progress)),
                              static_cast<int>(std::lround(from.y + (to.y - from.y) * progress))));
}

// The nominal piece size centres it, not the bitmap's own size.
void DrawingToolBox::DrawPieceOnMouse(char c) {
  if (!CanDraw()) {
    return;
  }
  const double offset = PiecesRatio * SquareSize / 2;
  DrawBitmapAt(c, static_cast<int>(MouseEvent.GetX() - offset),
               static_cast<int>(MouseEvent.GetY() - offset));
}

void DrawingToolBox::FillSquare(int i, int j) {
  DC->SetPen(*wxTRANSPARENT_PEN);
  DC->DrawRectangle(GetSquarePosition(i, j), wxSize(SquareSize, SquareSize));
}

void DrawingToolBox::TintSquare(int i, int j, const wxColour& colour) {
  if (!CanDraw()) {
    return;
  }
  DC->SetBrush(wxBrush(colour));
  FillSquare(i, j);
}

void DrawingToolBox::FrameSquare(int i, int j, const wxColour& colour) {
  if (!CanDraw()) {
    return;
  }
  const int width = std::max(2, SquareSize / 20);
  DC->SetBrush(*wxTRANSPARENT_BRUSH);
  DC->SetPen(wxPen(colour, width));
  const wxPoint corner = GetSquarePosition(i, j);
  DC->DrawRectangle(corner.x + width / 2, corner.y + width / 2, SquareSize - width,
                    SquareSize - width);
}

void DrawingToolBox::FrameBoard(const wxColour& colour) {
  if (!CanDraw()) {
    return;
  }
  const int width = std::max(2, SquareSize / 24);
  DC->SetBrush(*wxTRANSPARENT_BRUSH);
  DC->SetPen(wxPen(colour, width));
  // The corners of a8 and h1 in whichever way the board is turned.
  const wxPoint a = GetSquarePosition(0, 0);
  const wxPoint b = GetSquarePosition(7, 7);
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int side = std::max(a.x, b.x) - left + SquareSize;
  // Inside the squares: the margins are the coordinates'.
  DC->DrawRectangle(left + width / 2, top + width / 2, side - width, side - width);
}

void DrawingToolBox::DrawTargetDot(int i, int j) {
  if (!CanDraw()) {
    return;
  }
  DC->SetPen(*wxTRANSPARENT_PEN);
  DC->SetBrush(wxBrush(TargetColor));
  DC->DrawCircle(GetSquareCentre(i, j),
                 std::max(1, static_cast<int>(SquareSize * TARGET_DOT_RADIUS)));
}

void DrawingToolBox::DrawTargetRing(int i, int j) {
  if (!CanDraw()) {
    return;
  }
  const int width = std::max(1, static_cast<int>(SquareSize * TARGET_RING_WIDTH));
  DC->SetPen(wxPen(TargetColor, width));
  DC->SetBrush(*wxTRANSPARENT_BRUSH);
  DC->DrawCircle(GetSquareCentre(i, j), std::max(1, (SquareSize - width) / 2));
}

// The margin the labels stand in: the narrower of the one left of the board and the one
// below it.
int DrawingToolBox::LabelMargin() const {
  const wxPoint topLeft = BoardTopLeft();
  return std::min(topLeft.x, CanvasHeight - (topLeft.y + BoardSize));
}

int DrawingToolBox::LabelHeightInLayout() const {
  const int height =
      std::min(static_cast<int>(LabelMargin() * LABEL_SHARE_OF_MARGIN), SquareSize / 2);
  return HasBoard() && height >= LEAST_LABEL_HEIGHT ? height : 0;
}

wxPoint DrawingToolBox::BoardTopLeft() const {
  return {CanvasWidth / 2 - BoardSize / 2, CanvasHeight / 2 - BoardSize / 2};
}

void DrawingToolBox::PrepareLabels() {
  if (const int height = LabelHeightInLayout()) {
    LabelFont(height);
  }
}

void DrawingToolBox::DrawCoordinates() {
  if (!CanDraw()) {
    return;
  }
  const int height = LabelHeightInLayout();
  if (height == 0) {
    return;
  }
  const wxPoint topLeft = BoardTopLeft();
  const int margin = LabelMargin();
  DC->SetFont(LabelFont(height));
  DC->SetTextForeground(LabelColor);
  const EdgeLabels labels = LabelsOf(Orientation);
  const int step = SquareSize + BorderSize;
  const int first = BorderSize + SquareSize / 2;
  for (int n = 0; n < 8; ++n) {
    DrawLabel(std::string(1, labels.Below[n]),
              wxPoint(topLeft.x + first + n * step, topLeft.y + BoardSize + margin / 2));
    DrawLabel(std::string(1, labels.Left[n]),
              wxPoint(topLeft.x - margin / 2, topLeft.y + first + n * step));
  }
}

const wxFont& DrawingToolBox::LabelFont(int height) {
  if (height != LabelHeight) {
    LabelFontInUse = LabelFontOfHeight(height);
    LabelHeight = height;
  }
  return LabelFontInUse;
}

void DrawingToolBox::DrawLabel(const std::string& text, wxPoint centre) {
  const wxSize size = DC->GetTextExtent(text);
  DC->DrawText(text, centre.x - size.x / 2, centre.y - size.y / 2);
}

void DrawingToolBox::DrawArrow(int src_i, int src_j, int dst_i, int dst_j, const wxColour& colour) {
  if (!CanDraw()) {
    return;
  }
  const auto outline =
      PlacedArrow(model::Coord(static_cast<short>(src_i), static_cast<short>(src_j)),
                  model::Coord(static_cast<short>(dst_i), static_cast<short>(dst_j)));
  // Filled as a shape on the paint's own surface: no picture to make and turn.
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(*DC));
  if (!outline || !gc) {
    return;
  }
  wxGraphicsPath path = gc->CreatePath();
  path.MoveToPoint((*outline)[0]);
  for (std::size_t n = 1; n < outline->size(); ++n) {
    path.AddLineToPoint((*outline)[n]);
  }
  path.CloseSubpath();
  gc->SetPen(*wxTRANSPARENT_PEN);
  gc->SetBrush(wxBrush(colour));
  gc->FillPath(path);
}

boost::optional<ArrowCorners> DrawingToolBox::PlacedArrow(const model::Coord& from,
                                                          const model::Coord& to) {
  const wxPoint src = GetSquareCentre(from.i, from.j);
  const wxPoint dst = GetSquareCentre(to.i, to.j);
  const double thickness = SquareSize / ArrowThickness;
  if (src == dst || thickness < 1) {
    return boost::none;  // no length, or too thin for a pixel
  }
  return ArrowOutline(src, dst, thickness);
}

void DrawingToolBox::DrawArrows(const std::vector<BoardArrow>& arrows) {
  if (!CanDraw() || arrows.empty()) {
    return;
  }
  const wxRect board = GetBoardRect();
  if (ArrowsDrawn.Arrows != arrows || ArrowsDrawn.Board != board ||
      ArrowsDrawn.Orientation != Orientation || ArrowsDrawn.Scale != Scale ||
      !ArrowsDrawn.Bitmap.IsOk()) {
    ArrowsDrawn = ArrowLayer{arrows, board, Orientation, Scale, PaintArrowLayer(arrows)};
  }
  DC->DrawBitmap(ArrowsDrawn.Bitmap, board.x, board.y, true);
}

// The board's extent, holding the arrows of each colour in the order the colours first come.
wxBitmap DrawingToolBox::PaintArrowLayer(const std::vector<BoardArrow>& arrows) {
  std::vector<ArrowInk> inks;
  for (const BoardArrow& arrow : arrows) {
    const auto outline = PlacedArrow(arrow.From, arrow.To);
    if (!outline) {
      continue;
    }
    auto ink = std::find_if(inks.begin(), inks.end(),
                            [&arrow](const ArrowInk& each) { return each.Colour == arrow.Colour; });
    if (ink == inks.end()) {
      ink = inks.insert(inks.end(), ArrowInk{arrow.Colour, {}});
    }
    ink->Outlines.push_back(*outline);
  }
  return wxBitmap(PaintArrowInks(GetBoardRect(), Scale, inks), -1, Scale);
}

void DrawingToolBox::DrawPromote(int i, int j, model::COLOR c) {
  if (!CanDraw()) {
    return;
  }
  DC->SetBrush(*wxWHITE_BRUSH);
  const int inc = i == 0 ? 1 : -1;  // a white pawn on rank 8 looks down the board
  for (int pieceID = 0; pieceID < 4; ++pieceID) {
    const int cur_i = i + pieceID * inc;
    FillSquare(cur_i, j);
    DrawPiece(cur_i, j, PromotionLetter(pieceID, c));
  }
}

void DrawingToolBox::DrawBorder() {
  if (!CanDraw() || BorderSize < 1) {
    return;
  }
  DC->SetBrush(*wxBLACK_BRUSH);
  DC->SetPen(*wxTRANSPARENT_PEN);
  const int B = BorderSize;
  for (int i = 0; i < 8; ++i) {
    const wxPoint p = GetSquarePosition(i, 0);
    DC->DrawRectangle(p.x - B, p.y - B, BoardSize, B);
    if (i == 7) {
      DC->DrawRectangle(p.x - B, p.y + SquareSize, BoardSize, B);
    }
  }
  for (int j = 0; j < 8; ++j) {
    const wxPoint p = GetSquarePosition(0, j);
    DC->DrawRectangle(p.x - B, p.y - B, B, BoardSize);
    if (j == 7) {
      DC->DrawRectangle(p.x + SquareSize, p.y - B, B, BoardSize);
    }
  }
}

void DrawingToolBox::DrawFakeBorder() {
  if (!CanDraw() || BorderSize < 1) {
    return;
  }
  DC->SetBrush(*wxBLACK_BRUSH);
  DC->SetPen(*wxTRANSPARENT_PEN);
  const wxPoint p = GetSquarePosition(0, 0);
  DC->DrawRectangle(p.x - BorderSize, p.y - BorderSize, BoardSize, BoardSize);
}

boost::optional<model::Coord> DrawingToolBox::GetSquareAt(int x, int y) {
  if (!HasBoard()) {
    return boost::none;
  }
  for (short j = 0; j < 8; ++j) {
    for (short i = 0; i < 8; ++i) {
      const wxPoint p = GetSquarePosition(i, j);
      if (p.x <= x && x <= p.x + SquareSize && p.y <= y && y <= p.y + SquareSize) {
        return model::Coord(i, j);
      }
    }
  }
  return boost::none;
}

ORIENTATION DrawingToolBox::GetOrientation() const { return Orientation; }

void DrawingToolBox::SetOrientation(ORIENTATION orientation) { Orientation = orientation; }

boost::optional<char> DrawingToolBox::GetPromotedPiece(int promoteI, int promotedJ, int selectedI,
                                                       int selectedJ, model::COLOR c) {
  const int pieceID = std::abs(promoteI - selectedI);
  if (selectedJ != promotedJ || pieceID > 3) {
    return boost::none;
  }
  return PromotionLetter(pieceID, c);
}

}  // namespace tarnel::gui
