#pragma once

#include <string>

#include "Raster.hpp"

class wxImage;

namespace tarnel::artgen {

struct Gradient {
  Colour top;
  Colour bottom;
};

// How the pieces of one side are painted. Each piece is three layers: an outline that grows
// the silhouette, the silhouette itself (the glyph with its enclosed parts filled) and, on top,
// the glyph's own ink.
struct SideLook {
  bool filledGlyphs;  // the filled chess glyphs (U+265A..) instead of the outlined ones
  Colour outline;
  double outlineWidth;  // in sheet pixels
  Gradient silhouette;
  Gradient ink;
};

// A side drawn from the filled glyphs: a body with the font's detail lines cut into it, which
// show `details`, and an edge around it.
SideLook FilledSide(const Colour& edge, double edgeWidth, const Colour& details,
                    const Gradient& body);
// A side drawn from the outlined glyphs: a filled body, the font's lines and an outline that
// thickens them, both in `line`.
SideLook OutlinedSide(const Colour& line, double outlineWidth, const Gradient& body);

struct PieceLook {
  std::string fontFile;
  std::string fontFace;
  double pawnSize;  // the pawn's scale against the other pieces' (some fonts' pawns are large)
  SideLook black;
  SideLook white;
};

// Loads the look's font into the toolkit; false when the file cannot be used.
bool LoadFont(const PieceLook& look);
// The 400 x 1200 sheet: black pieces left, white right, rows king, queen, rook, bishop,
// knight, pawn, on a transparent background.
wxImage DrawPieceSheet(const PieceLook& look);

}  // namespace tarnel::artgen
