#include "gui/board/controller/Skin.hpp"

#include <png.h>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/pen.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <boost/format.hpp>
#include <boost/optional.hpp>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <future>
#include <utility>
#include <vector>

#include "base/DisplayText.hpp"
#include "base/Translation.hpp"
#include "base/log.hpp"

namespace tarnel::gui {

struct Tile {
  char letter;
  int x;
  int y;
};

struct SheetLayout {
  const char* name;  // "piece sheet"
  // The sentence of a sheet refused, with its path and the problem: what stays in use.
  const char* refusal;
  int width;
  int height;
  const char* widthCheck;
  const char* heightCheck;
  std::vector<Tile> tiles;  // in the order they are cut
};

namespace {

const SheetLayout PIECE_SHEET{"piece sheet",
                              ToTranslate("Cannot load the piece sheet \"%1%\": %2%; the current "
                                          "pieces are kept."),
                              SKIN_PIECES_WIDTH,
                              SKIN_PIECES_HEIGHT,
                              "iskin.GetWidth() == SKIN_PIECES_WIDTH",
                              "iskin.GetHeight() == SKIN_PIECES_HEIGHT",
                              {{'k', 0, 0},
                               {'K', 200, 0},
                               {'q', 0, 200},
                               {'Q', 200, 200},
                               {'r', 0, 400},
                               {'R', 200, 400},
                               {'b', 0, 600},
                               {'B', 200, 600},
                               {'n', 0, 800},
                               {'N', 200, 800},
                               {'p', 0, 1000},
                               {'P', 200, 1000}}};

const SheetLayout SQUARE_SHEET{"square sheet",
                               ToTranslate("Cannot load the square sheet \"%1%\": %2%; the "
                                           "current squares are kept."),
                               SKIN_SQUARES_WIDTH,
                               SKIN_SQUARES_HEIGHT,
                               "iskin.GetWidth() == SKIN_SQUARES_WIDTH",
                               "iskin.GetHeight() == SKIN_SQUARES_HEIGHT",
                               {{'s', 0, 0}, {'S', 200, 0}}};

const char PNG_SIGNATURE[] = "\x89PNG\r\n\x1a\n";
const size_t PNG_SIGNATURE_SIZE = sizeof(PNG_SIGNATURE) - 1;

int PieceEdge(char letter, int width) {
  switch (letter) {
    case 'Q':
    case 'q':
      return static_cast<int>(width * SKIN_QUEEN_ENLARGEMENT);
    case 'K':
    case 'k':
      return static_cast<int>(width * SKIN_KING_ENLARGEMENT);
    default:
      return width;
  }
}

// A sheet's file is refused before it is read when it is larger than this: a sheet of the
// layout's size holds under 2 MB of pixels even without any compression.
constexpr std::uintmax_t MAX_SHEET_BYTES = 16 << 20;
// The signature, then the first chunk, which must be the header with the image's size.
constexpr std::size_t PNG_HEADER_SIZE = PNG_SIGNATURE_SIZE + 4 + 4 + 4 + 4;

std::uint32_t BigEndianAt(const std::vector<char>& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t n = 0; n < 4; ++n) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + n]);
  }
  return value;
}

// The failed size check, or none when the sheet has the layout's size.
boost::optional<std::string> SizeProblem(std::uint32_t width, std::uint32_t height,
                                         const SheetLayout& layout) {
  const auto expectedWidth = static_cast<std::uint32_t>(layout.width);
  const auto expectedHeight = static_cast<std::uint32_t>(layout.height);
  const char* failedCheck = width != expectedWidth     ? layout.widthCheck
                            : height != expectedHeight ? layout.heightCheck
                                                       : nullptr;
  if (failedCheck == nullptr) {
    return boost::none;
  }
  return (boost::format("it is %1% × %2% pixels where a %3% must be %4% × %5% (%6% fails)") %
          width % height % layout.name % layout.width % layout.height % failedCheck)
      .str();
}

