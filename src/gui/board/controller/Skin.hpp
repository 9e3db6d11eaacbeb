#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

enum class SheetKind { PIECES, SQUARES };

// A sheet read from its file: the PNG bytes, checked, and the image they decode to; or the
// reason why the sheet cannot be used.
struct Sheet {
  std::shared_ptr<const std::vector<char>> Png;
  wxImage Image;
  std::string Problem;  // empty when the sheet can be used
};

// Registers the image handler sheets are decoded with; on the main thread, before any
// sheet is read on another.
void RegisterSheetHandler();
// Reads, checks and decodes a sheet. It needs no window and may run on any thread.
Sheet ReadSheet(const std::string& path, SheetKind kind);

// The images the board is drawn with, keyed by the twelve FEN piece letters and by "S" and
// "s". The full-size tiles are kept as the sheets' PNG bytes, which take a few dozen
// kilobytes where the decoded tiles take two megabytes: a rescale decodes them again. The
// bitmaps served by Get are scaled from the full-size tiles.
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
  // The same with the sheet read already, by ReadSheet.
  bool UseSheet(const std::string& path, SheetKind kind, Sheet sheet);
  // The sentence that says why the last refused sheet could not be used.
  const std::string& GetLoadError() const;
  // The paths of the sheets in use, as they were given; empty for the plain tiles.
  const std::string& GetPiecesPath() const;
  const std::string& GetSquaresPath() const;

  // Null for a letter that has no image. Valid until the next rescale of that letter.
  wxBitmap* Get(char c);

  // The bitmaps' device pixels per pixel of the window they are drawn in; their widths
  // below are in device pixels. 1 unless set.
  void SetScaleFactor(double scale);
  double GetScaleFactor() const { return ScaleFactor; }
  // Queens and kings are scaled to width times their enlargement, truncated.
  void ResizePieces(int width);
  void ResizeSquares(int width);
  // Starts scaling, on threads of their own, every sheet tile whose bitmap is missing, so
  // that Get finds them ready; Get starts what is still missing itself.
  void ScaleAhead();

  double GetPiecesSizes();   // width of the black king's bitmap
  double GetSquaresSizes();  // width of the dark square's bitmap

 private:
  struct SheetInUse {
    std::shared_ptr<const std::vector<char>> Png;
    wxImage Image;  // decoded until its tiles are next scaled
  };

  void Rescale(char letter, int edge);
  void CollectScaled();
  void ScaleStandIn(char letter);

  std::map<SheetKind, SheetInUse> sheets;
  std::map<char, int> edges;  // the edge each letter's bitmap is to have
  using ScaledTiles = std::map<char, wxImage>;
  std::map<SheetKind, std::future<ScaledTiles>> scaling;
  std::map<char, std::unique_ptr<wxBitmap>> skin_scaled;
  std::string LoadError;
  std::string PiecesPath;
  std::string SquaresPath;
  double ScaleFactor = 1;
};

}  // namespace tarnel::gui
