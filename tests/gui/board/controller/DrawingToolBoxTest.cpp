/*
 * Paints with a DrawingToolBox into bitmaps and compares single pixels with the known colours of
 * generated sheets. Paint lays the board out through RefreshDC before it runs the drawing calls,
 * and the layout stays afterwards, so hit tests can follow a paint. Most expected positions belong
 * to a canvas of 800 × 600 with squares of 71 pixels. A second fixture moves into an empty working
 * directory and checks in which order the default sheets are looked for, and what is logged or
 * drawn when none loads.
 */
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <boost/filesystem/operations.hpp>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/controller/TestSheets.hpp"
#include "gui/board/controller/DrawingToolBox.hpp"
#include "support/LogCapture.hpp"
#include "support/SourceDirectory.hpp"
#include "support/TempDirectory.hpp"

namespace tarnel::gui {
namespace {

using namespace testing;
namespace fs = boost::filesystem;
using model::BLACK;
using model::Coord;
using model::WHITE;

// Paint fills the canvas with this colour first, so a pixel that still has it was not drawn on.
const wxColour BACKGROUND(1, 2, 3);
// Partly transparent, so the expected pixel is worked out with Blend and depends on the square
// underneath.
const wxColour kTint(255, 0, 0, 120);
const wxColour kOpaqueArrow(255, 168, 0, 255);

// Answers as text, so that a failure shows them.
std::string Text(const boost::optional<Coord>& square) { return square ? square->GetXY() : "none"; }
std::string Text(const boost::optional<char>& letter) {
  return letter ? std::string(1, *letter) : "none";
}

// A toolbox with the test sheets loaded, and a canvas to paint into and read back.
class DrawingToolBoxTest : public ::testing::Test {
 protected:
  DrawingToolBoxTest() {
    WritePieceSheet(dir.Path() / "pieces.png");
    WriteSquareSheet(dir.Path() / "squares.png");
    // Absorbs what the toolbox logs about finding no sheets, as it is given no roots. The test
    // sheets are loaded right after, so the tests do not depend on any installed theme.
    test::LogCapture quiet;  // no default sheets here
    box = std::make_unique<DrawingToolBox>(std::vector<fs::path>{});
    box->ActiveSkin->LoadPiecesSkin((dir.Path() / "pieces.png").string());
    box->ActiveSkin->LoadSquaresSkin((dir.Path() / "squares.png").string());
  }

  // Lays the board out on a canvas of the given size, runs draw and returns the pixels.
  wxImage Paint(int width, int height, const std::function<void()>& draw) {
    wxBitmap canvas(width, height, 24);
    {
      // The inner scope ends the device context, which releases the bitmap before it is converted
      // to an image.
      wxMemoryDC dc(canvas);
      dc.SetBackground(wxBrush(BACKGROUND));
      dc.Clear();
      // Has to precede draw: the drawing calls use the device context and the square size set
      // here.
      box->RefreshDC(dc);
      draw();
    }
    return canvas.ConvertToImage();
  }

  void DrawSquares() {
    for (int i = 0; i < 8; ++i) {
      for (int j = 0; j < 8; ++j) {
        // An even sum of row and column is a light square, beginning with a8 at (0, 0).
        // SquareColour repeats this rule, so the two have to change together.
        box->DrawSquare(i, j, (i + j) % 2 == 0 ? 'S' : 's');
      }
    }
  }

  static wxColour SquareColour(int i, int j) { return TileColour((i + j) % 2 == 0 ? 'S' : 's'); }

  // A translucent colour painted over an opaque one.
  static wxColour Blend(const wxColour& over, const wxColour& below) {
    // Each channel is weighted by alpha out of 255. For kTint, with alpha 120, a green of 255
    // below becomes (0 × 120 + 255 × 135) / 255 = 135. The division truncates, so comparisons with
    // a blend allow a small tolerance.
    const int a = over.Alpha();
    auto mix = [a](int top, int bottom) { return (top * a + bottom * (255 - a)) / 255; };
    return wxColour(mix(over.Red(), below.Red()), mix(over.Green(), below.Green()),
                    mix(over.Blue(), below.Blue()));
  }

  // On the 800 × 600 canvas: squares of 71 pixels, the board's corner at (116, 16).
  static wxPoint Corner800(int i, int j) { return wxPoint(116 + 71 * j, 16 + 71 * i); }
  // Half of 71 is 35, rounded down. Square (5, 4), e3, has its corner at (400, 371) and so its
  // centre at (435, 406).
  static wxPoint Centre800(int i, int j) { return Corner800(i, j) + wxPoint(35, 35); }

