#include "gui/board/controller/ArrowOutlines.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <thread>

namespace tarnel::gui {

namespace {

const double SQRT_3 = 1.7320508075688767;
// Bands of fewer rows would cost more in their start than they save.
constexpr int kLeastBandRows = 64;

// Cairo's pixels hold their colour multiplied by their alpha, a 32-bit word to a pixel.
struct Canvas {
  std::vector<std::uint32_t> Pixels;
  int Width;
  int Height;
};

// Paints the rows [top, bottom) of the canvas.
void PaintBand(Canvas& canvas, int top, int bottom, const wxRect& area, double scale,
               const std::vector<ArrowInk>& inks) {
  const int stride = canvas.Width * 4;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(canvas.Pixels.data() + top * canvas.Width),
      CAIRO_FORMAT_ARGB32, canvas.Width, bottom - top, stride);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, 0, -top);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -area.x, -area.y);
  // Four by four samples a pixel: smooth edges at a fraction of the finest sampling's cost.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (const ArrowInk& ink : inks) {
    for (const ArrowCorners& outline : ink.Outlines) {
      cairo_move_to(cr, outline[0].m_x, outline[0].m_y);
      for (std::size_t n = 1; n < outline.size(); ++n) {
        cairo_line_to(cr, outline[n].m_x, outline[n].m_y);
      }
      cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, ink.Colour.Red() / 255.0, ink.Colour.Green() / 255.0,
                          ink.Colour.Blue() / 255.0, ink.Colour.Alpha() / 255.0);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
}

// The canvas as an image with an alpha channel, the colours divided by their alpha again.
wxImage ImageOf(const Canvas& canvas) {
  wxImage image(canvas.Width, canvas.Height, false);
  image.SetAlpha();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  for (std::size_t n = 0; n < canvas.Pixels.size(); ++n) {
    const std::uint32_t pixel = canvas.Pixels[n];
    const unsigned a = pixel >> 24;
    alpha[n] = static_cast<unsigned char>(a);
    for (int channel = 0; channel < 3; ++channel) {
      const unsigned premultiplied = (pixel >> (16 - 8 * channel)) & 0xff;
      rgb[3 * n + channel] = static_cast<unsigned char>(
          a == 0 ? 0 : std::min(255u, (premultiplied * 255 + a / 2) / a));
    }
  }
  return image;
}

}  // namespace

ArrowCorners ArrowOutline(wxPoint src, wxPoint dst, double thickness) {
  const double length = std::hypot(dst.x - src.x, dst.y - src.y);
  const double head = thickness / 2 * SQRT_3;
  const double shaft = thickness / 2.1 / 2;
  const double neck = std::max(0.0, length - head);
  // Along the arrow and across it, as unit vectors on the screen.
  const double ax = (dst.x - src.x) / length;
  const double ay = (dst.y - src.y) / length;
  const auto point = [&](double along, double across) {
    return wxPoint2DDouble(src.x + along * ax - across * ay, src.y + along * ay + across * ax);
  };
  return {point(0, -shaft), point(neck, -shaft),        point(neck, -thickness / 2),
          point(length, 0), point(neck, thickness / 2), point(neck, shaft),
          point(0, shaft)};
}

wxImage PaintArrowInks(const wxRect& area, double scale, const std::vector<ArrowInk>& inks) {
  Canvas canvas;
  canvas.Width = std::max(1, static_cast<int>(std::lround(area.width * scale)));
  canvas.Height = std::max(1, static_cast<int>(std::lround(area.height * scale)));
  canvas.Pixels.assign(static_cast<std::size_t>(canvas.Width) * canvas.Height, 0);
  const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int bands = std::clamp(canvas.Height / kLeastBandRows, 1, std::min(threads, 8));
  std::vector<std::future<void>> painting;
  for (int band = 1; band < bands; ++band) {
    painting.push_back(std::async(std::launch::async, [&, band] {
      PaintBand(canvas, canvas.Height * band / bands, canvas.Height * (band + 1) / bands, area,
                scale, inks);
    }));
  }
  PaintBand(canvas, 0, canvas.Height / bands, area, scale, inks);
  for (auto& band : painting) {
    band.get();
  }
  return ImageOf(canvas);
}

}  // namespace tarnel::gui
