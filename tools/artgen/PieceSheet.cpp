#include "PieceSheet.hpp"

#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "Sheet.hpp"

namespace tarnel::artgen {

namespace {

// Pieces are drawn at twice the sheet's size and halved, for smoother edges.
constexpr int kOversample = 2;
constexpr int kWork = kTile * kOversample;
constexpr double kMargin = 3 * kOversample;
// Glyphs are first drawn at this size to measure them.
constexpr int kMeasurePixels = 300;
constexpr int kMeasureCanvas = 800;
constexpr double kMeasureOrigin = 100;

struct Row {
  wxUniChar outlined;  // the filled glyph follows six code points later
  // The board shows queens and kings enlarged; drawing them that much smaller in their tiles
  // keeps every piece at the font's own proportions.
  double enlargement;
  bool pawn;
};

const std::array<Row, 6> kRows = {{
    {0x2654, kKingEnlargement, false},   // king
    {0x2655, kQueenEnlargement, false},  // queen
    {0x2656, 1.0, false},                // rook
    {0x2657, 1.0, false},                // bishop
    {0x2658, 1.0, false},                // knight
    {0x2659, 1.0, true},                 // pawn
}};

double SizeOf(const Row& row, const PieceLook& look) { return row.pawn ? look.pawnSize : 1.0; }

wxUniChar GlyphOf(const Row& row, bool filled) {
  return filled ? wxUniChar(row.outlined.GetValue() + 6) : row.outlined;
}

// Draws one glyph in black on a transparent canvas of side `canvas`, scaled by `scale` with
// its text origin at (x, y), and returns its coverage.
Mask RenderGlyph(const wxFont& font, wxUniChar glyph, int canvas, double scale, double x,
                 double y) {
  wxImage image(canvas, canvas);
  image.InitAlpha();
  std::memset(image.GetAlpha(), 0, canvas * canvas);
  {
    std::unique_ptr<wxGraphicsContext> gc(
        wxGraphicsRenderer::GetDefaultRenderer()->CreateContextFromImage(image));
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    gc->Translate(x, y);
    gc->Scale(scale, scale);
    gc->SetFont(font, *wxBLACK);
    gc->DrawText(wxString(glyph), 0, 0);
  }  // the context writes back into the image when it goes
  return AlphaOf(image);
}

// The glyph's ink box relative to its text origin, at the measuring size.
Box MeasureGlyph(const wxFont& font, wxUniChar glyph) {
  Box box = InkBox(RenderGlyph(font, glyph, kMeasureCanvas, 1.0, kMeasureOrigin, kMeasureOrigin));
  box.left -= kMeasureOrigin;
  box.right -= kMeasureOrigin;
  box.top -= kMeasureOrigin;
  box.bottom -= kMeasureOrigin;
  return box;
}

// Where the pieces go. Every piece shares one scale and one baseline in a frame that stands
// for the tile as the board shows it; each tile then shrinks that frame about its centre by its
// piece's enlargement.
struct Layout {
  double scale;
  double baseline;
};

Layout PlanLayout(const wxFont& font, const PieceLook& look, double outline) {
  const double centre = kWork / 2.0;
  double scale = 1e9;
  double tallest = 0;
  for (const Row& row : kRows) {
    const Box box = MeasureGlyph(font, row.outlined);
    const double height = SizeOf(row, look) * box.height();
    const double width = SizeOf(row, look) * box.width();
    tallest = std::max(tallest, height);
    scale = std::min(scale, (kWork - 2 * kMargin - 2 * outline) / height);
    scale = std::min(scale, (row.enlargement * (kWork - 2 * kMargin) - 2 * outline) / width);
  }
  return Layout{scale, centre + scale * tallest / 2};
}

Canvas DrawPiece(const wxFont& font, const Layout& layout, const Row& row, double size,
                 const SideLook& side) {
  const wxUniChar glyph = GlyphOf(row, side.filledGlyphs);
  const Box box = MeasureGlyph(font, glyph);
  const double centre = kWork / 2.0;
  const double shrink = 1.0 / row.enlargement;
  const double scale = layout.scale * size;
  const double originX = centre - scale * (box.left + box.right + 1) / 2.0;
  const double originY = layout.baseline - scale * (box.bottom + 1);
  const Mask ink =
      RenderGlyph(font, glyph, kWork, scale * shrink, centre + (originX - centre) * shrink,
                  centre + (originY - centre) * shrink);
  const Mask body = FillEnclosed(ink);
  const Box drawn = InkBox(body);

  Canvas tile(kWork, kWork);
  tile.Paint(Grow(body, side.outlineWidth * kOversample * shrink), side.outline, side.outline, 0,
             0);
  tile.Paint(body, side.silhouette.top, side.silhouette.bottom, drawn.top, drawn.bottom);
  tile.Paint(ink, side.ink.top, side.ink.bottom, drawn.top, drawn.bottom);
  return tile.HalfSize();
}

}  // namespace

SideLook FilledSide(const Colour& edge, double edgeWidth, const Colour& details,
                    const Gradient& body) {
  return SideLook{true, edge, edgeWidth, Gradient{details, details}, body};
}

SideLook OutlinedSide(const Colour& line, double outlineWidth, const Gradient& body) {
  return SideLook{false, line, outlineWidth, body, Gradient{line, line}};
}

bool LoadFont(const PieceLook& look) { return wxFont::AddPrivateFont(look.fontFile); }

wxImage DrawPieceSheet(const PieceLook& look) {
  const wxFont font(wxFontInfo(wxSize(0, kMeasurePixels)).FaceName(look.fontFace));
  const double outline = std::max(look.black.outlineWidth, look.white.outlineWidth) * kOversample;
  const Layout layout = PlanLayout(font, look, outline);
  Canvas sheet(2 * kTile, 6 * kTile);
  for (size_t i = 0; i < kRows.size(); ++i) {
    const double size = SizeOf(kRows[i], look);
    sheet.Place(DrawPiece(font, layout, kRows[i], size, look.black), 0, i * kTile);
    sheet.Place(DrawPiece(font, layout, kRows[i], size, look.white), kTile, i * kTile);
  }
  return sheet.ToImage();
}

}  // namespace tarnel::artgen
