#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <map>
#include <memory>
#include <string>

namespace tarnel::gui {

// A piece sheet holds two columns (black, white) of six rows (k, q, r, b, n, p) of tiles;
// a square sheet one row with the dark square "s" and the light square "S".
constexpr int SKIN_PIECES_WIDTH = 400;
constexpr int SKIN_PIECES_HEIGHT = 1200;
constexpr int SKIN_SQUARES_WIDTH = 400;
constexpr int SKIN_SQUARES_HEIGHT = 200;
constexpr int SKIN_TILE_SIZE = 200;
// Queens and kings are drawn that much larger than the other pieces, so that they stand out.
constexpr double SKIN_QUEEN_ENLARGEMENT = 1.1;
constexpr double SKIN_KING_ENLARGEMENT = 1.05;

struct SheetLayout;

enum class SheetKind { PIECES, SQUARES };

// A sheet's full-size tiles by letter, or the reason why it cannot be used.
struct SheetTiles {
  std::map<char, wxImage> Tiles;
  std::string Problem;  // empty when the tiles are there
};

// Registers the image handler sheets are decoded with; on the main thread, before any
// sheet is read on another.
void RegisterSheetHandler();
// Reads, checks and cuts a sheet. It needs no window and may run on any thread.
SheetTiles ReadSheetTiles(const std::string& path, SheetKind kind);

// The images the board is drawn with, keyed by the twelve FEN piece letters and by "S" and
// "s". Full-size tiles are kept; the bitmaps served by Get are scaled copies of them.
class Skin {
 public:
  // Plain tiles: light and dark squares, and a disc with its letter for every piece. They
  // stand in for every sheet that cannot be loaded, and are drawn when first needed.
  Skin();
  Skin(std::string piecesSkinName, std::string squaresSkinName);
  Skin(const Skin&) = delete;
  Skin& operator=(const Skin&) = delete;

  // A sheet that cannot be used is reported in the log and leaves the tiles as they were;
  // the result says whether the sheet was loaded.
  bool LoadPiecesSkin(std::string skin_path);
  bool LoadSquaresSkin(std::string skin_path);
  // The same with the sheet read already, by ReadSheetTiles.
  bool UseSheet(const std::string& path, SheetKind kind, SheetTiles sheet);
  // The sentence that says why the last refused sheet could not be used.
  const std::string& GetLoadError() const;
  // The paths of the sheets in use, as they were given; empty for the plain tiles.
  const std::string& GetPiecesPath() const;
  const std::string& GetSquaresPath() const;

  // Null for a letter that has no image. Valid until the next rescale of that letter.
  wxBitmap* Get(char c);

  // Queens and kings are scaled to width times their enlargement, truncated.
  void ResizePieces(int width);
  void ResizeSquares(int width);

  double GetPiecesSizes();   // width of the black king's bitmap
  double GetSquaresSizes();  // width of the dark square's bitmap

 private:
  void Rescale(char letter, int edge);
  void ScaleMissing();
  const wxImage& FullTile(char letter);

  std::map<char, wxImage> skin;
  std::map<char, int> edges;  // the edge each letter's bitmap is to have
  std::map<char, std::unique_ptr<wxBitmap>> skin_scaled;
  std::string LoadError;
  std::string PiecesPath;
  std::string SquaresPath;
};

}  // namespace tarnel::gui
