#include <gtest/gtest.h>
#include <wx/imagpng.h>

#include <algorithm>
#include <boost/filesystem/fstream.hpp>
#include <boost/filesystem/operations.hpp>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/controller/TestSheets.hpp"
#include "gui/board/controller/Skin.hpp"
#include "support/LogCapture.hpp"
#include "support/SourceDirectory.hpp"
#include "support/TempDirectory.hpp"

namespace tarnel::gui {
namespace {

using namespace testing;
namespace fs = boost::filesystem;

const std::string ALL_LETTERS = "kKqQrRbBnNpPsS";

// The centre lies well inside a tile, away from edges that scaling may blend, so it can be
// compared without tolerance.
wxColour CentreColour(const wxBitmap& bitmap) {
  return PixelAt(bitmap.ConvertToImage(), bitmap.GetWidth() / 2, bitmap.GetHeight() / 2);
}

// The edges of the scaled pieces: queens and kings are larger than the others.
struct Edges {
  int other, queen, king;
};

int EdgeOf(char letter, const Edges& edges) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  // Square letters fall under other, which fits at full size, where squares are 200 pixels too.
  // Once the pieces alone have been resized, the squares must be checked separately.
  return kind == 'q' ? edges.queen : kind == 'k' ? edges.king : edges.other;
}

// The ordinary edge of 200 with queens at 1.1 and kings at 1.05 times that.
const Edges FULL_SIZE{200, 220, 210};

class SkinTest : public ::testing::Test {
 protected:
  SkinTest() {
    WritePieceSheet(pieces);
    WriteSquareSheet(squares);
  }

  // The directory has to be declared before the two paths: members are initialised in this order,
  // and the paths are built from it.
  test::TempDirectory dir;
  const fs::path pieces = dir.Path() / "pieces.png";
  const fs::path squares = dir.Path() / "squares.png";
};

TEST_F(SkinTest, CutsEveryTileUnderItsLetterAtFullSize) {
  Skin skin(pieces.string(), squares.string());
  for (char letter : ALL_LETTERS) {
    SCOPED_TRACE(std::string("letter ") + letter);
    const wxBitmap* bitmap = skin.Get(letter);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), EdgeOf(letter, FULL_SIZE));
    EXPECT_EQ(bitmap->GetHeight(), EdgeOf(letter, FULL_SIZE));
    EXPECT_PRED3(Near, CentreColour(*bitmap), TileColour(letter), 0);
  }
  EXPECT_EQ(skin.GetPiecesSizes(), 210);
  EXPECT_EQ(skin.GetSquaresSizes(), 200);
  // Letters without a tile give a null pointer rather than a substitute, so callers have to check
  // unknown letters.
  EXPECT_EQ(skin.Get('x'), nullptr);
  EXPECT_EQ(skin.Get('\0'), nullptr);
}

TEST_F(SkinTest, ScalesQueensAndKingsLargerThanOtherPieces) {
  Skin skin(pieces.string(), squares.string());
  // The argument of ResizePieces is the edge of an ordinary piece, and the others are rounded down
  // from it: 55 × 1.1 = 60.5 becomes 60 and 55 × 1.05 = 57.75 becomes 57.
  for (const Edges& edges : {Edges{23, 25, 24}, Edges{55, 60, 57}}) {
    skin.ResizePieces(edges.other);
    for (char letter : ALL_LETTERS) {
      SCOPED_TRACE(std::string("letter ") + letter + " at " + std::to_string(edges.other));
      const bool square = letter == 's' || letter == 'S';
      EXPECT_EQ(skin.Get(letter)->GetWidth(), square ? 200 : EdgeOf(letter, edges));
      EXPECT_PRED3(Near, CentreColour(*skin.Get(letter)), TileColour(letter), 0);
    }
  }
  skin.ResizePieces(23);
  EXPECT_EQ(skin.Get('Q')->GetWidth(), 25);
  EXPECT_EQ(skin.Get('k')->GetWidth(), 24);
  // GetPiecesSizes reports the edge of the king, 24, not the 23 that was asked for. Resizing the
  // squares afterwards must not change it.
  EXPECT_EQ(skin.GetPiecesSizes(), 24);
  skin.ResizeSquares(30);
  EXPECT_EQ(skin.GetSquaresSizes(), 30);
  EXPECT_EQ(skin.Get('S')->GetWidth(), 30);
  EXPECT_EQ(skin.GetPiecesSizes(), 24);
}

