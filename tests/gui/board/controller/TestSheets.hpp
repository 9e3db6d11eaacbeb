#pragma once

#include <wx/colour.h>
#include <wx/image.h>

#include <boost/filesystem/path.hpp>
#include <ostream>

// Sprite sheets made for the tests: every tile is filled with a colour of its own, so a
// pixel tells which tile landed where.
namespace tarnel::gui::testing {

// The colour of the tile of a letter; a different variant gives a different sheet.
wxColour TileColour(char letter, int variant = 0);

// Writes a piece (square) sheet of the regular size, or of another size with no tiles.
void WritePieceSheet(const boost::filesystem::path& file, int variant = 0);
void WriteSquareSheet(const boost::filesystem::path& file, int variant = 0);
void WritePlainPng(const boost::filesystem::path& file, int width, int height);

// True when two colours differ by at most tolerance in every channel.
bool Near(const wxColour& a, const wxColour& b, int tolerance = 3);
wxColour PixelAt(const wxImage& image, int x, int y);

}  // namespace tarnel::gui::testing

// Readable colours in test failure messages.
inline std::ostream& operator<<(std::ostream& out, const wxColour& colour) {
  return out << "rgb(" << int(colour.Red()) << ", " << int(colour.Green()) << ", "
             << int(colour.Blue()) << ")";
}