// Whether the file may hold a sheet, from its kind and size alone; size is its size.
boost::optional<std::string> FileProblem(const std::string& path, std::uintmax_t& size) {
  namespace fs = boost::filesystem;
  boost::system::error_code error;
  if (!fs::exists(path, error)) {
    return Translated("the file does not exist");
  }
  if (!fs::is_regular_file(path, error)) {
    return Translated("it is not a file");
  }
  size = fs::file_size(path, error);
  if (error) {
    return Translated("the file cannot be read");
  }
  if (size > MAX_SHEET_BYTES) {
    return (boost::format("it is %1% bytes long, more than the %2% bytes a sheet may take") % size %
            MAX_SHEET_BYTES)
        .str();
  }
  return boost::none;
}

struct PngSource {
  const std::vector<char>& bytes;
  std::size_t at;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (length > source->bytes.size() - source->at) {
    png_error(png, "the image ends early");
  }
  std::memcpy(out, source->bytes.data() + source->at, length);
  source->at += length;
}

void IgnorePngWarning(png_structp, png_const_charp) {}

// Decodes a non-interlaced image row by row straight into image's colour and alpha planes;
// row is the one row of RGBA pixels it needs. False when the bytes are no such image.
bool DecodeRows(png_structp png, png_infop info, PngSource& source, wxImage& image,
                std::vector<png_byte>& row) {
  if (setjmp(png_jmpbuf(png))) {
    return false;  // libpng met an error; nothing here needs undoing
  }
  png_set_read_fn(png, &source, ReadPngBytes);
  png_read_info(png, info);
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    return false;
  }
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != std::size_t{width} * 4) {
    return false;
  }
  row.resize(std::size_t{width} * 4);
  image.Create(static_cast<int>(width), static_cast<int>(height), false);
  image.InitAlpha();
  unsigned char* colour = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  for (png_uint_32 y = 0; y < height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (png_uint_32 x = 0; x < width; ++x) {
      std::memcpy(colour, &row[x * 4], 3);
      colour += 3;
      *alpha++ = row[x * 4 + 3];
    }
  }
  return true;
}

// The image the PNG bytes hold; one that is not OK when they cannot be decoded. Sheets are
// decoded here rather than by the toolkit, whose reader holds a second copy of every pixel
// at four bytes each while it converts: two megabytes more at the start, for a piece sheet.
// An interlaced sheet is left to the toolkit.
wxImage Decode(const std::vector<char>& bytes) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnorePngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  PngSource source{bytes, 0};
  wxImage image;
  std::vector<png_byte> row;
  const bool decoded = info != nullptr && DecodeRows(png, info, source, image, row);
  const bool interlaced =
      decoded ? false : info != nullptr && png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
  png_destroy_read_struct(&png, &info, nullptr);
  if (decoded) {
    return image;
  }
  if (!interlaced) {
    return wxImage();
  }
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  wxLogNull quiet;  // the toolkit would show its own message box
  image.LoadFile(stream, wxBITMAP_TYPE_PNG);
  return image;
}

// The image's size as its header declares it is checked before anything is decoded.
Sheet ReadAndDecode(const std::string& path, const SheetLayout& layout) {
  std::uintmax_t size = 0;
  if (auto problem = FileProblem(path, size)) {
    return {nullptr, wxImage(), *problem};
  }
  std::ifstream in(path, std::ios::binary);
  auto bytes = std::make_shared<std::vector<char>>(size);
  if (!in.read(bytes->data(), static_cast<std::streamsize>(size))) {
    return {nullptr, wxImage(), Translated("the file cannot be read")};
  }
  if (bytes->size() < PNG_SIGNATURE_SIZE ||
      std::memcmp(bytes->data(), PNG_SIGNATURE, PNG_SIGNATURE_SIZE) != 0) {
    return {nullptr, wxImage(), Translated("it is not a PNG image")};
  }
  if (bytes->size() < PNG_HEADER_SIZE ||
      std::memcmp(bytes->data() + PNG_SIGNATURE_SIZE + 4, "IHDR", 4) != 0) {
    return {nullptr, wxImage(), Translated("the PNG image is damaged and cannot be decoded")};
  }
  const std::size_t sizeAt = PNG_SIGNATURE_SIZE + 8;
  if (auto problem =
          SizeProblem(BigEndianAt(*bytes, sizeAt), BigEndianAt(*bytes, sizeAt + 4), layout)) {
    return {nullptr, wxImage(), *problem};
  }
  wxImage image = Decode(*bytes);
  if (!image.IsOk()) {
    return {nullptr, wxImage(), Translated("the PNG image is damaged and cannot be decoded")};
  }
  if (auto problem = SizeProblem(image.GetWidth(), image.GetHeight(), layout)) {
    return {nullptr, wxImage(), *problem};
  }
  return {std::move(bytes), image, ""};
}