TEST_F(SkinTest, LoadingOneSheetLeavesTheOtherKindOfImageAlone) {
  Skin skin(pieces.string(), squares.string());
  const fs::path otherPieces = dir.Path() / "other-pieces.png";
  const fs::path otherSquares = dir.Path() / "other-squares.png";
  WritePieceSheet(otherPieces, 1);
  WriteSquareSheet(otherSquares, 1);
  // Both kinds are first brought to sizes other than full size, so that a reset to 210 or 200
  // shows which kind a load has touched.
  skin.ResizePieces(40);
  skin.ResizeSquares(50);

  const wxBitmap* square = skin.Get('s');
  ASSERT_TRUE(skin.LoadPiecesSkin(otherPieces.string()));
  EXPECT_EQ(skin.Get('s'), square);
  EXPECT_EQ(skin.GetSquaresSizes(), 50);
  EXPECT_EQ(skin.GetPiecesSizes(), 210);  // loaded pieces come at full size
  EXPECT_PRED3(Near, CentreColour(*skin.Get('n')), TileColour('n', 1), 0);

  const wxBitmap* piece = skin.Get('n');
  ASSERT_TRUE(skin.LoadSquaresSkin(otherSquares.string()));
  EXPECT_EQ(skin.Get('n'), piece);
  // The new squares come at their full 200 pixels and not at the 50 set before, so whoever loads a
  // sheet has to resize again.
  EXPECT_EQ(skin.GetSquaresSizes(), 200);
  EXPECT_PRED3(Near, CentreColour(*skin.Get('S')), TileColour('S', 1), 0);
}

bool SamePixels(const wxImage& a, const wxImage& b) {
  // Three colour bytes for each pixel, followed by the alpha bytes if there are any. An image with
  // alpha therefore never equals one without, even if their colours match.
  const auto bytes = [](const wxImage& image) {
    std::string data(reinterpret_cast<const char*>(image.GetData()),
                     static_cast<std::size_t>(image.GetWidth() * image.GetHeight() * 3));
    if (image.HasAlpha()) {
      data.append(reinterpret_cast<const char*>(image.GetAlpha()),
                  static_cast<std::size_t>(image.GetWidth() * image.GetHeight()));
    }
    return data;
  };
  return a.GetSize() == b.GetSize() && bytes(a) == bytes(b);
}

// The skin keeps the sheets' bytes, not their files nor their decoded tiles: every rescale,
// ahead of the paint or when a bitmap is asked for, scales from the same full-size tiles.
TEST_F(SkinTest, RescalesFromTheSheetsItReadWhateverBecomesOfTheirFiles) {
  Skin skin(pieces.string(), squares.string());
  // The files are removed as soon as the skin is built, so a later rescale that tried to read them
  // again would fail.
  fs::remove(pieces);
  fs::remove(squares);
  skin.ResizePieces(40);
  skin.ResizeSquares(50);
  skin.ScaleAhead();
  std::map<char, wxImage> first;
  for (char letter : ALL_LETTERS) {
    first[letter] = skin.Get(letter)->ConvertToImage();
  }
  // The sizes go up, down and back to the start. If each rescale worked on the previous result,
  // the loss at 17 pixels would remain visible and the last round could not match the first images
  // byte for byte.
  for (int size : {90, 17, 40}) {
    skin.ResizePieces(size);
    skin.ResizeSquares(size == 40 ? 50 : size);
    // At 17 pixels the work is not done ahead, so Get itself has to scale; the other rounds go
    // through ScaleAhead.
    if (size != 17) {
      skin.ScaleAhead();
    }
    for (char letter : ALL_LETTERS) {
      SCOPED_TRACE(std::string("letter ") + letter + " at " + std::to_string(size));
      const wxImage scaled = skin.Get(letter)->ConvertToImage();
      EXPECT_PRED3(Near, PixelAt(scaled, scaled.GetWidth() / 2, scaled.GetHeight() / 2),
                   TileColour(letter), 0);
      if (size == 40) {
        EXPECT_TRUE(SamePixels(scaled, first[letter]));
      }
    }
  }
  EXPECT_EQ(skin.GetPiecesSizes(), 42);
  EXPECT_EQ(skin.GetSquaresSizes(), 50);
}

