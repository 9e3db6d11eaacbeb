#include "SquareSheet.hpp"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cmath>
#include <memory>
#include <random>

namespace tarnel::artgen {

namespace {

constexpr int kTile = 200;

wxColour ToWx(const Colour& c) {
  auto byte = [](float v) { return static_cast<unsigned char>(std::lround(v * 255)); };
  return wxColour(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// A fixed seed keeps the sheets the same from one run to the next.
class Dice {
 public:
  explicit Dice(unsigned seed) : engine_(seed) {}
  double Between(double low, double high) {
    return low + (high - low) * (engine_() / 4294967296.0);
  }

 private:
  std::mt19937 engine_;
};

void DrawGrain(wxGraphicsContext& gc, const Colour& base, int left, Dice& dice) {
  const Colour darker = Mix(base, Hex(0x2a1606), 0.45f);
  for (double y = -10; y < kTile + 10; y += dice.Between(3, 9)) {
    Colour line = darker;
    line.a = dice.Between(0.08, 0.28);
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(ToWx(line)).Width(dice.Between(0.6, 2.4))));
    const double wave = dice.Between(2, 6);
    const double length = dice.Between(120, 260);
    const double phase = dice.Between(0, 6.283);
    const double tilt = dice.Between(-0.05, 0.05);
    wxGraphicsPath path = gc.CreatePath();
    for (int x = 0; x <= kTile; x += 4) {
      const double curve = y + tilt * x + wave * std::sin(6.283 * x / length + phase);
      if (x == 0) {
        path.MoveToPoint(left + x, curve);
      } else {
        path.AddLineToPoint(left + x, curve);
      }
    }
    gc.StrokePath(path);
  }
}

void DrawSheen(wxGraphicsContext& gc, const Colour& base, int left) {
  Colour bright = Mix(base, Hex(0xffffff), 0.12f);
  Colour shade = Mix(base, Hex(0x000000), 0.06f);
  gc.SetPen(wxNullPen);
  gc.SetBrush(gc.CreateLinearGradientBrush(left, 0, left + kTile, kTile, ToWx(bright),
                                           ToWx(shade)));
  gc.DrawRectangle(left, 0, kTile, kTile);
}

void DrawSquare(wxGraphicsContext& gc, const Colour& base, Surface surface, int left,
                Dice& dice) {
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
    std::unique_ptr<wxGraphicsContext> gc(
        wxGraphicsRenderer::GetDefaultRenderer()->CreateContextFromImage(sheet));
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    DrawSquare(*gc, look.dark, look.surface, 0, dice);
    DrawSquare(*gc, look.light, look.surface, kTile, dice);
  }
  return sheet;
}

}  // namespace tarnel::artgen