const SheetLayout& LayoutOf(SheetKind kind) {
  return kind == SheetKind::PIECES ? PIECE_SHEET : SQUARE_SHEET;
}

const wxColour LIGHT_SQUARE(240, 217, 181);
const wxColour DARK_SQUARE(181, 136, 99);
const wxColour LIGHT_MAN(250, 250, 246);
const wxColour DARK_MAN(40, 40, 44);

wxImage PlainSquare(const wxColour& colour) {
  wxImage tile(SKIN_TILE_SIZE, SKIN_TILE_SIZE);
  tile.SetRGB(wxRect(0, 0, SKIN_TILE_SIZE, SKIN_TILE_SIZE), colour.Red(), colour.Green(),
              colour.Blue());
  return tile;
}

// A disc in the piece's colour with its letter, on a transparent tile.
wxImage LetterTile(char letter) {
  const bool white = std::isupper(static_cast<unsigned char>(letter));
  const wxColour& body = white ? LIGHT_MAN : DARK_MAN;
  const wxColour& ink = white ? DARK_MAN : LIGHT_MAN;
  wxImage tile(SKIN_TILE_SIZE, SKIN_TILE_SIZE);
  tile.InitAlpha();
  std::memset(tile.GetAlpha(), 0, SKIN_TILE_SIZE * SKIN_TILE_SIZE);
  {
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(tile));
    gc->SetPen(wxPen(ink, 8));
    gc->SetBrush(wxBrush(body));
    gc->DrawEllipse(10, 10, SKIN_TILE_SIZE - 20, SKIN_TILE_SIZE - 20);
    gc->SetFont(wxFont(wxFontInfo(80).Family(wxFONTFAMILY_SWISS).Bold()), ink);
    const wxString text(letter);
    double width = 0;
    double height = 0;
    gc->GetTextExtent(text, &width, &height);
    gc->DrawText(text, (SKIN_TILE_SIZE - width) / 2, (SKIN_TILE_SIZE - height) / 2);
  }  // the context writes its drawing back into the tile when it ends
  return tile;
}

wxImage StandInTile(char letter) {
  switch (letter) {
    case 's':
      return PlainSquare(DARK_SQUARE);
    case 'S':
      return PlainSquare(LIGHT_SQUARE);
    default:
      return LetterTile(letter);
  }
}

}  // namespace

// Sheets are PNG images only: the other handlers would cost the start their libraries' pages.
void RegisterSheetHandler() {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
    wxImage::AddHandler(new wxPNGHandler);
  }
}

Sheet ReadSheet(const std::string& path, SheetKind kind) {
  return ReadAndDecode(path, LayoutOf(kind));
}

Skin::Skin() {
  RegisterSheetHandler();
  ResizePieces(SKIN_TILE_SIZE);
  ResizeSquares(SKIN_TILE_SIZE);
}

Skin::Skin(std::string piecesSkinName, std::string squaresSkinName) : Skin() {
  LoadPiecesSkin(piecesSkinName);
  LoadSquaresSkin(squaresSkinName);
}

bool Skin::UseSheet(const std::string& path, SheetKind kind, Sheet sheet) {
  const SheetLayout& layout = LayoutOf(kind);
  if (!sheet.Problem.empty()) {
    LoadError = Filled(Translated(layout.refusal), {PrintableText(path), sheet.Problem});
    BOOST_LOG_TRIVIAL(error) << LoadError;
    return false;
  }
  sheets[kind] = {std::move(sheet.Png), std::move(sheet.Image)};
  if (kind == SheetKind::PIECES) {
    PiecesPath = path;
    ResizePieces(SKIN_TILE_SIZE);
  } else {
    SquaresPath = path;
    ResizeSquares(SKIN_TILE_SIZE);
  }
  return true;
}

bool Skin::LoadPiecesSkin(std::string skin_path) {
  return UseSheet(skin_path, SheetKind::PIECES, ReadSheet(skin_path, SheetKind::PIECES));
}