// A PNG signature and header chunk declaring width × height, the file then made size
// bytes long (a sparse file; not longer than the header when size is smaller).
void WritePngHeader(const fs::path& file, std::uint32_t width, std::uint32_t height,
                    std::uintmax_t size) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The explicit length keeps the zero bytes, at which a plain string literal would end.
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  for (std::uint32_t value : {width, height}) {
    // PNG stores numbers with the highest byte first: 400 is written as 00 00 01 90.
    for (int shift = 24; shift >= 0; shift -= 8) {
      bytes += static_cast<char>((value >> shift) & 0xFF);
    }
  }
  bytes += std::string("\x08\x06\0\0\0", 5);
  fs::ofstream(file, std::ios::binary) << bytes;
  // The header comes to 29 bytes. A size of 0 leaves the file at that length, with no checksum or
  // pixel data after it.
  if (size > bytes.size()) {
    fs::resize_file(file, size);
  }
}

// One bad file: make puts it at the given path, or does nothing for a missing file, and
// pieceLoader chooses between LoadPiecesSkin and LoadSquaresSkin.
struct RefusedSheet {
  const char* what;
  bool pieceLoader;
  std::function<void(const fs::path&)> make;
  std::string expected;  // in the logged message
};

TEST_F(SkinTest, RefusesABadSheetKeepsItsTilesAndSaysWhy) {
  // The expected texts also fix the order of the checks. An image of 512 × 512 is wrong in both
  // directions, and the message names the width, which is tested first.
  const std::vector<RefusedSheet> cases = {
      {"missing piece sheet", true, [](const fs::path&) {}, "the file does not exist"},
      {"missing square sheet", false, [](const fs::path&) {}, "the file does not exist"},
      {"directory", true, [](const fs::path& f) { fs::create_directory(f); }, "it is not a file"},
      {"text file", false, [](const fs::path& f) { fs::ofstream(f) << "a board, honest\n"; },
       "it is not a PNG image"},
      {"cut-off PNG", true,
       [](const fs::path& f) { fs::ofstream(f, std::ios::binary) << "\x89PNG\r\n\x1a\nIHDR"; },
       "the PNG image is damaged and cannot be decoded"},
      {"square piece sheet", true, [](const fs::path& f) { WritePlainPng(f, 512, 512); },
       "it is 512 × 512 pixels where a piece sheet must be 400 × 1200 "
       "(iskin.GetWidth() == SKIN_PIECES_WIDTH fails)"},
      {"short piece sheet", true, [](const fs::path& f) { WritePlainPng(f, 400, 1000); },
       "it is 400 × 1000 pixels where a piece sheet must be 400 × 1200 "
       "(iskin.GetHeight() == SKIN_PIECES_HEIGHT fails)"},
      {"piece sheet as squares", false, [](const fs::path& f) { WritePieceSheet(f); },
       "it is 400 × 1200 pixels where a square sheet must be 400 × 200 "
       "(iskin.GetHeight() == SKIN_SQUARES_HEIGHT fails)"},
      {"narrow square sheet", false, [](const fs::path& f) { WritePlainPng(f, 200, 200); },
       "it is 200 × 200 pixels where a square sheet must be 400 × 200 "
       "(iskin.GetWidth() == SKIN_SQUARES_WIDTH fails)"},
      // Decoding it would take 1.6 GB: the size in the header refuses it first.
      {"huge declared size", true,
       [](const fs::path& f) { WritePngHeader(f, 23170, 23170, 65 * 1024); },
       "it is 23170 × 23170 pixels where a piece sheet must be 400 × 1200 "
       "(iskin.GetWidth() == SKIN_PIECES_WIDTH fails)"},
      // A sparse file: refused by its size on disk before any of it is read.
      {"3 GB file", true, [](const fs::path& f) { WritePngHeader(f, 400, 1200, 3ull << 30); },
       "it is 3221225472 bytes long, more than the 16777216 bytes a sheet may take"},
      {"no header chunk", false,
       [](const fs::path& f) {
         fs::ofstream(f, std::ios::binary) << "\x89PNG\r\n\x1a\n\0\0\0\x0dIDAT";
       },
       "the PNG image is damaged and cannot be decoded"},
      {"header but no pixels", false, [](const fs::path& f) { WritePngHeader(f, 400, 200, 0); },
       "the PNG image is damaged and cannot be decoded"},
  };
  int n = 0;
  for (const RefusedSheet& sheet : cases) {
    SCOPED_TRACE(sheet.what);
    // Each case starts with a fresh skin at sizes other than full size, so a refused load that
    // resets or replaces tiles is noticed, and no case depends on the one before it.
    Skin skin(pieces.string(), squares.string());
    skin.ResizePieces(40);
    skin.ResizeSquares(50);
    const wxBitmap* knight = skin.Get('N');
    const wxBitmap* light = skin.Get('S');
    // The running number gives each case an unused name; otherwise a missing file could turn out
    // to be one left by an earlier case.
    const fs::path file = dir.Path() / ("refused-" + std::to_string(n++) + ".png");
    sheet.make(file);

    test::LogCapture log;
    const bool loaded = sheet.pieceLoader ? skin.LoadPiecesSkin(file.string())
                                          : skin.LoadSquaresSkin(file.string());
    EXPECT_FALSE(loaded);
    EXPECT_NE(log.Text().find("\"" + file.string() + "\": " + sheet.expected), std::string::npos)
        << log.Text();
    // The text from GetLoadError must be part of what was logged, so the user interface and the
    // log give the same reason.
    EXPECT_NE(log.Text().find(skin.GetLoadError()), std::string::npos) << skin.GetLoadError();
    EXPECT_NE(skin.GetLoadError().find(sheet.expected), std::string::npos);
    // The same addresses as before the load: the old bitmaps are still in place and were not
    // merely rebuilt to look alike.
    EXPECT_EQ(skin.Get('N'), knight);
    EXPECT_EQ(skin.Get('S'), light);
    EXPECT_EQ(skin.GetPiecesSizes(), 42);
    EXPECT_EQ(skin.GetSquaresSizes(), 50);
    EXPECT_PRED3(Near, CentreColour(*skin.Get('N')), TileColour('N'), 0);
    EXPECT_PRED3(Near, CentreColour(*skin.Get('S')), TileColour('S'), 0);
  }
}

