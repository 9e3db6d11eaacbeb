#pragma once

#include <string>
#include <vector>

class wxImage;

namespace tarnel::artgen {

// One filled figure of the program's icon, on a canvas of kIconCanvas units.
struct IconShape {
  enum class Kind { RoundedRect, Circle, Polygon };
  Kind kind;
  // RoundedRect: x, y, width, height, corner radius; Circle: centre x, centre y, radius;
  // Polygon: the corners' x and y in turn.
  std::vector<double> numbers;
  unsigned fill;  // 0xRRGGBB
  bool outlined;  // drawn with the dark outline around it
};

constexpr double kIconCanvas = 256;

// The icon: a pawn standing on a small board in a wooden frame, back to front.
std::vector<IconShape> IconShapes();

// The same shapes as an SVG document and as a square picture of the given side.
std::string IconSvg(const std::vector<IconShape>& shapes);
wxImage IconImage(const std::vector<IconShape>& shapes, int side);

}  // namespace tarnel::artgen