  test::TempDirectory dir;
  std::unique_ptr<DrawingToolBox> box;
};

// The last three are the expected widths in pixels of the scaled pieces. boardSize is eight
// squares without borders.
struct LayoutCase {
  int width, height;
  int squareSize, boardSize;
  wxPoint corner;
  int pawn, queen, king;
};

TEST_F(DrawingToolBoxTest, FitsTheBoardIntoTheCanvasAndScalesTheSkin) {
  // A square is an eighth of the shorter side less 30, rounded down: (600 - 30) / 8 gives 71. The
  // board is then centred: (800 - 568) / 2 = 116 and (600 - 568) / 2 = 16. The third case is the
  // second one turned, so only its corner changes.
  const LayoutCase cases[] = {
      {800, 600, 71, 568, {116, 16}, 55, 60, 57},
      {430, 270, 30, 240, {95, 15}, 23, 25, 24},
      {270, 430, 30, 240, {15, 95}, 23, 25, 24},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Paint(c.width, c.height, [] {});
    Skin& skin = *box->ActiveSkin;
    EXPECT_EQ(skin.GetSquaresSizes(), c.squareSize);
    EXPECT_EQ(skin.Get('S')->GetWidth(), c.squareSize);
    // Pawns and knights get 0.78 of the square, rounded down: 0.78 × 71 = 55.38 gives 55. Queen
    // and king come out larger.
    EXPECT_EQ(skin.Get('p')->GetWidth(), c.pawn);
    EXPECT_EQ(skin.Get('N')->GetWidth(), c.pawn);
    EXPECT_EQ(skin.Get('Q')->GetWidth(), c.queen);
    EXPECT_EQ(skin.GetPiecesSizes(), c.king);

    // One square size past the start of the last square, and still h1: a line between squares
    // belongs to the square left of it or above it, and the board's far edge follows the same
    // rule.
    const wxPoint far = c.corner + wxPoint(c.boardSize, c.boardSize);
    EXPECT_EQ(Text(box->GetSquareAt(c.corner.x, c.corner.y)), "a8");
    EXPECT_EQ(Text(box->GetSquareAt(far.x, far.y)), "h1");
    EXPECT_EQ(Text(box->GetSquareAt(c.corner.x - 1, c.corner.y)), "none");
    EXPECT_EQ(Text(box->GetSquareAt(c.corner.x, c.corner.y - 1)), "none");
    EXPECT_EQ(Text(box->GetSquareAt(far.x + 1, far.y)), "none");
    EXPECT_EQ(Text(box->GetSquareAt(far.x, far.y + 1)), "none");
  }
}

TEST_F(DrawingToolBoxTest, RescalesOnlyWhenTheCanvasOrTheSkinChanged) {
  Paint(430, 270, [] {});
  // The addresses are compared, not the pixels: the same pointer after a second paint means that
  // no new bitmap was made.
  const wxBitmap* square = box->ActiveSkin->Get('s');
  const wxBitmap* king = box->ActiveSkin->Get('k');
  Paint(430, 270, [] {});
  EXPECT_EQ(box->ActiveSkin->Get('s'), square);
  EXPECT_EQ(box->ActiveSkin->Get('k'), king);

  // Loading replaces the pieces while the canvas stays the same. The king is back at 24 pixels
  // after the next paint, so the load alone was enough to have it scaled again.
  ASSERT_TRUE(box->ActiveSkin->LoadPiecesSkin((dir.Path() / "pieces.png").string()));
  Paint(430, 270, [] {});
  EXPECT_EQ(box->ActiveSkin->GetPiecesSizes(), 24);

  // One more pixel of width leaves the squares at 30, yet the bitmaps are replaced: the canvas
  // size decides, not the resulting square size.
  Paint(431, 270, [] {});
  EXPECT_NE(box->ActiveSkin->Get('s'), square);
  EXPECT_EQ(box->ActiveSkin->GetSquaresSizes(), 30);
}

TEST_F(DrawingToolBoxTest, APointOnTheLineBetweenSquaresGoesLeftAndUp) {
  // The lines tested lie at 116 + 71 = 187 and 16 + 71 = 87. The middle of the canvas, (400, 300),
  // is four squares from the corner on both axes.
  Paint(800, 600, [] {});
  EXPECT_EQ(Text(box->GetSquareAt(187, 50)), "a8");  // a8 ends and b8 begins at x = 187
  EXPECT_EQ(Text(box->GetSquareAt(188, 50)), "b8");
  EXPECT_EQ(Text(box->GetSquareAt(150, 87)), "a8");
  EXPECT_EQ(Text(box->GetSquareAt(150, 88)), "a7");
  EXPECT_EQ(Text(box->GetSquareAt(400, 300)), "d5");  // the corner of d5, e5, d4 and e4
  EXPECT_EQ(Text(box->GetSquareAt(401, 301)), "e4");
}

TEST_F(DrawingToolBoxTest, ACanvasTooSmallForOnePixelSquaresGetsNoBoard) {
  for (int side : {37, 38}) {
    SCOPED_TRACE(side);
    const bool board = side == 38;  // (38 - 30) / 8 gives squares of one pixel
    // Runs each kind of drawing call, since every one of them has to cope with a toolbox that has
    // no board laid out.
    wxImage image = Paint(side, side, [this] {
      DrawSquares();
      box->DrawPiece(0, 0, 'K');
      box->TintSquare(3, 3, kTint);
      box->DrawArrow(6, 4, 4, 4, kOpaqueArrow);
      box->DrawPromote(0, 4, WHITE);
      box->DrawPieceOnMouse('q');
    });
    EXPECT_EQ(Text(box->GetSquareAt(side / 2, side / 2)) != "none", board);
    // The side of 37 comes first, so the skin has not been scaled yet and still reports 200, its
    // size before any scaling.
    EXPECT_EQ(box->ActiveSkin->GetSquaresSizes(), board ? 1 : 200);
    bool untouched = true;
    for (int x = 0; x < side; ++x) {
      for (int y = 0; y < side; ++y) {
        untouched = untouched && Near(PixelAt(image, x, y), BACKGROUND, 0);
      }
    }
    EXPECT_EQ(untouched, !board);
  }
}

TEST_F(DrawingToolBoxTest, EveryTileLandsOnItsSquareAndPiecesAreCentred) {
  const std::string pieces = "kKqQrRbBnNpP";
  auto squareOf = [](size_t n) {
    // Eight pieces go on the top row and the remaining four on row 3. Piece 9, 'N', lands on (3,
    // 1), which is b5.
    return Coord(static_cast<short>(n / 8 * 3), static_cast<short>(n % 8));
  };
  const wxImage image = Paint(800, 600, [&] {
    DrawSquares();
    for (size_t n = 0; n < pieces.size(); ++n) {
      box->DrawPiece(squareOf(n).i, squareOf(n).j, pieces[n]);
    }
  });
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 8; ++j) {
      const wxPoint corner = Corner800(i, j);
      // One pixel in from the corner lies outside the centred pieces, whose largest leaves 5
      // pixels free, so the square's colour shows on occupied squares too.
      EXPECT_PRED3(Near, PixelAt(image, corner.x + 1, corner.y + 1), SquareColour(i, j), 0)
          << i << ", " << j;
    }
  }
  for (size_t n = 0; n < pieces.size(); ++n) {
    const char letter = pieces[n];
    SCOPED_TRACE(std::string("piece ") + letter);
    const Coord at = squareOf(n);
    const wxPoint centre = Centre800(at.i, at.j);
    const int size = box->ActiveSkin->Get(letter)->GetWidth();
    // A pawn of 55 pixels starts 35 - 27 = 8 pixels into its square and leaves 8 on the other
    // side. The checks below take the first and last column of the piece and the pixel just
    // outside each.
    const int left = centre.x - size / 2;
    const wxColour piece = TileColour(letter);
    const wxColour square = SquareColour(at.i, at.j);
    EXPECT_PRED3(Near, PixelAt(image, centre.x, centre.y), piece, 0);
    EXPECT_PRED3(Near, PixelAt(image, left, centre.y), piece, 0);
    EXPECT_PRED3(Near, PixelAt(image, left + size - 1, centre.y), piece, 0);
    EXPECT_PRED3(Near, PixelAt(image, left - 1, centre.y), square, 0);
    EXPECT_PRED3(Near, PixelAt(image, left + size, centre.y), square, 0);
    EXPECT_PRED3(Near, PixelAt(image, centre.x, centre.y - size / 2 - 1), square, 0);
  }
}

