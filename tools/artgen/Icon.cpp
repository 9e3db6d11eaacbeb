/*
 * Describes the program's icon as a list of simple shapes and renders that list either as SVG text
 * or as a bitmap. IconShapes builds the list once, and IconSvg and IconImage walk it in the same
 * order, so later shapes cover earlier ones in both. The two renderers read the numbers of a shape
 * by position according to its kind, so a change to that layout must be made in the builders and
 * in both switches. Coordinates are in units of the icon canvas, with y growing downwards.
 */
#include "Icon.hpp"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace tarnel::artgen {

namespace {

constexpr unsigned kOutline = 0x1f2a24;
constexpr double kOutlineWidth = 7;
constexpr unsigned kFrame = 0x5b3a24;
constexpr unsigned kDarkSquare = 0x58894f;
constexpr unsigned kLightSquare = 0xe9edc8;
constexpr unsigned kPawn = 0xf7f3ea;

IconShape Rect(double x, double y, double width, double height, double radius, unsigned fill,
               bool outlined) {
  return {IconShape::Kind::RoundedRect, {x, y, width, height, radius}, fill, outlined};
}

// The pawn's body: its sides curve inwards from the broad foot to the narrow neck.
IconShape PawnBody() {
  // The ends lie behind other shapes: the neck at 118 behind the collar, which spans 108 to 124,
  // and the foot at 196 behind the base, which starts at 192.
  const double neckY = 118, footY = 196, neckHalf = 20, footHalf = 46, centre = 128;
  const int steps = 12;
  std::vector<double> right, left;
  for (int n = 0; n <= steps; ++n) {
    const double t = static_cast<double>(n) / steps;
    // Squaring t keeps the body slim for longer: halfway down the half width is 20 + 26 * 0.25 =
    // 26.5, where straight sides would give 33.
    const double half = neckHalf + (footHalf - neckHalf) * t * t;
    const double y = neckY + (footY - neckY) * t;
    right.insert(right.end(), {centre + half, y});
    // Inserting each pair at the front reverses the points but keeps x before y. Appended to the
    // right side, they close the outline without crossing it.
    left.insert(left.begin(), {centre - half, y});  // walked back up on the left
  }
  right.insert(right.end(), left.begin(), left.end());
  return {IconShape::Kind::Polygon, right, kPawn, true};
}

std::string Hex(unsigned rgb) {
  // Exactly "#", six digits and the terminator, so the colour must fit in 24 bits. The zero
  // padding keeps a colour with a small red part six digits long.
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", rgb);
  return text;
}

std::string Number(double value) {
  // %g drops needless zeros, so 256.0 becomes "256" and 26.5 stays "26.5".
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

wxColour Colour(unsigned rgb) {
  return wxColour((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

}  // namespace

std::vector<IconShape> IconShapes() {
  std::vector<IconShape> shapes{Rect(8, 8, 240, 240, 40, kFrame, true)};
  // Four squares of 48 from 32 end at 224, which leaves a rim of 24 units of the frame on each
  // side.
  const double square = 48, left = 32;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      const unsigned fill = (row + column) % 2 == 0 ? kLightSquare : kDarkSquare;
      shapes.push_back(
          Rect(left + column * square, left + row * square, square, square, 0, fill, false));
    }
  }
  // The body goes before the collar and the foot so that they cover its flat ends. The head, drawn
  // after the collar, reaches down to 80 + 28 = 108, just where the collar begins.
  shapes.push_back(PawnBody());
  shapes.push_back(Rect(92, 108, 72, 16, 8, kPawn, true));  // the collar
  shapes.push_back({IconShape::Kind::Circle, {128, 80, 28}, kPawn, true});
  shapes.push_back(Rect(68, 192, 120, 26, 10, kPawn, true));  // the foot
  return shapes;
}

std::string IconSvg(const std::vector<IconShape>& shapes) {
  const std::string side = Number(kIconCanvas);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + " " + side + "\">\n";
  for (const IconShape& shape : shapes) {
    const auto& v = shape.numbers;
    std::string element;
    switch (shape.kind) {
      case IconShape::Kind::RoundedRect:
        element = "<rect x=\"" + Number(v[0]) + "\" y=\"" + Number(v[1]) + "\" width=\"" +
                  Number(v[2]) + "\" height=\"" + Number(v[3]) + "\" rx=\"" + Number(v[4]) + "\"";
        break;
      case IconShape::Kind::Circle:
        element = "<circle cx=\"" + Number(v[0]) + "\" cy=\"" + Number(v[1]) + "\" r=\"" +
                  Number(v[2]) + "\"";
        break;
      case IconShape::Kind::Polygon: {
        element = "<polygon points=\"";
        // The numbers are x and y in turn, so their count must be even; a space goes only between
        // the pairs.
        for (std::size_t n = 0; n < v.size(); n += 2) {
          element += (n > 0 ? " " : "") + Number(v[n]) + "," + Number(v[n + 1]);
        }
        element += "\"";
        break;
      }
    }
    // The element is still open here: fill and stroke are common to all kinds, and the closing
    // "/>" is added after them.
    element += " fill=\"" + Hex(shape.fill) + "\"";
    if (shape.outlined) {
      element += " stroke=\"" + Hex(kOutline) + "\" stroke-width=\"" + Number(kOutlineWidth) +
                 "\" stroke-linejoin=\"round\"";
    }
    svg += "  " + element + "/>\n";
  }
  return svg + "</svg>\n";
}

wxImage IconImage(const std::vector<IconShape>& shapes, int side) {
  wxImage image(side, side);
  image.InitAlpha();
  // Starts fully transparent, so that the corners outside the rounded frame stay clear.
  std::fill_n(image.GetAlpha(), side * side, 0);
  {
    // The context must be gone before the image is returned, since the drawing is written back
    // into the image when it is destroyed; the inner block sees to that.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    // kIconCanvas is a double, so a side of 64 gives 0.25 and not an integer 0. From here on
    // shapes and pen width are in canvas units.
    gc->Scale(side / kIconCanvas, side / kIconCanvas);
    const wxGraphicsPen outline =
        gc->CreatePen(wxGraphicsPenInfo(Colour(kOutline), kOutlineWidth).Join(wxJOIN_ROUND));
    for (const IconShape& shape : shapes) {
      const auto& v = shape.numbers;
      wxGraphicsPath path = gc->CreatePath();
      switch (shape.kind) {
        case IconShape::Kind::RoundedRect:
          path.AddRoundedRectangle(v[0], v[1], v[2], v[3], v[4]);
          break;
        case IconShape::Kind::Circle:
          path.AddCircle(v[0], v[1], v[2]);
          break;
        case IconShape::Kind::Polygon:
          path.MoveToPoint(v[0], v[1]);
          // The first pair was used to start the path. Closing it afterwards draws the last edge,
          // which an SVG polygon adds by itself.
          for (std::size_t n = 2; n < v.size(); n += 2) {
            path.AddLineToPoint(v[n], v[n + 1]);
          }
          path.CloseSubpath();
          break;
      }
      gc->SetBrush(gc->CreateBrush(wxBrush(Colour(shape.fill))));
      if (shape.outlined) {
        gc->SetPen(outline);
      } else {
        // The context keeps its pen from shape to shape, so without this the board's squares would
        // take over the frame's outline.
        gc->SetPen(*wxTRANSPARENT_PEN);
      }
      gc->DrawPath(path);
    }
  }
  return image;
}

}  // namespace tarnel::artgen