TEST_F(SkinTest, WithoutSheetsHasPlainSquaresAndLetteredDiscs) {
  test::LogCapture log;
  Skin skin((dir.Path() / "none.png").string(), (dir.Path() / "none.png").string());
  for (char letter : ALL_LETTERS) {
    ASSERT_NE(skin.Get(letter), nullptr) << letter;
  }
  EXPECT_EQ(skin.GetPiecesSizes(), 210);
  EXPECT_EQ(skin.GetSquaresSizes(), 200);

  const wxColour light = CentreColour(*skin.Get('S'));
  const wxColour dark = CentreColour(*skin.Get('s'));
  EXPECT_GT(light.GetLuminance(), dark.GetLuminance() + 0.2);

  // A piece is a disc, opaque in the middle and transparent in the tile's corners; the
  // letter sits in the middle in the opposite shade.
  for (char letter : std::string("kK")) {
    const wxImage tile = skin.Get(letter)->ConvertToImage();
    ASSERT_TRUE(tile.HasAlpha());
    EXPECT_EQ(tile.GetAlpha(2, 2), 0);
    EXPECT_EQ(tile.GetAlpha(tile.GetWidth() - 3, tile.GetHeight() - 3), 0);
    // For the king of 210 pixels this is 42 pixels below the top edge in the middle column.
    const int disc = tile.GetWidth() / 5;  // inside the disc, off the letter
    EXPECT_EQ(tile.GetAlpha(tile.GetWidth() / 2, disc), 255);
    const double body = PixelAt(tile, tile.GetWidth() / 2, disc).GetLuminance();
    // White's king has a light disc and Black's a dark one.
    EXPECT_EQ(body > 0.5, letter == 'K') << letter;
  }
  EXPECT_NE(log.Text().find("none.png\": the file does not exist"), std::string::npos);
}