TEST_F(DrawingToolBoxTest, TheDraggedPieceIsCentredOnTheMouseByTheNominalSize) {
  // DrawPieceOnMouse takes its position from this stored event, so it is set before the paint.
  box->MouseEvent.SetPosition(wxPoint(300, 200));
  const wxImage image = Paint(800, 600, [this] { box->DrawPieceOnMouse('k'); });
  // 0.78 × 71 / 2 = 27.69: the king of 57 pixels starts at (272, 172)
  EXPECT_PRED3(Near, PixelAt(image, 272, 172), TileColour('k'), 0);
  // The king's last pixel on both axes is 56 past its first. Together with the checks just outside
  // the left and top edges, this pins down both its place and its size.
  EXPECT_PRED3(Near, PixelAt(image, 272 + 56, 172 + 56), TileColour('k'), 0);
  EXPECT_PRED3(Near, PixelAt(image, 271, 200), BACKGROUND, 0);
  EXPECT_PRED3(Near, PixelAt(image, 300, 171), BACKGROUND, 0);
}

TEST_F(DrawingToolBoxTest, ATintCoversItsSquareAndNoOther) {
  const wxImage image = Paint(800, 600, [this] {
    DrawSquares();
    box->TintSquare(3, 4, kTint);
  });
  const wxColour tinted = Blend(kTint, SquareColour(3, 4));
  const wxPoint corner = Corner800(3, 4);
  // The tint has to reach both the first pixel of the square and the last, 70 further on.
  for (const wxPoint& inside : {corner, corner + wxPoint(70, 70), Centre800(3, 4)}) {
    EXPECT_PRED3(Near, PixelAt(image, inside.x, inside.y), tinted, 2);
  }
  struct Beside {
    int x, y, i, j;
  };
  // One pixel beyond each of the four edges, with the row and column of the neighbour it belongs
  // to, whose plain colour is expected there.
  for (const Beside& b :
       {Beside{corner.x - 1, corner.y + 30, 3, 3}, Beside{corner.x + 71, corner.y + 30, 3, 5},
        Beside{corner.x + 30, corner.y - 1, 2, 4}, Beside{corner.x + 30, corner.y + 71, 4, 4}}) {
    EXPECT_PRED3(Near, PixelAt(image, b.x, b.y), SquareColour(b.i, b.j), 0) << b.i << b.j;
  }
}

// The contrast of two colours as the accessibility guidelines reckon it, from 1 to 21.
double Contrast(const wxColour& a, const wxColour& b) {
  const auto luminance = [](const wxColour& c) {
    const auto linear = [](unsigned char channel) {
      const double v = channel / 255.0;
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.Red()) + 0.7152 * linear(c.Green()) + 0.0722 * linear(c.Blue());
  };
  // Adding 0.05 keeps the divisor above zero and sets the upper limit: white on black is 1.05 /
  // 0.05 = 21. Taking the larger over the smaller makes the order of the arguments irrelevant.
  const double la = luminance(a) + 0.05;
  const double lb = luminance(b) + 0.05;
  return std::max(la, lb) / std::min(la, lb);
}

