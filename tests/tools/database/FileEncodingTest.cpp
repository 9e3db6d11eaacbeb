/*
 * Checks how a PGN file's encoding is told from its bytes and kept when a game is saved into it.
 * The first test feeds byte strings to HoldsLatin1 through a file descriptor; the second reads a
 * game, adds a UTF-8 comment and writes it back, looking at the raw bytes of the file. Both rely
 * on pure ASCII counting as UTF-8.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/TempDirectory.hpp"
#include "tools/PgnFiles.hpp"
#include "tools/PgnSave.hpp"
#include "tools/database/FileEncoding.hpp"

namespace tarnel {
namespace {

struct EncodingCase {
  const char* what;
  std::string text;
  bool latin1;
};

// One mebibyte. With its first letter dropped, a two-byte letter put after it has its lead byte at
// offset 1048575 and its second at 1048576, on either side of the block's end.
const std::string kBlockOfAscii(1 << 20, 'a');

const EncodingCase kEncodings[] = {
    {"empty", "", false},
    {"ASCII", "[White \"Anna\"]\n", false},
    {"UTF-8", "[White \"Caf\xc3\xa9\"]\n", false},
    {"Latin-1", "[White \"Caf\xe9\"]\n", true},
    {"a UTF-8 letter across two blocks of the reading", kBlockOfAscii.substr(1) + "\xc3\xa9",
     false},
    {"Latin-1 after a block of ASCII", kBlockOfAscii + "\xe9", true},
    {"a letter cut short at the end", "abc\xc3", true},
};

TEST(FileEncodingTest, AFileHoldsLatin1WhenItIsNotUtf8) {
  const test::TempDirectory directory;
  const std::string path = (directory.Path() / "games.pgn").string();
  for (const EncodingCase& c : kEncodings) {
    test::WriteFile(path, c.text);
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(HoldsLatin1(fd), c.latin1) << c.what;
    ::close(fd);
  }
}

// The first game of the file with a comment added at its end.
std::unique_ptr<model::notation::PgnGame> Commented(const std::string& path,
                                                    const std::string& comment) {
  auto reading = ReadPgnFileGame(path, 0);
  EXPECT_TRUE(reading.Game) << reading.Error;
  // AddComment works at the current place in the game, so the move to the end comes first.
  reading.Game->GetGame().ToLineEnd();
  reading.Game->GetGame().AddComment(comment);
  return std::move(reading.Game);
}

TEST(FileEncodingTest, AGameSavedIntoAFileIsWrittenInTheFilesEncoding) {
  const test::TempDirectory directory;
  const std::string path = (directory.Path() / "games.pgn").string();
  const std::string latin1 =
      "[White \"Polg\xe1r\"]\n\n1. e4 e5 *\n\n[White \"M\xfcller\"]\n\n1. d4 *\n";
  test::WriteFile(path, latin1);
  auto place = PlaceOf(ScanPgnFile(path), 0);
  ASSERT_TRUE(place);
  ASSERT_EQ(ReplacePgnGame(*place, *Commented(path, "\xc3\xa9lan")), std::nullopt);
  std::string saved = test::ReadFile(path);
  EXPECT_NE(saved.find("Polg\xe1r"), std::string::npos) << saved;
  // The two UTF-8 bytes c3 a9 of the comment have become the single Latin-1 byte e9.
  EXPECT_NE(saved.find("{\xe9lan}"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("\xc3"), std::string::npos) << "no UTF-8 in a Latin-1 file: " << saved;
  // From the second game to the end of the file, the bytes must be what they were before the first
  // was replaced.
  EXPECT_EQ(saved.substr(saved.find("[White \"M")), "[White \"M\xfcller\"]\n\n1. d4 *\n");

  // This letter has no Latin-1 byte, so the game is refused. Its literal is split because a hex
  // escape takes in every hex digit that follows, and the a and c of the next letters are such
  // digits.
  const AddedGame added = AddPgnGame(path, *Commented(path,
                                                      "\xc5\xa0"
                                                      "achy"));  // Š
  EXPECT_NE(added.Error.find("Latin-1"), std::string::npos) << added.Error;
  EXPECT_EQ(test::ReadFile(path), saved) << "the file as it was";

  test::WriteFile(path, "[White \"Anna\"]\n\n1. e4 *\n");  // no letter beyond ASCII
  place = PlaceOf(ScanPgnFile(path), 0);
  ASSERT_EQ(ReplacePgnGame(*place, *Commented(path, "\xc3\xa9lan")), std::nullopt);
  EXPECT_NE(test::ReadFile(path).find("{\xc3\xa9lan}"), std::string::npos) << "UTF-8 stays";
}

}  // namespace
}  // namespace tarnel
