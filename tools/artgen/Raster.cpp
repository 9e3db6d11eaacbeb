/*
 * Works on glyph shapes as coverage masks and blends colours through them into pictures. A mask is
 * read from an image's alpha, then measured, filled or grown, and the result serves as the stencil
 * for a layer on a Canvas. Layers are blended in the order they are painted, so the lowest has to
 * come first. Colours stay in straight-alpha floats until ToImage rounds them to bytes.
 */
#include "Raster.hpp"

#include <wx/image.h>

#include <algorithm>
#include <cmath>

namespace tarnel::artgen {

namespace {

// The coverage from which a pixel counts as ink. Measuring, filling and growing share it, so they
// agree on where a shape ends.
constexpr float kInked = 0.5f;

// Far enough that no real distance comes near it.
constexpr double kFar = 1e20;

// Squared distance transform of one line (Felzenszwalb and Huttenlocher): the lower envelope
// of the parabolas rooted at each sample. `v` and `z` are scratch space of n and n + 1.
void DistanceLine(const std::vector<double>& f, std::vector<double>& d, std::vector<int>& v,
                  std::vector<double>& z) {
  const int n = static_cast<int>(f.size());
  // The x at which the parabolas of samples q and p are equally high. Callers pass q greater than
  // p, so the divisor is positive.
  auto crossing = [&](int q, int p) {
    return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * q - 2.0 * p);
  };
  int k = 0;
  v[0] = 0;
  z[0] = -kFar;
  z[1] = kFar;
  for (int q = 1; q < n; ++q) {
    double s = crossing(q, v[k]);
    // The last parabola is hidden when the new one overtakes it at or before the start of its
    // stretch, so it is dropped. The first is never dropped: with heights up to kFar a crossing
    // lies no lower than about -kFar / 2, above z[0].
    while (s <= z[k]) {
      --k;
      s = crossing(q, v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kFar;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    const double dq = q - v[k];
    d[q] = dq * dq + f[v[k]];
  }
}

// Euclidean distance from every pixel to the nearest inked pixel.
std::vector<double> DistanceToInk(const Mask& shape) {
  const int w = shape.width, h = shape.height;
  std::vector<double> grid(w * h);
  for (int i = 0; i < w * h; ++i) grid[i] = shape.cover[i] >= kInked ? 0 : kFar;
  const int n = std::max(w, h);
  std::vector<double> f, d;
  std::vector<int> v(n);
  std::vector<double> z(n + 1);
  for (int x = 0; x < w; ++x) {
    f.resize(h);
    d.resize(h);
    for (int y = 0; y < h; ++y) f[y] = grid[y * w + x];
    DistanceLine(f, d, v, z);
    for (int y = 0; y < h; ++y) grid[y * w + x] = d[y];
  }
  // The row pass builds on the squared distances of the column pass, so the root is taken only
  // here, at the end.
  for (int y = 0; y < h; ++y) {
    f.assign(grid.begin() + y * w, grid.begin() + (y + 1) * w);
    d.resize(w);
    DistanceLine(f, d, v, z);
    for (int x = 0; x < w; ++x) grid[y * w + x] = std::sqrt(d[x]);
  }
  return grid;
}

// Composites straight-alpha colours, weighting each by its share of the result's alpha. A
// half-opaque source over an opaque colour gives their plain average at alpha 1. The early return
// avoids dividing by zero when both are transparent.
Colour Over(const Colour& dst, const Colour& src) {
  const float a = src.a + dst.a * (1 - src.a);
  if (a <= 0) return Colour{0, 0, 0, 0};
  auto blend = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
  return Colour{blend(src.r, dst.r), blend(src.g, dst.g), blend(src.b, dst.b), a};
}

unsigned char Byte(float v) {
  return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

Colour Mix(const Colour& from, const Colour& to, float t) {
  auto lerp = [t](float a, float b) { return a + (b - a) * t; };
  return Colour{lerp(from.r, to.r), lerp(from.g, to.g), lerp(from.b, to.b), lerp(from.a, to.a)};
}

Colour Hex(unsigned rgb, float alpha) {
  return Colour{((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
}

Mask::Mask(int width, int height) : width(width), height(height), cover(width * height, 0.0f) {}

// The image must have an alpha channel, as GetAlpha returns null without one.
Mask AlphaOf(const wxImage& image) {
  Mask mask(image.GetWidth(), image.GetHeight());
  const unsigned char* alpha = image.GetAlpha();
  for (int i = 0; i < mask.width * mask.height; ++i) mask.cover[i] = alpha[i] / 255.0f;
  return mask;
}

Box InkBox(const Mask& mask) {
  // Starts inside out, so the first inked pixel sets all four sides. Without ink, right stays at
  // -1, below left, and the box reports itself empty.
  Box box{mask.width, mask.height, -1, -1};
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (mask.at(x, y) < kInked) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// Floods inwards from the border pixels and treats what the flood misses as body. Steps go only
// sideways and up or down, so ink that touches just at corners still closes a shape.
Mask FillEnclosed(const Mask& ink) {
  const int w = ink.width, h = ink.height;
  std::vector<char> outside(w * h, 0);
  std::vector<int> todo;
  auto reach = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const int i = y * w + x;
    if (outside[i] || ink.cover[i] >= kInked) return;
    // Marking a pixel as it is pushed keeps it from entering the list twice.
    outside[i] = 1;
    todo.push_back(i);
  };
  for (int x = 0; x < w; ++x) {
    reach(x, 0);
    reach(x, h - 1);
  }
  for (int y = 0; y < h; ++y) {
    reach(0, y);
    reach(w - 1, y);
  }
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    const int x = i % w, y = i / w;
    reach(x + 1, y);
    reach(x - 1, y);
    reach(x, y + 1);
    reach(x, y - 1);
  }
  Mask body(w, h);
  // Outside pixels keep their faint coverage, which preserves the antialiased rim of the glyph.
  for (int i = 0; i < w * h; ++i) body.cover[i] = outside[i] ? ink.cover[i] : 1.0f;
  return body;
}

// Turns distance into coverage with a ramp one pixel wide. With a radius of 3, a pixel 3 away from
// the ink is full, one 3.5 away is half covered and one 4 away gets nothing. A mask without ink
// comes back unchanged.
Mask Grow(const Mask& shape, double radius) {
  const std::vector<double> distance = DistanceToInk(shape);
  Mask grown(shape.width, shape.height);
  for (size_t i = 0; i < grown.cover.size(); ++i) {
    // The shape's edge lies half a pixel beyond the centres of its inked pixels.
    const double edge = std::clamp(radius + 1.0 - distance[i], 0.0, 1.0);
    grown.cover[i] = std::max(shape.cover[i], static_cast<float>(edge));
  }
  return grown;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(width * height, Colour{0, 0, 0, 0}) {}

// The mask must be at least as large as the canvas, since it is read at each canvas pixel. Rows
// outside the range take the nearer end colour, and a range with toY not below fromY paints
// everything in `top`.
void Canvas::Paint(const Mask& mask, const Colour& top, const Colour& bottom, int fromY, int toY) {
  for (int y = 0; y < height_; ++y) {
    const float t = toY > fromY ? std::clamp(float(y - fromY) / float(toY - fromY), 0.0f, 1.0f) : 0;
    const Colour colour = Mix(top, bottom, t);
    for (int x = 0; x < width_; ++x) {
      Colour src = colour;
      src.a *= mask.at(x, y);
      if (src.a > 0) pixels_[y * width_ + x] = Over(pixels_[y * width_ + x], src);
    }
  }
}

// Colours are summed weighted by alpha so that transparent pixels do not darken the edges: one
// opaque red pixel among three clear ones gives pure red at alpha 0.25. An odd last row or column
// is dropped.
Canvas Canvas::HalfSize() const {
  Canvas half(width_ / 2, height_ / 2);
  for (int y = 0; y < half.height_; ++y) {
    for (int x = 0; x < half.width_; ++x) {
      Colour sum{0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const Colour& p = pixels_[(2 * y + dy) * width_ + 2 * x + dx];
          sum.r += p.r * p.a;
          sum.g += p.g * p.a;
          sum.b += p.b * p.a;
          sum.a += p.a;
        }
      }
      Colour& out = half.pixels_[y * half.width_ + x];
      out = sum.a > 0 ? Colour{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 4}
                      : Colour{0, 0, 0, 0};
    }
  }
  return half;
}

// Overwrites the pixels, alpha included, instead of blending. The tile must fit inside the canvas
// at this position, as nothing is clipped.
void Canvas::Place(const Canvas& tile, int x, int y) {
  for (int ty = 0; ty < tile.height_; ++ty) {
    for (int tx = 0; tx < tile.width_; ++tx) {
      pixels_[(y + ty) * width_ + x + tx] = tile.pixels_[ty * tile.width_ + tx];
    }
  }
}

wxImage Canvas::ToImage() const {
  wxImage image(width_, height_);
  image.InitAlpha();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  for (int i = 0; i < width_ * height_; ++i) {
    const Colour& p = pixels_[i];
    rgb[3 * i] = Byte(p.r);
    rgb[3 * i + 1] = Byte(p.g);
    rgb[3 * i + 2] = Byte(p.b);
    alpha[i] = Byte(p.a);
  }
  return image;
}

}  // namespace tarnel::artgen