// A legal move's dot stands out of both kinds of square of the default board
// (assets/boards/mirel_green.png) by at least 3:1.
TEST_F(DrawingToolBoxTest, TargetDotsStandOutOfEitherSquare) {
  for (const wxColour& square : {wxColour(109, 143, 79), wxColour(238, 236, 210)}) {
    // The dot is translucent, so its contrast is taken from the colour it has once painted over
    // the square.
    EXPECT_GE(Contrast(Blend(box->TargetColor, square), square), 3.0)
        << square.GetAsString().utf8_string();
  }
}

TEST_F(DrawingToolBoxTest, TargetsAreADotOnTheSquareAndARingAlongItsEdge) {
  const wxImage image = Paint(800, 600, [this] {
    DrawSquares();
    box->DrawTargetDot(5, 5);
    box->DrawTargetRing(3, 2);
  });
  const wxPoint dot = Centre800(5, 5);
  EXPECT_PRED3(Near, PixelAt(image, dot.x, dot.y), Blend(box->TargetColor, SquareColour(5, 5)), 2);
  EXPECT_PRED3(Near, PixelAt(image, dot.x + 20, dot.y), SquareColour(5, 5), 0);  // past the dot
  const wxPoint ring = Corner800(3, 2);
  const wxColour ringed = Blend(box->TargetColor, SquareColour(3, 2));
  // Three pixels in from the left, top and right edge, at the middle of each side: 67 is 70 - 3.
  // The square's centre and its outermost corner have to stay bare.
  for (const wxPoint& edge :
       {ring + wxPoint(3, 35), ring + wxPoint(35, 3), ring + wxPoint(67, 35)}) {
    EXPECT_PRED3(Near, PixelAt(image, edge.x, edge.y), ringed, 12) << edge.x << "," << edge.y;
  }
  const wxPoint centre = Centre800(3, 2);
  EXPECT_PRED3(Near, PixelAt(image, centre.x, centre.y), SquareColour(3, 2), 0);
  EXPECT_PRED3(Near, PixelAt(image, ring.x + 1, ring.y + 1), SquareColour(3, 2), 0);
}

TEST_F(DrawingToolBoxTest, APieceOnItsWayIsDrawnBetweenTheTwoCentres) {
  const wxImage image = Paint(800, 600, [this] {
    DrawSquares();
    // Columns 0 and 4 at a fraction of 0.5 give column 2, on row 7, which is rank 1.
    box->DrawPieceBetween(7, 0, 7, 4, 0.5, 'R');  // from a1 to e1, half way: over c1
  });
  const wxPoint middle = Centre800(7, 2);
  EXPECT_PRED3(Near, PixelAt(image, middle.x, middle.y), TileColour('R'), 0);
  // Nothing is drawn at either end, so a moving piece is not seen twice.
  for (const int j : {0, 4}) {
    const wxPoint end = Centre800(7, j);
    EXPECT_PRED3(Near, PixelAt(image, end.x, end.y), SquareColour(7, j), 0) << j;
  }
}

TEST(EdgeLabelsTest, FollowTheOrientation) {
  struct Case {
    ORIENTATION orientation;
    const char* below;
    const char* left;
  };
  // Below reads from left to right and Left from top to bottom. For EAST a square's row decides
  // its display column, and row 0 is rank 8, so the ranks run from 8 to 1 below the board.
  for (const Case& c : {Case{NORTH, "abcdefgh", "87654321"}, Case{SOUTH, "hgfedcba", "12345678"},
                        Case{EAST, "87654321", "abcdefgh"}, Case{WEST, "12345678", "abcdefgh"}}) {
    const EdgeLabels labels = LabelsOf(c.orientation);
    EXPECT_EQ(std::string(labels.Below.begin(), labels.Below.end()), c.below) << c.orientation;
    EXPECT_EQ(std::string(labels.Left.begin(), labels.Left.end()), c.left) << c.orientation;
  }
}

// How many pixels of a rectangle have the colour.
int CountColour(const wxImage& image, const wxRect& area, const wxColour& colour) {
  int count = 0;
  // GetBottom and GetRight name the last row and column inside the rectangle, hence the inclusive
  // loops.
  for (int y = area.GetTop(); y <= area.GetBottom(); ++y) {
    for (int x = area.GetLeft(); x <= area.GetRight(); ++x) {
      count += Near(PixelAt(image, x, y), colour, 60) ? 1 : 0;
    }
  }
  return count;
}

TEST_F(DrawingToolBoxTest, CoordinatesStandInTheMarginBesideEachFileAndRank) {
  box->LabelColor = wxColour(250, 250, 250);
  const wxImage image = Paint(800, 600, [this] {
    DrawSquares();
    box->DrawCoordinates();
  });
  // The margin below the board and left of it is 16 pixels wide (the board spans 116..683
  // and 16..583).
  for (int n = 0; n < 8; ++n) {
    // The strip begins at 16 + 568 = 584, the first row below the board. Asking for just a few
    // pixels of the label's colour keeps the check independent of the font's shapes.
    EXPECT_GT(CountColour(image, wxRect(116 + 71 * n, 584, 71, 16), box->LabelColor), 4) << n;
    EXPECT_GT(CountColour(image, wxRect(100, 16 + 71 * n, 16, 71), box->LabelColor), 4) << n;
  }
  EXPECT_EQ(CountColour(image, wxRect(116, 16, 568, 568), box->LabelColor), 0);
  EXPECT_EQ(CountColour(image, wxRect(0, 0, 800, 16), box->LabelColor), 0);  // none above

  box->BoardPadding = 4;  // too narrow a margin to read a label in, from the next layout on
  // The canvas is a pixel wider than before so that this paint lays the board out anew and takes
  // up the changed padding.
  const wxImage narrow = Paint(801, 600, [this] { box->DrawCoordinates(); });
  EXPECT_EQ(CountColour(narrow, wxRect(0, 0, 801, 600), box->LabelColor), 0);
}

