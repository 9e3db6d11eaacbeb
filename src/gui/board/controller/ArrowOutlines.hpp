#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/geometry.h>
#include <wx/image.h>

#include <array>
#include <vector>

namespace tarnel::gui {

// An arrow's outline from its tail at src to its tip at dst, corner by corner: a shaft 1/2.1
// of the thickness wide, then an equilateral head as wide as the thickness. One outline, so
// that a translucent arrow has no darker seam.
using ArrowCorners = std::array<wxPoint2DDouble, 7>;
ArrowCorners ArrowOutline(wxPoint src, wxPoint dst, double thickness);

// The outlines of the arrows of one colour.
struct ArrowInk {
  wxColour Colour;
  std::vector<ArrowCorners> Outlines;
};

// A transparent picture of the canvas's area, at scale device pixels to a pixel of it,
// holding the inks in their order: each ink's outlines filled as one shape, so that ink
// is laid once where its arrows cross. Bands of the picture are painted on threads of their
// own, so that thousands of arrows take a fraction of one thread's time.
wxImage PaintArrowInks(const wxRect& area, double scale, const std::vector<ArrowInk>& inks);

}  // namespace tarnel::gui