// The sheet's pixels, colour and alpha, as the toolkit's own PNG reader gives them.
void ExpectSamePixelsAsTheToolkit(const fs::path& file, SheetKind kind) {
  SCOPED_TRACE(file.string());
  const Sheet sheet = ReadSheet(file.string(), kind);
  // A failed ASSERT leaves only this helper, so the calling test goes on with its next file; the
  // trace above tells which one failed.
  ASSERT_EQ(sheet.Problem, "");
  wxImage expected;
  ASSERT_TRUE(expected.LoadFile(file.string(), wxBITMAP_TYPE_PNG));
  const wxImage& image = sheet.Image;
  ASSERT_EQ(image.GetSize(), expected.GetSize());
  const std::size_t pixels = static_cast<std::size_t>(image.GetWidth()) * image.GetHeight();
  EXPECT_TRUE(std::equal(image.GetData(), image.GetData() + pixels * 3, expected.GetData()));
  for (std::size_t at = 0; at < pixels; ++at) {
    // The toolkit may give an image without an alpha channel, which means opaque. The sheet's
    // image is expected to have one in any case, since its alpha is read for each pixel.
    const unsigned char alpha = expected.HasAlpha() ? expected.GetAlpha()[at] : 255;
    // ASSERT stops at the first difference; a piece sheet has 400 × 1200 = 480000 pixels and could
    // otherwise print as many messages.
    ASSERT_EQ(image.GetAlpha()[at], alpha) << "pixel " << at;
  }
}

TEST_F(SkinTest, DecodesSheetsToTheSamePixelsAsTheToolkit) {
  const fs::path assets = test::SourceDirectory() / "assets";
  for (const char* shipped : {"pieces/cburnett.png", "pieces/serif_ebony.png"}) {
    ExpectSamePixelsAsTheToolkit(assets / shipped, SheetKind::PIECES);
  }
  ExpectSamePixelsAsTheToolkit(assets / "boards/walnut_grain.png", SheetKind::SQUARES);
  ExpectSamePixelsAsTheToolkit(pieces, SheetKind::PIECES);
  wxImage grey;
  ASSERT_TRUE(grey.LoadFile(pieces.string(), wxBITMAP_TYPE_PNG));
  // Saves the piece sheet once more as a greyscale PNG, to take the decoder through a different
  // pixel format. The colours are lost, but the comparison is with the toolkit's reading of the
  // same grey file.
  grey.SetOption(wxIMAGE_OPTION_PNG_FORMAT, wxPNG_TYPE_GREY);
  const fs::path greyFile = dir.Path() / "grey.png";
  ASSERT_TRUE(grey.SaveFile(greyFile.string(), wxBITMAP_TYPE_PNG));
  ExpectSamePixelsAsTheToolkit(greyFile, SheetKind::PIECES);
}

}  // namespace
}  // namespace tarnel::gui