struct ArrowCase {
  const char* from;
  const char* to;
  std::vector<const char*> beside;  // squares near the shaft that must stay as they are
};

TEST(LabelFontOfHeight, IsTheFontThePixelSizeGives) {
  for (int height = 7; height <= 60; ++height) {  // labels are never drawn smaller
    // Asking wxFontInfo for a pixel size makes wxWidgets look for the point size that fits.
    // LabelFontOfHeight has to arrive at the same font for each height.
    const wxFont bySearch(wxFontInfo(wxSize(0, height)).Family(wxFONTFAMILY_SWISS));
    const wxFont font = LabelFontOfHeight(height);
    EXPECT_EQ(font.GetPointSize(), bySearch.GetPointSize()) << height << " pixels";
    // The native description covers the whole font, such as its family and weight, where the point
    // size covers only one number.
    EXPECT_EQ(font.GetNativeFontInfoDesc(), bySearch.GetNativeFontInfoDesc()) << height;
  }
}

TEST_F(DrawingToolBoxTest, AnArrowCoversItsSquaresCentresAndNothingBesideIt) {
  const ArrowCase cases[] = {
      {"e2", "e4", {"d3", "f3", "d2", "f4", "e5", "e1"}},
      {"a1", "h1", {"b2", "d2", "g2"}},
      {"g7", "c7", {"d8", "d6", "b7"}},
      {"a1", "c3", {"a2", "b1", "c2", "b3", "a3", "c1"}},
      {"f3", "g1", {"f2", "g2", "f1"}},
  };
  const wxColour arrow = kOpaqueArrow;
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "-" + c.to);
    const Coord from(c.from);
    const Coord to(c.to);
    const wxImage image = Paint(800, 600, [&] {
      DrawSquares();
      box->DrawArrow(from.i, from.j, to.i, to.j, kOpaqueArrow);
    });
    const wxPoint src = Centre800(from.i, from.j);
    const wxPoint dst = Centre800(to.i, to.j);
    // The ends have to be different squares, because along divides by this length.
    const double length = std::hypot(dst.x - src.x, dst.y - src.y);
    auto along = [&](double distance) {  // a point on the line from src towards dst
      return wxPoint(static_cast<int>(std::lround(src.x + (dst.x - src.x) * distance / length)),
                     static_cast<int>(std::lround(src.y + (dst.y - src.y) * distance / length)));
    };
    // For e2-e4 the centres are 142 pixels apart, so the samples lie at 3, 71 and 134: near the
    // start, half way, and in the head just short of the target's centre.
    for (double distance : {3.0, length / 2, length - 8}) {
      const wxPoint p = along(distance);
      EXPECT_PRED3(Near, PixelAt(image, p.x, p.y), arrow, 3) << "at " << distance;
    }
    for (const char* name : c.beside) {
      const Coord square(name);
      const wxPoint p = Centre800(square.i, square.j);
      EXPECT_PRED3(Near, PixelAt(image, p.x, p.y), SquareColour(square.i, square.j), 0) << name;
    }
  }
}

TEST_F(DrawingToolBoxTest, TheArrowBitmapIsTransparentBesideTheShaft) {
  // e2-e4 points up: its bitmap is 37 pixels wide and the shaft 17, both centred on file e.
  const wxImage image = Paint(800, 600, [this] {
    DrawSquares();
    box->DrawArrow(6, 4, 4, 4, kOpaqueArrow);
  });
  const wxPoint e3 = Centre800(5, 4);
  EXPECT_PRED3(Near, PixelAt(image, e3.x, e3.y), kOpaqueArrow, 3);
  // The shaft of 17 pixels reaches 8 to each side of the centre and the bitmap 18. Offsets of 12
  // and 17 are therefore inside the bitmap but beside the shaft, where a bitmap without
  // transparency would cover the square.
  for (int dx : {-17, -12, 12, 17}) {
    EXPECT_PRED3(Near, PixelAt(image, e3.x + dx, e3.y), SquareColour(5, 4), 0) << dx;
  }
}

TEST_F(DrawingToolBoxTest, ATranslucentArrowLetsThePieceUnderItShow) {
  const wxColour translucent(0, 48, 136, 170);
  const wxImage image = Paint(800, 600, [&] {
    DrawSquares();
    box->DrawArrow(6, 4, 4, 4, translucent);
  });
  const wxPoint e3 = Centre800(5, 4);
  // Expects the alpha to be applied once. A shaft painted twice over itself would come out closer
  // to the arrow's full colour.
  EXPECT_PRED3(Near, PixelAt(image, e3.x, e3.y), Blend(translucent, SquareColour(5, 4)), 3);
}

