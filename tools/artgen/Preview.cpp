/*
 * Composes a test board by cutting tiles out of the piece sheet and the square sheets, scaling
 * them and drawing them through a graphics context onto one image. Each square sheet fills two
 * rows of twelve columns, and a square is drawn before the piece that stands on it.
 */
#include "Preview.hpp"

#include <wx/bitmap.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <memory>

#include "Sheet.hpp"

namespace tarnel::artgen {

namespace {

wxBitmap Scaled(const wxImage& sheet, int x, int y, int edge) {
  return wxBitmap(
      sheet.GetSubImage(wxRect(x, y, kTile, kTile)).Scale(edge, edge, wxIMAGE_QUALITY_HIGH));
}

}  // namespace

wxImage DrawPreview(const wxImage& pieces, const std::vector<wxImage>& squares, int squareSize) {
  const int columns = 12;
  const int rows = 2 * static_cast<int>(squares.size());
  wxImage board(columns * squareSize, rows * squareSize);
  std::unique_ptr<wxGraphicsContext> gc(
      wxGraphicsRenderer::GetDefaultRenderer()->CreateContextFromImage(board));
  const int nominal = static_cast<int>(kPiecesRatio * squareSize);
  for (int row = 0; row < rows; ++row) {
    const wxImage& sheet = squares[row / 2];
    for (int column = 0; column < columns; ++column) {
      const int x = column * squareSize, y = row * squareSize;
      // The parity flips between the two rows of a sheet, which puts the piece of each column on
      // both colours.
      const bool light = (row + column) % 2 == 0;
      gc->DrawBitmap(Scaled(sheet, light ? kTile : 0, 0, squareSize), x, y, squareSize, squareSize);
      // Columns run king to pawn, black then white.
      const int kind = column % 6;
      const double enlargement = kind == 0 ? kKingEnlargement : kind == 1 ? kQueenEnlargement : 1.0;
      const int edge = static_cast<int>(nominal * enlargement);
      const wxBitmap piece = Scaled(pieces, column < 6 ? 0 : kTile, kind * kTile, edge);
      gc->DrawBitmap(piece, x + squareSize / 2 - edge / 2, y + squareSize / 2 - edge / 2, edge,
                     edge);
    }
  }
  // The context writes its drawing back to the image when it is destroyed, so it has to go before
  // the return.
  gc.reset();
  return board;
}

}  // namespace tarnel::artgen
