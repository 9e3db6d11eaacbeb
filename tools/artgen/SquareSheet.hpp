#pragma once

#include "Raster.hpp"

class wxImage;

namespace tarnel::artgen {

enum class Surface {
  kPlain,
  kWoodGrain,  // fine wavy grain lines in a darker tone
  kSheen,      // a faint diagonal brightening
};

struct SquareLook {
  Colour dark;
  Colour light;
  Surface surface;
};

// The opaque 400 x 200 sheet: the dark square left, the light square right.
wxImage DrawSquareSheet(const SquareLook& look);

}  // namespace tarnel::artgen