// The arrows' layer is kept from one paint to the next: each paint must still show the arrows,
// the orientation and the size it is asked for, not the ones the layer was made for.
TEST_F(DrawingToolBoxTest, TheArrowsLayerShowsTheArrowsOfEachPaint) {
  const wxColour translucent(0, 48, 136, 170);
  const std::vector<BoardArrow> up{{Coord("e2"), Coord("e4"), translucent}};
  const std::vector<BoardArrow> along{{Coord("a1"), Coord("h1"), translucent}};
  struct Step {
    const std::vector<BoardArrow>* arrows;
    ORIENTATION orientation;
    const char* inked;
    const char* bare;
  };
  // Each step changes one thing from the step before, the arrows or the orientation. A layer kept
  // by mistake would then leave ink on the square expected bare or none on the one expected inked.
  for (const Step& step : {Step{&up, NORTH, "e3", "d1"}, Step{&along, NORTH, "d1", "e3"},
                           Step{&along, SOUTH, "d1", "e3"}, Step{&up, SOUTH, "e3", "d1"}}) {
    SCOPED_TRACE(std::string(step.inked) + (step.orientation == SOUTH ? " turned" : ""));
    box->SetOrientation(step.orientation);
    const wxImage image = Paint(800, 600, [&] {
      DrawSquares();
      box->DrawArrows(*step.arrows);
    });
    const auto at = [&](const char* name) {
      // Pixels are found by the display cell, while the square's colour comes from its row and
      // column in the model. Turning the board round keeps that colour, since 7 - i and 7 - j have
      // the same parity together as i and j.
      const DisplayCell cell = CellOf(step.orientation, Coord(name).i, Coord(name).j);
      return Centre800(cell.r, cell.c);
    };
    const Coord inked(step.inked);
    const Coord bare(step.bare);
    EXPECT_PRED3(Near, PixelAt(image, at(step.inked).x, at(step.inked).y),
                 Blend(translucent, SquareColour(inked.i, inked.j)), 3);
    EXPECT_PRED3(Near, PixelAt(image, at(step.bare).x, at(step.bare).y),
                 SquareColour(bare.i, bare.j), 0);
  }
  // The layer last shown was made for 800 × 600 with the board turned, so this paint changes the
  // size and the orientation at once. On e3 the numbers are 68 + 4 × 33 + 16 = 216 and 18 + 5 × 33
  // + 16 = 199.
  box->SetOrientation(NORTH);
  // On 400 × 300: squares of 33 pixels, the board's corner at (68, 18), e3's centre at
  // (216, 199).
  const wxImage smaller = Paint(400, 300, [&] { box->DrawArrows(up); });
  EXPECT_PRED3(Near, PixelAt(smaller, 216, 199), Blend(translucent, BACKGROUND), 3)
      << "the arrow at the new size";
}

// From (1, 5), SOUTH gives (7 - 1, 7 - 5) = (6, 2), EAST swaps row and column to (5, 1), and WEST
// swaps them and mirrors the column to (5, 7 - 1) = (5, 6).
TEST(CellOf, MapsSquaresByOrientation) {
  struct Case {
    ORIENTATION orientation;
    int r, c;
  };
  // square (1, 5), that is f7
  for (const Case& c : {Case{NORTH, 1, 5}, Case{SOUTH, 6, 2}, Case{EAST, 5, 1}, Case{WEST, 5, 6}}) {
    const DisplayCell cell = CellOf(c.orientation, 1, 5);
    EXPECT_EQ(cell.r, c.r) << c.orientation;
    EXPECT_EQ(cell.c, c.c) << c.orientation;
  }
}

