/*
 * Paints tiles into a wxImage and saves it as PNG, then helps compare what a test reads back. The
 * sheet writers go through FillTile, which takes its colour from TileColour, and end in Save; a
 * test calls TileColour with the same letter and variant to know what to expect.
 */
#include "board/controller/TestSheets.hpp"

#include <boost/filesystem/operations.hpp>
#include <string>

#include "gui/board/controller/Skin.hpp"

namespace tarnel::gui::testing {

namespace fs = boost::filesystem;

namespace {

// The order fixes the colours: a letter's index is its step on the colour scale.
const std::string LETTERS = "kKqQrRbBnNpPsS";

void FillTile(wxImage& sheet, char letter, int x, int y, int variant) {
  const wxColour colour = TileColour(letter, variant);
  sheet.SetRGB(wxRect(x, y, SKIN_TILE_SIZE, SKIN_TILE_SIZE), colour.Red(), colour.Green(),
               colour.Blue());
}

void Save(const wxImage& image, const fs::path& file) {
  // PNG needs a registered handler before saving; wxImage takes ownership of the one added here.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
    wxImage::AddHandler(new wxPNGHandler());
  }
  fs::create_directories(file.parent_path());
  image.SaveFile(file.string(), wxBITMAP_TYPE_PNG);
}

}  // namespace

wxColour TileColour(char letter, int variant) {
  // Letter must occur in LETTERS. 'Q' has index 3, giving red 56 and green 199; neighbours lie 16
  // apart, well beyond Near's default tolerance of 3.
  const int k = static_cast<int>(LETTERS.find(letter));
  return wxColour(8 + 16 * k, 247 - 16 * k, variant == 0 ? 40 : 160);
}

void WritePieceSheet(const fs::path& file, int variant) {
  wxImage sheet(SKIN_PIECES_WIDTH, SKIN_PIECES_HEIGHT);
  const std::string rows = "kqrbnp";
  for (size_t row = 0; row < rows.size(); ++row) {
    const int y = static_cast<int>(row) * SKIN_TILE_SIZE;
    FillTile(sheet, rows[row], 0, y, variant);
    FillTile(sheet, static_cast<char>(std::toupper(rows[row])), SKIN_TILE_SIZE, y, variant);
  }
  Save(sheet, file);
}

void WriteSquareSheet(const fs::path& file, int variant) {
  wxImage sheet(SKIN_SQUARES_WIDTH, SKIN_SQUARES_HEIGHT);
  FillTile(sheet, 's', 0, 0, variant);
  FillTile(sheet, 'S', SKIN_TILE_SIZE, 0, variant);
  Save(sheet, file);
}

void WritePlainPng(const fs::path& file, int width, int height) {
  Save(wxImage(width, height), file);
}

bool Near(const wxColour& a, const wxColour& b, int tolerance) {
  return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
         std::abs(a.Blue() - b.Blue()) <= tolerance;
}

wxColour PixelAt(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

}  // namespace tarnel::gui::testing
