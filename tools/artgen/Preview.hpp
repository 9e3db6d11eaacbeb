#pragma once

#include <string>
#include <vector>

class wxImage;

namespace tarnel::artgen {

// A test board as the program shows it: every piece of the sheet on a light and on a dark
// square of each square sheet, scaled for squares of `squareSize` pixels.
wxImage DrawPreview(const wxImage& pieces, const std::vector<wxImage>& squares, int squareSize);

}  // namespace tarnel::artgen