TEST_F(DrawingToolBoxTest, ThePickerPaintsFourSquaresTowardsTheCentre) {
  struct Case {
    const char* pawn;
    model::COLOR colour;
    std::vector<const char*> squares;
    std::string letters;
    const char* next;  // the first square past the picker
  };
  // The picker runs from the promotion square into the board: down the rows from e8 for White, up
  // from e1 for Black. Queen comes first in both, and the case of the letters gives the colour.
  const Case cases[] = {
      {"e8", WHITE, {"e8", "e7", "e6", "e5"}, "QNRB", "e4"},
      {"e1", BLACK, {"e1", "e2", "e3", "e4"}, "qnrb", "e5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pawn);
    const Coord pawn(c.pawn);
    const wxImage image = Paint(800, 600, [&] {
      DrawSquares();
      box->DrawPromote(pawn.i, pawn.j, c.colour);
    });
    for (size_t n = 0; n < c.squares.size(); ++n) {
      const Coord square(c.squares[n]);
      const wxPoint corner = Corner800(square.i, square.j);
      const wxPoint centre = Centre800(square.i, square.j);
      // Each choice stands on white, which covers the board's own square up to its corner.
      EXPECT_PRED3(Near, PixelAt(image, corner.x + 2, corner.y + 2), *wxWHITE, 0) << c.squares[n];
      EXPECT_PRED3(Near, PixelAt(image, centre.x, centre.y), TileColour(c.letters[n]), 0)
          << c.squares[n];
      // The hit test has to name the same piece that was painted on that square, so painting and
      // clicking are checked with one table.
      EXPECT_EQ(Text(box->GetPromotedPiece(pawn.i, pawn.j, square.i, square.j, c.colour)),
                std::string(1, c.letters[n]));
    }
    const Coord next(c.next);
    const wxPoint corner = Corner800(next.i, next.j);
    EXPECT_PRED3(Near, PixelAt(image, corner.x + 2, corner.y + 2), SquareColour(next.i, next.j), 0);
    EXPECT_EQ(Text(box->GetPromotedPiece(pawn.i, pawn.j, next.i, next.j, c.colour)), "none");
    // The square beside the pawn's, on the next file, is outside the picker even though it shares
    // its row.
    EXPECT_EQ(Text(box->GetPromotedPiece(pawn.i, pawn.j, pawn.i, pawn.j + 1, c.colour)), "none");
  }
}

struct BorderCase {
  int side;
  int border, squareSize;
  int a8;    // first pixel of a8 on both axes
  int last;  // last pixel of the bands on both axes
};

// The board's position is centred on its squares' top-left corner: the bands lie around it,
// starting one border width up and left of a8.
TEST_F(DrawingToolBoxTest, BordersFollowTheCanvasWidth) {
  // Eight squares and nine bands make 8 × 75 + 9 × 2 = 618 pixels, from 14 to 631, on the canvas
  // of 650. On 599 they make 8 × 70 + 9 × 1 = 569 pixels, from 14 to 582.
  const BorderCase cases[] = {{650, 2, 75, 16, 631}, {599, 1, 70, 15, 582}};
  box->BorderRatio = 1.0;
  for (const BorderCase& c : cases) {
    SCOPED_TRACE(c.side);
    const wxImage image = Paint(c.side, c.side, [this] {
      DrawSquares();
      box->DrawBorder();
    });
    EXPECT_EQ(box->ActiveSkin->GetSquaresSizes(), c.squareSize);
    const int first = c.a8 - c.border;
    // The next square begins after one square and one band: 16 + 75 + 2 = 93 in the first case, so
    // the band between a8 and b8 fills columns 91 and 92.
    const int b8 = c.a8 + c.squareSize + c.border;
    const int mid = c.a8 + c.squareSize / 2;
    for (int band : {first, c.a8 - 1, b8 - c.border, b8 - 1, c.last}) {
      EXPECT_PRED3(Near, PixelAt(image, band, mid), *wxBLACK, 0) << "column " << band;
      EXPECT_PRED3(Near, PixelAt(image, mid, band), *wxBLACK, 0) << "row " << band;
    }
    EXPECT_PRED3(Near, PixelAt(image, c.a8, mid), SquareColour(0, 0), 0);
    EXPECT_PRED3(Near, PixelAt(image, b8 - c.border - 1, mid), SquareColour(0, 0), 0);
    EXPECT_PRED3(Near, PixelAt(image, b8, mid), SquareColour(0, 1), 0);
    EXPECT_PRED3(Near, PixelAt(image, first - 1, mid), BACKGROUND, 0);
    EXPECT_PRED3(Near, PixelAt(image, c.last + 1, mid), BACKGROUND, 0);
    EXPECT_EQ(Text(box->GetSquareAt(c.a8, c.a8)), "a8");
    // The band around the board belongs to no square.
    EXPECT_EQ(Text(box->GetSquareAt(c.a8 - 1, c.a8)), "none");

    // Painted without squares or bands; only its outermost corners are checked, and they coincide
    // with those of the real border.
    const wxImage fake = Paint(c.side, c.side, [this] { box->DrawFakeBorder(); });
    EXPECT_PRED3(Near, PixelAt(fake, first, first), *wxBLACK, 0);
    EXPECT_PRED3(Near, PixelAt(fake, c.last, c.last), *wxBLACK, 0);
    EXPECT_PRED3(Near, PixelAt(fake, first - 1, first), BACKGROUND, 0);
    EXPECT_PRED3(Near, PixelAt(fake, c.last + 1, c.last), BACKGROUND, 0);
  }
}

TEST_F(DrawingToolBoxTest, WithoutBorderRatioNoBorderIsDrawnAndSquaresTouch) {
  const wxImage image = Paint(800, 600, [this] {
    box->DrawBorder();
    box->DrawFakeBorder();
  });
  // Just outside the board, on its first pixel and in its middle. No squares are drawn here, so
  // any pixel that is not background would come from a border.
  for (const wxPoint& p : {wxPoint(115, 15), wxPoint(116, 16), wxPoint(400, 300)}) {
    EXPECT_PRED3(Near, PixelAt(image, p.x, p.y), BACKGROUND, 0);
  }
}

// The default sheets are looked for in the working directory (or the system's data
// directory) and then under each data root.
class DefaultSheetsTest : public ::testing::Test {
 protected:
  // The old directory is stored before the body switches to the new one. The destructor goes back
  // first, so the temporary directory is no longer the current one when it is removed.
  DefaultSheetsTest() : previous(fs::current_path()) { fs::current_path(dir.Path()); }
  ~DefaultSheetsTest() override { fs::current_path(previous); }

  // Only builds a path. A root exists on disk once a sheet has been written below it, so a name
  // used without one stands for a root that is not there.
  fs::path Root(const char* name) { return dir.Path() / name; }
  static fs::path PieceSheet(const fs::path& root) { return root / "assets/pieces/cburnett.png"; }
  static fs::path SquareSheet(const fs::path& root) {
    return root / "assets/boards/mirel_green.png";
  }

  test::TempDirectory dir;
  fs::path previous;
};

wxColour Centre(const wxBitmap* bitmap) {
  return PixelAt(bitmap->ConvertToImage(), bitmap->GetWidth() / 2, bitmap->GetHeight() / 2);
}

TEST_F(DefaultSheetsTest, TakesTheFirstRootWhoseSheetLoads) {
  // An image of 512 × 512 is refused as a piece sheet, while the same root's square sheet is good.
  // Pieces and squares are searched for separately, so the pieces come from the second root and
  // the squares from the first.
  WritePlainPng(PieceSheet(Root("first")), 512, 512);
  WriteSquareSheet(SquareSheet(Root("first")));
  WritePieceSheet(PieceSheet(Root("second")), 1);
  WriteSquareSheet(SquareSheet(Root("second")), 1);
  test::LogCapture log;
  DrawingToolBox box({Root("missing"), Root("first"), Root("second")});
  EXPECT_PRED3(Near, Centre(box.ActiveSkin->Get('R')), TileColour('R', 1), 0);
  EXPECT_PRED3(Near, Centre(box.ActiveSkin->Get('s')), TileColour('s', 0), 0);
  EXPECT_NE(log.Text().find(PieceSheet(Root("first")).string() + "\": it is 512 × 512"),
            std::string::npos)
      << log.Text();
  // A refused file is logged on its own; the message that no sheet was found is kept for a search
  // that ends with nothing.
  EXPECT_EQ(log.Text().find("No default sheet"), std::string::npos) << log.Text();
}

// An installation's data root holds the sheets as the theme menus list them.
TEST_F(DefaultSheetsTest, FindsTheSheetsInARootsThemeDirectories) {
  // Without the "assets" level that the other roots here have: both layouts are searched.
  WritePieceSheet(Root("installed") / "pieces/cburnett.png", 1);
  WriteSquareSheet(Root("installed") / "boards/mirel_green.png", 1);
  DrawingToolBox box({Root("user"), Root("installed")});
  EXPECT_PRED3(Near, Centre(box.ActiveSkin->Get('R')), TileColour('R', 1), 0);
  EXPECT_PRED3(Near, Centre(box.ActiveSkin->Get('s')), TileColour('s', 1), 0);
}

TEST_F(DefaultSheetsTest, PrefersTheInstalledSheetToTheRoots) {
  if (fs::exists("/usr/share/tarnel/")) {
    GTEST_SKIP() << "the installed sheets come from /usr/share/tarnel here";
  }
  // The path "." resolves against the working directory, which the fixture has moved to its
  // temporary one. Variant 0 is written there and variant 1 below the root, so the colour tells
  // which was taken.
  WritePieceSheet(PieceSheet("."), 0);
  WritePieceSheet(PieceSheet(Root("root")), 1);
  DrawingToolBox box({Root("root")});
  EXPECT_PRED3(Near, Centre(box.ActiveSkin->Get('b')), TileColour('b', 0), 0);
}

TEST_F(DefaultSheetsTest, WithoutAnySheetTheBoardIsStillDrawn) {
  test::LogCapture log;
  DrawingToolBox box({Root("empty")});
  // The message lists the places in the order they are tried: the working directory, the root's
  // theme directory, then the root's "assets".
  EXPECT_NE(
      log.Text().find("No default sheet could be loaded from \"assets/pieces/"
                      "cburnett.png\", \"" +
                      (Root("empty") / "pieces/cburnett.png").string() + "\", \"" +
                      PieceSheet(Root("empty")).string() + "\"; the pieces are drawn as letters."),
      std::string::npos)
      << log.Text();
  EXPECT_NE(log.Text().find("the board is drawn with plain light and dark squares"),
            std::string::npos);

  wxBitmap canvas(800, 600, 24);
  {
    wxMemoryDC dc(canvas);
    box.RefreshDC(dc);
    box.DrawSquare(0, 0, 'S');
    box.DrawSquare(0, 1, 's');
    box.DrawPiece(0, 0, 'K');
  }
  const wxImage image = canvas.ConvertToImage();
  // Two pixels into a8, clear of the king drawn in its middle. One square further right is b8.
  const wxColour light = PixelAt(image, 118, 18);
  const wxColour dark = PixelAt(image, 118 + 71, 18);
  EXPECT_GT(light.GetLuminance(), dark.GetLuminance() + 0.2);
  EXPECT_FALSE(Near(PixelAt(image, 116 + 35, 16 + 15), light, 10));  // the king's disc
}

// A preload tries the same files in the same order; what it found is told as a load would.
TEST_F(DefaultSheetsTest, APreloadGivesWhatALoadGives) {
  WritePlainPng(PieceSheet(Root("first")), 512, 512);
  WritePieceSheet(PieceSheet(Root("second")), 1);
  WriteSquareSheet(SquareSheet(Root("second")), 1);
  WritePieceSheet(PieceSheet(Root("other")), 0);
  const std::vector<fs::path> roots{Root("first"), Root("second")};
  // The first round preloads the roots that are then asked for. The second preloads another root,
  // whose sheet has variant 0, and that result must not be used for these roots.
  for (const auto& preloaded : {roots, std::vector<fs::path>{Root("other")}}) {
    // Starts before the preload, so a message logged by either step is counted.
    test::LogCapture log;
    PreloadDefaultSheets(preloaded);
    DrawingToolBox box(roots);
    EXPECT_PRED3(Near, Centre(box.ActiveSkin->Get('R')), TileColour('R', 1), 0);
    EXPECT_PRED3(Near, Centre(box.ActiveSkin->Get('s')), TileColour('s', 1), 0);
    EXPECT_EQ(box.ActiveSkin->GetPiecesPath(), PieceSheet(Root("second")).string());
    const std::string refusal = PieceSheet(Root("first")).string() + "\": it is 512 × 512";
    const std::size_t told = log.Text().find(refusal);
    EXPECT_NE(told, std::string::npos) << log.Text();
    // Searching again past the first match shows that the refusal is told once, not by the preload
    // and again by the toolbox.
    EXPECT_EQ(log.Text().find(refusal, told + 1), std::string::npos) << log.Text();
  }
}

TEST_F(DefaultSheetsTest, FindsTheProjectsOwnSheetsUnderItsSourceDirectory) {
  test::LogCapture log;
  DrawingToolBox box({Root("empty"), test::SourceDirectory()});
  // An empty root in front of the good one is passed over without a message.
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(box.ActiveSkin->GetPiecesSizes(), 210);
}

}  // namespace
}  // namespace tarnel::gui