bool Skin::LoadSquaresSkin(std::string skin_path) {
  return UseSheet(skin_path, SheetKind::SQUARES, ReadSheet(skin_path, SheetKind::SQUARES));
}

const std::string& Skin::GetPiecesPath() const { return PiecesPath; }

const std::string& Skin::GetSquaresPath() const { return SquaresPath; }

const std::string& Skin::GetLoadError() const { return LoadError; }

wxBitmap* Skin::Get(char c) {
  auto found = skin_scaled.find(c);
  if (found != skin_scaled.end()) {
    return found->second.get();
  }
  if (edges.count(c) == 0) {
    return nullptr;
  }
  ScaleAhead();
  CollectScaled();
  if (skin_scaled.count(c) == 0) {
    ScaleStandIn(c);
  }
  return skin_scaled.at(c).get();
}

// One thread per sheet cuts and scales its tiles. A sheet whose decoded image was released
// after its last scaling is decoded once more there; the thread releases the image when
// it is done with it, so that two megabytes of full-size tiles are not kept for the next
// change of size.
void Skin::ScaleAhead() {
  for (auto& [kind, sheet] : sheets) {
    std::vector<std::pair<Tile, int>> missing;  // with the edge each is to have
    for (const Tile& tile : LayoutOf(kind).tiles) {
      if (skin_scaled.count(tile.letter) == 0) {
        missing.emplace_back(tile, edges.at(tile.letter));
      }
    }
    if (missing.empty() || scaling.count(kind) != 0) {
      continue;
    }
    scaling[kind] = std::async(
        std::launch::async,
        [png = sheet.Png, image = std::exchange(sheet.Image, wxImage()), missing]() mutable {
          if (!image.IsOk()) {
            image = Decode(*png);
          }
          ScaledTiles scaled;
          for (const auto& [tile, edge] : missing) {
            scaled[tile.letter] =
                image.GetSubImage(wxRect(tile.x, tile.y, SKIN_TILE_SIZE, SKIN_TILE_SIZE))
                    .Scale(edge, edge, wxIMAGE_QUALITY_HIGH);
          }
          image = wxImage();
          return scaled;
        });
  }
}

// The bitmaps are made on the main thread.
void Skin::CollectScaled() {
  for (auto& [kind, running] : scaling) {
    for (const auto& [letter, image] : running.get()) {
      skin_scaled[letter] = std::make_unique<wxBitmap>(image, -1, ScaleFactor);
    }
  }
  scaling.clear();
}

// A letter no sheet has given is drawn as a stand-in, here on the main thread: a start
// that loads the default sheets never draws one.
void Skin::ScaleStandIn(char letter) {
  const int edge = edges.at(letter);
  skin_scaled[letter] = std::make_unique<wxBitmap>(
      StandInTile(letter).Scale(edge, edge, wxIMAGE_QUALITY_HIGH), -1, ScaleFactor);
}

// The bitmaps are made anew with the new factor.
void Skin::SetScaleFactor(double scale) {
  if (scale == ScaleFactor) {
    return;
  }
  CollectScaled();
  ScaleFactor = scale;
  skin_scaled.clear();
}

void Skin::ResizePieces(int width) {
  for (const Tile& tile : PIECE_SHEET.tiles) {
    Rescale(tile.letter, PieceEdge(tile.letter, width));
  }
}

void Skin::ResizeSquares(int width) {
  for (const Tile& tile : SQUARE_SHEET.tiles) {
    Rescale(tile.letter, width);
  }
}

// Only the size is noted here; the bitmap is scaled when it is first asked for, or by
// ScaleAhead, so that the sizes set before the first paint (the sheet's own, then the
// board's) cost one scaling, not three. Scaling always starts from the full-size tile, so
// repeated rescaling loses nothing. A bitmap has at least one pixel.
void Skin::Rescale(char letter, int edge) {
  CollectScaled();  // a scaling still running was asked for with the sizes before
  edges[letter] = std::max(edge, 1);
  skin_scaled.erase(letter);
}

double Skin::GetPiecesSizes() { return edges.at('k'); }

double Skin::GetSquaresSizes() { return edges.at('s'); }

}  // namespace tarnel::gui
