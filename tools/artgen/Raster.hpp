#pragma once

#include <vector>

class wxImage;

namespace tarnel::artgen {

// A straight-alpha colour with components in 0..1.
struct Colour {
  float r = 0, g = 0, b = 0, a = 1;
};

Colour Mix(const Colour& from, const Colour& to, float t);
Colour Hex(unsigned rgb, float alpha = 1);

// One coverage value in 0..1 per pixel.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<float> cover;

  Mask(int width, int height);
  float& at(int x, int y) { return cover[y * width + x]; }
  float at(int x, int y) const { return cover[y * width + x]; }
};

// The inked pixels' bounding box; empty when nothing is inked.
struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
  bool empty() const { return right < left; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

Mask AlphaOf(const wxImage& image);
Box InkBox(const Mask& mask);
// The outline glyphs are open inside: every pixel that the outside cannot reach without
// crossing ink belongs to the body.
Mask FillEnclosed(const Mask& ink);
// Grows the shape by `radius` pixels with an antialiased edge.
Mask Grow(const Mask& shape, double radius);

// An RGBA canvas that layers are painted onto with the "over" rule.
class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Paints `colour` through `mask`; the colour runs from `top` at row `fromY` to `bottom`
  // at row `toY`.
  void Paint(const Mask& mask, const Colour& top, const Colour& bottom, int fromY, int toY);
  // Halves the size, averaging 2 x 2 blocks with their alpha taken into account.
  Canvas HalfSize() const;
  wxImage ToImage() const;
  void Place(const Canvas& tile, int x, int y);

 private:
  int width_;
  int height_;
  std::vector<Colour> pixels_;
};

}  // namespace tarnel::artgen
