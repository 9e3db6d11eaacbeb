/*
 * Checks how a game is saved into a PGN file on disk, either in the place it was read from or
 * added after the last game. A test writes a file into a fresh folder, reads a game from it, and
 * gets that game's place by scanning the same file. The place has to be taken while the file is
 * still as it was read, since a later change on disk is judged against it. The results are mostly
 * compared as whole files, byte for byte, so damage to a neighbouring game or to the space between
 * games shows.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <boost/filesystem/operations.hpp>
#include <string>

#include "model/notation/GameText.hpp"
#include "support/TempDirectory.hpp"
#include "tools/PgnFiles.hpp"
#include "tools/PgnSave.hpp"

namespace tarnel {
namespace {

using test::ReadFile;
using test::WriteFile;

// Each game's own text, and what follows it in the file.
const std::string kGames[][2] = {
    {"[Event \"One\"]\n[White \"Anna\"]\n\n1. e4 e5 {kept as written}   2. Nf3 1-0", "\n\n"},
    {"[Event \"Two\"]\n[White \"Bert\"]\n\n1. d4 d5 *", "\n\n% a line for another program\n"},
    {"[Event \"Three\"]\n\n1. c4 0-1", "\n"}};

// The file, with the text of game number (from 0) replaced.
std::string FileWith(std::size_t number, const std::string& text) {
  std::string file;
  for (std::size_t k = 0; k < 3; ++k) {
    file += (k == number ? text : kGames[k][0]) + kGames[k][1];
  }
  return file;
}
// No game has the number 3, so FileWith replaces nothing and gives the three games as they stand.
// It reads kGames while the program starts, so it must stay below that table.
const std::string kFile = FileWith(3, "");

// The game as the file holds it, with a comment added in the window.
std::unique_ptr<model::notation::PgnGame> Played(const std::string& path, std::size_t number) {
  // The added comment makes the game's text differ from the file's, so a save that wrote nothing
  // would be noticed. The game is moved out because a unique_ptr held in a local struct cannot be
  // returned by copy.
  auto reading = ReadPgnFileGame(path, number);
  EXPECT_TRUE(reading.Game) << reading.Error;
  reading.Game->GetGame().ToLineEnd();
  reading.Game->GetGame().AddComment("edited in the window");
  return std::move(reading.Game);
}

class PgnSaveTest : public ::testing::Test {
 protected:
  // Directory must stay above Path: members are initialized in the order they are declared, and
  // Path is built from it.
  const test::TempDirectory Directory;
  const std::string Path = (Directory.Path() / "games.pgn").string();
};

TEST_F(PgnSaveTest, WritesAGameBackInItsPlaceKeepingEveryOtherByte) {
  for (const std::size_t number : {0u, 1u, 2u}) {
    SCOPED_TRACE("game " + std::to_string(number + 1));
    // Written anew on each turn, or the game replaced on the turn before would still be there and
    // the expected text would not match.
    WriteFile(Path, kFile);
    const auto game = Played(Path, number);
    auto place = PlaceOf(ScanPgnFile(Path), number);
    ASSERT_TRUE(place);
    ASSERT_EQ(ReplacePgnGame(*place, *game), std::nullopt);

    std::string written = model::notation::PgnText(*game);
    // The line ends that close the written text are cut off, because the file's own bytes after
    // the game are kept and FileWith adds them. A text "ab\n\n" has its last other character at 1,
    // so two characters remain.
    const std::string expected =
        FileWith(number, written.substr(0, written.find_last_not_of('\n') + 1));
    EXPECT_EQ(ReadFile(Path), expected);

    // A second Save goes to the same place.
    ASSERT_FALSE(ChangedSinceOpened(*place));
    // The first save is itself a change of the file, so it has to bring the place up to date. With
    // a stale place this save would be refused, as in the next test.
    ASSERT_EQ(ReplacePgnGame(*place, *game), std::nullopt);
    EXPECT_EQ(ReadFile(Path), expected);
  }
}

TEST_F(PgnSaveTest, RefusesAFileChangedSinceTheGameWasRead) {
  WriteFile(Path, kFile);
  const auto game = Played(Path, 1);
  auto place = PlaceOf(ScanPgnFile(Path), 1);
  ASSERT_TRUE(place);
  // The second game's text now stands in the first place too. That text is 29 bytes shorter than
  // the one it replaces, so the second game starts at byte 42 instead of 71, and a write at the
  // remembered offset would cut into other text.
  const std::string reordered = FileWith(0, kGames[1][0]);
  WriteFile(Directory.Path() / "new.pgn", reordered);
  // The rename puts another file under the same path, where the write above would only have filled
  // the old one with new bytes.
  boost::filesystem::rename(Directory.Path() / "new.pgn", Path);
  EXPECT_TRUE(ChangedSinceOpened(*place));
  EXPECT_EQ(ReplacePgnGame(*place, *game),
            "The file \"" + Path +
                "\" has changed on disk since the game was read from it; it is left as it is.");
  EXPECT_EQ(ReadFile(Path), reordered);
  // A file that is gone counts as changed too.
  boost::filesystem::remove(Path);
  EXPECT_TRUE(ChangedSinceOpened(*place));
}

TEST_F(PgnSaveTest, AddsAGameAtTheEndOrMakesTheFile) {
  WriteFile(Path, kFile);
  const auto game = Played(Path, 0);
  const std::string text = model::notation::PgnText(*game);
  const AddedGame added = AddPgnGame(Path, *game);
  ASSERT_EQ(added.Error, "");
  // The file already ends in one line end, so one more makes the blank line between the games.
  EXPECT_EQ(ReadFile(Path), kFile + "\n" + text);
  const PgnIndex index = ScanPgnFile(Path);
  ASSERT_EQ(index.Games.size(), 4u);
  ASSERT_TRUE(added.Place);
  // The returned place is that of the fourth game as a scan finds it, and it already counts the
  // addition as its own, so the next save can go straight to it.
  EXPECT_EQ(added.Place->Offset, index.Games[3].Offset);
  EXPECT_FALSE(ChangedSinceOpened(*added.Place));

  // A new file has no game to be parted from, so it holds the text alone, with no blank line
  // before it.
  const std::string fresh = (Directory.Path() / "fresh.pgn").string();
  ASSERT_EQ(AddPgnGame(fresh, *game).Error, "");
  EXPECT_EQ(ReadFile(fresh), text);

  // The missing file is made, but a missing folder above it is not.
  const std::string nowhere = (Directory.Path() / "no" / "such.pgn").string();
  EXPECT_EQ(AddPgnGame(nowhere, *game).Error,
            "The file \"" + nowhere + "\" cannot be written: No such file or directory.");
}

TEST_F(PgnSaveTest, RefusesAReadOnlyFileWithTheReason) {
  WriteFile(Path, kFile);
  const auto game = Played(Path, 1);
  auto place = PlaceOf(ScanPgnFile(Path), 1);
  ASSERT_TRUE(place);
  // The mode is changed after the place was taken, and the refusal must still name the read-only
  // file, not a change on disk.
  ASSERT_EQ(::chmod(Path.c_str(), 0444), 0);
  EXPECT_EQ(ReplacePgnGame(*place, *game),
            "The file \"" + Path + "\" cannot be written: it is read-only.");
  EXPECT_EQ(AddPgnGame(Path, *game).Error,
            "The file \"" + Path + "\" cannot be written: it is read-only.");
  EXPECT_EQ(ReadFile(Path), kFile);
}

// A game whose last token touches the next game's first: the game written in its place is
// parted from it, and every game of the file still reads as it did.
TEST_F(PgnSaveTest, NeverRunsAGameIntoTheBytesAfterIt) {
  // A star ends itself, so "*1. d4" still reads as two tokens. A result of 1-0 written in its
  // place with nothing after it would make "1-01. d4", which does not.
  const std::string first = "[Event \"One\"]\n[Result \"1-0\"]\n\n1. e4 e5 *";
  // What follows is once bare moves with no tags, and once a tag section.
  for (const std::string next : {"1. d4 d5 *\n", "[Event \"Two\"]\n\n1. d4 d5 0-1\n"}) {
    SCOPED_TRACE(next);
    WriteFile(Path, first + next);
    auto reading = ReadPgnFileGame(Path, 0);
    ASSERT_TRUE(reading.Game) << reading.Error;
    const std::string secondBefore = model::notation::PgnText(*ReadPgnFileGame(Path, 1).Game);
    auto place = PlaceOf(ScanPgnFile(Path), 0);
    ASSERT_TRUE(place);
    ASSERT_EQ(ReplacePgnGame(*place, *reading.Game), std::nullopt);
    // The second save starts from the place the first one left, so whatever parts the two games
    // must survive being written again.
    ASSERT_EQ(ReplacePgnGame(*place, *reading.Game), std::nullopt);

    EXPECT_EQ(ScanPgnFile(Path).Games.size(), 2u) << ReadFile(Path);
    const auto firstAfter = ReadPgnFileGame(Path, 0);
    ASSERT_TRUE(firstAfter.Game) << firstAfter.Error << "\n" << ReadFile(Path);
    EXPECT_EQ(model::notation::PgnText(*firstAfter.Game), model::notation::PgnText(*reading.Game));
    const auto secondAfter = ReadPgnFileGame(Path, 1);
    ASSERT_TRUE(secondAfter.Game) << secondAfter.Error << "\n" << ReadFile(Path);
    EXPECT_EQ(model::notation::PgnText(*secondAfter.Game), secondBefore);
  }
}

// The file's last line end is kept when its last game is replaced, and a game added to a
// file that has none starts on a line of its own.
TEST_F(PgnSaveTest, KeepsTheLineEndsAroundTheLastGame) {
  const std::string last = "[Event \"Last\"]\n\n1. c4 0-1";
  for (const std::string end : {"\n", ""}) {
    SCOPED_TRACE("file ending in \"" + end + "\"");
    WriteFile(Path, kGames[0][0] + "\n\n" + last + end);
    const auto game = Played(Path, 1);
    const std::string text = model::notation::PgnText(*game);
    auto place = PlaceOf(ScanPgnFile(Path), 1);
    ASSERT_TRUE(place);
    ASSERT_EQ(ReplacePgnGame(*place, *game), std::nullopt);
    // With a line end in the file, that one stays and the text's own are dropped. With none, the
    // text is expected whole, its own line ends included.
    const std::string kept = text.substr(0, text.find_last_not_of('\n') + 1) + end;
    EXPECT_EQ(ReadFile(Path), kGames[0][0] + "\n\n" + (end.empty() ? text : kept));

    WriteFile(Path, kGames[0][0] + "\n\n" + last + end);
    ASSERT_EQ(AddPgnGame(Path, *game).Error, "");
    // Both files come out the same: one that ends in a line end gets one more, one without gets
    // two, so a blank line always parts the games.
    EXPECT_EQ(ReadFile(Path), kGames[0][0] + "\n\n" + last + "\n\n" + text);
  }
}

}  // namespace
}  // namespace tarnel
