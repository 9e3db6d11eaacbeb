#include "gui/board/controller/DrawingToolBox.hpp"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <boost/algorithm/string/join.hpp>
#include <boost/filesystem/operations.hpp>
#include <boost/math/special_functions/relative_difference.hpp>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "tools/Contract.hpp"
#include "tools/TarnelInstance.hpp"
#include "tools/log.hpp"

namespace tarnel::gui {

namespace fs = boost::filesystem;

namespace {

const char DEFAULT_PIECES[] = "assets/pieces/mirel_bases.png";
const char DEFAULT_SQUARES[] = "assets/boards/mirel_green.png";
const char PROMOTION_LETTERS[] = "qnrb";  // by distance from the pawn's square
const double SQRT_3 = 1.7320508075688767;
const double PI = 3.14159265358979323846;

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

// An arrow pointing straight up, tip at the top centre and tail at the bottom centre, on a
// transparent image of thickness × length pixels.
wxImage UprightArrow(double thickness, double length, const wxColour& colour) {
  const double h = thickness / 2 * SQRT_3;  // the head is an equilateral triangle
  const double tailRatio = 2.1;
  const int width = static_cast<int>(thickness);
  const int height = static_cast<int>(length);
  wxImage arrow(width, height);
  arrow.InitAlpha();
  std::fill_n(arrow.GetAlpha(), width * height, 0);
  {
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(arrow));
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(colour));
    wxGraphicsPath head = gc->CreatePath();
    head.MoveToPoint(static_cast<int>(thickness / 2), 0);
    head.AddLineToPoint(0, static_cast<int>(h));
    head.AddLineToPoint(width, static_cast<int>(h));
    head.CloseSubpath();
    gc->FillPath(head, wxODDEVEN_RULE);
    gc->DrawRectangle(static_cast<int>(thickness / 2 - (thickness / tailRatio) / 2),
                      static_cast<int>(h), static_cast<int>(thickness / tailRatio),
                      static_cast<int>(length - h));
  }
  // The shape lives in the alpha channel alone; one colour everywhere keeps the edges clean
  // when the rotation blends neighbouring pixels.
  arrow.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
  return arrow;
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

double ArrowAngle(wxPoint src, wxPoint dst) {
  const double adj = dst.x - src.x;
  const double op = src.y - dst.y;  // positive upwards on the screen
  const double arrowLength = std::hypot(adj, op);
  TN_ASSERT(arrowLength > 0);
  double angle = std::acos(adj / arrowLength);
  if (op < 0) {
    angle = -angle;
  }
  return angle - PI / 2;
}

std::vector<std::string> DefaultSheetPaths(const std::string& sheet,
                                           const std::vector<fs::path>& roots) {
  const fs::path installed("/usr/share/tarnel/");
  boost::system::error_code error;
  std::vector<std::string> paths{fs::exists(installed, error) ? (installed / sheet).string()
                                                              : sheet};
  for (const fs::path& root : roots) {
    const std::string path = (root / sheet).string();
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) {
      paths.push_back(path);
    }
  }
  return paths;
}

DrawingToolBox::DrawingToolBox() : DrawingToolBox(TarnelInstance::GetConfigManager().GetRoots()) {}

DrawingToolBox::DrawingToolBox(const std::vector<fs::path>& roots)
    : ActiveSkin(std::make_unique<Skin>()) {
  LoadDefaultSheet(DEFAULT_PIECES, roots, "the pieces are drawn as letters",
                   [this](const std::string& path) { return ActiveSkin->LoadPiecesSkin(path); });
  LoadDefaultSheet(DEFAULT_SQUARES, roots, "the board is drawn with plain light and dark squares",
                   [this](const std::string& path) { return ActiveSkin->LoadSquaresSkin(path); });
}

void DrawingToolBox::RefreshDC(wxDC& dc) {
  DC = &dc;
  const wxSize size = dc.GetSize();
  if (size.x == CanvasWidth && size.y == CanvasHeight && SkinMatchesLayout()) {
    return;
  }
  Layout(size);
}

// The tolerance on the pieces absorbs the larger king and the truncation to whole pixels.
bool DrawingToolBox::SkinMatchesLayout() {
  return SquareSize == ActiveSkin->GetSquaresSizes() &&
         boost::math::relative_difference(PiecesRatio * SquareSize, ActiveSkin->GetPiecesSizes()) <=
             0.1;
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
  ActiveSkin->ResizePieces(static_cast<int>(PiecesRatio * SquareSize));
  ActiveSkin->ResizeSquares(SquareSize);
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

void DrawingToolBox::DrawPiece(int i, int j, char c) {
  const wxBitmap* bitmap = ActiveSkin->Get(c);
  if (!CanDraw() || bitmap == nullptr) {
    return;
  }
  const wxPoint centre = GetSquareCentre(i, j);
  DrawBitmapAt(c, centre.x - bitmap->GetWidth() / 2, centre.y - bitmap->GetHeight() / 2);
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

void DrawingToolBox::HighlightSquare(int i, int j) {
  if (!CanDraw()) {
    return;
  }
  DC->SetBrush(wxBrush(HighlightColor));
  FillSquare(i, j);
}

void DrawingToolBox::DrawArrow(int src_i, int src_j, int dst_i, int dst_j) {
  const wxPoint src = GetSquareCentre(src_i, src_j);
  const wxPoint dst = GetSquareCentre(dst_i, dst_j);
  if (!CanDraw() || src == dst) {
    return;
  }
  const double thickness = SquareSize / ArrowThickness;
  if (thickness < 1) {
    return;  // too thin for a pixel
  }
  const double length = std::hypot(dst.x - src.x, dst.y - src.y);
  const wxImage arrow = UprightArrow(thickness, length, ArrowColor);
  const wxPoint tail(static_cast<int>(thickness / 2), static_cast<int>(length));
  wxPoint rOffset;
  const wxImage rotated = arrow.Rotate(ArrowAngle(src, dst), tail, true, &rOffset);
  DC->DrawBitmap(wxBitmap(rotated), static_cast<int>(src.x + rOffset.x - thickness / 2),
                 static_cast<int>(src.y + rOffset.y - length), false);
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

boost::optional<char> DrawingToolBox::GetPromotedPiece(int promoteI, int promotedJ, int selectedI,
                                                       int selectedJ, model::COLOR c) {
  const int pieceID = std::abs(promoteI - selectedI);
  if (selectedJ != promotedJ || pieceID > 3) {
    return boost::none;
  }
  return PromotionLetter(pieceID, c);
}

}  // namespace tarnel::gui
