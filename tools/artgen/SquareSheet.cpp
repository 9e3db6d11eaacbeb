/*
 * Paints a dark and a light square side by side on one image. Each square is clipped to its own
 * tile, filled with its base colour and then given its surface on top. All random values come from
 * one generator passed down through the calls, so adding, removing or reordering a draw changes
 * the grain that follows it.
 */
#include "SquareSheet.hpp"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cmath>
#include <memory>
#include <random>

#include "Sheet.hpp"

namespace tarnel::artgen {

namespace {

// Components must already lie in 0..1, because nothing is clamped here.
wxColour ToWx(const Colour& c) {
  auto byte = [](float v) { return static_cast<unsigned char>(std::lround(v * 255)); };
  return wxColour(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// A fixed seed keeps the sheets the same from one run to the next.
class Dice {
 public:
  explicit Dice(unsigned seed) : engine_(seed) {}
  double Between(double low, double high) {
    // The engine yields 32-bit values, so dividing by 2 to the power 32 gives a fraction that
    // stays below 1.
    return low + (high - low) * (engine_() / 4294967296.0);
  }

 private:
  std::mt19937 engine_;
};

void StrokeGrainLine(wxGraphicsContext& gc, const Colour& colour, double width, double y, int left,
                     Dice& dice) {
  gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(ToWx(colour)).Width(width)));
  const double wave = dice.Between(0.4, 2.2);
  const double length = dice.Between(160, 420);
  const double phase = dice.Between(0, 6.283);
  const double tilt = dice.Between(-0.02, 0.02);
  wxGraphicsPath path = gc.CreatePath();
  path.MoveToPoint(left, y + wave * std::sin(phase));
  for (int x = 4; x <= kTile; x += 4) {
    // The tilt adds up along the line: at 0.02 it has moved 4 pixels after 200.
    path.AddLineToPoint(left + x, y + tilt * x + wave * std::sin(6.283 * x / length + phase));
  }
  gc.StrokePath(path);
}

// Broad soft bands under many fine lines, all running along the square.
void DrawGrain(wxGraphicsContext& gc, const Colour& base, int left, Dice& dice) {
  Colour darker = Mix(base, Hex(0x2a1606), 0.45f);
  for (double y = dice.Between(0, 30); y < kTile; y += dice.Between(30, 60)) {
    darker.a = dice.Between(0.04, 0.08);
    StrokeGrainLine(gc, darker, dice.Between(8, 18), y, left, dice);
  }
  // The lines begin above the tile and may run past its bottom, so that tilted ones still reach
  // the edges.
  for (double y = -4; y < kTile + 4; y += dice.Between(2, 7)) {
    darker.a = dice.Between(0.05, 0.2);
    StrokeGrainLine(gc, darker, dice.Between(0.5, 1.6), y, left, dice);
  }
}

void DrawSheen(wxGraphicsContext& gc, const Colour& base, int left) {
  Colour bright = Mix(base, Hex(0xffffff), 0.12f);
  Colour shade = Mix(base, Hex(0x000000), 0.06f);
  gc.SetPen(wxNullPen);
  gc.SetBrush(
      gc.CreateLinearGradientBrush(left, 0, left + kTile, kTile, ToWx(bright), ToWx(shade)));
  gc.DrawRectangle(left, 0, kTile, kTile);
}

void DrawSquare(wxGraphicsContext& gc, const Colour& base, Surface surface, int left, Dice& dice) {
  // Clip intersects with the region already set, so without the reset the second square would have
  // nothing left to draw in. The clip itself keeps wide strokes off the neighbouring square.
  gc.ResetClip();
  gc.Clip(left, 0, kTile, kTile);
  gc.SetPen(wxNullPen);
  gc.SetBrush(wxBrush(ToWx(base)));
  gc.DrawRectangle(left, 0, kTile, kTile);
  switch (surface) {
    case Surface::kPlain:
      break;
    case Surface::kWoodGrain:
      DrawGrain(gc, base, left, dice);
      break;
    case Surface::kSheen:
      DrawSheen(gc, base, left);
      break;
  }
}

}  // namespace

wxImage DrawSquareSheet(const SquareLook& look) {
  wxImage sheet(2 * kTile, kTile);
  Dice dice(20261220);
  {
    // The inner scope destroys the context, which writes the drawing into the sheet before it is
    // returned.
    std::unique_ptr<wxGraphicsContext> gc(
        wxGraphicsRenderer::GetDefaultRenderer()->CreateContextFromImage(sheet));
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    DrawSquare(*gc, look.dark, look.surface, 0, dice);
    DrawSquare(*gc, look.light, look.surface, kTile, dice);
  }
  return sheet;
}

}  // namespace tarnel::artgen
