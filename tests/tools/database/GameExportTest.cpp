/*
 * Exports chosen games from an indexed PGN file and compares the result byte for byte with the
 * source texts. The fixture writes three games with stray text between them and scans them into an
 * index, whose positions name the games to export. The failing cases check the message returned
 * and that no output file, finished or partial, is left.
 */
#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>
#include <string>

#include "support/TempDirectory.hpp"
#include "tools/database/GameExport.hpp"

namespace tarnel {
namespace {

// Games as other programs write them: a Latin-1 name, a comment before the tags, line ends
// of Windows in one game, and text that belongs to no game between them.
const char* const kFirst = "[White \"Pol\xe1r\"]\n[Result \"1-0\"]\n\n1. e4 {gut} e5 1-0";
// The comment before the tags belongs to this game and must travel with it, as must its Windows
// line ends.
const char* const kSecond = "{before} [Result \"*\"]\r\n\r\n1. d4 (1. c4) d5 *";
const char* const kThird = "[Result \"0-1\"]\n\n1. f3 e5 2. g4 Qh4# 0-1";

class GameExportTest : public ::testing::Test {
 protected:
  GameExportTest() {
    Source = (Directory.Path() / "games.pgn").string();
    test::WriteFile(
        Source, std::string(kFirst) + "\n\n\n" + kSecond + "\r\n\r\n%escaped\n" + kThird + "\n");
    Index = ScanPgnFile(Source);
  }

  test::TempDirectory Directory;
  std::string Source;
  PgnIndex Index;
};

TEST_F(GameExportTest, WritesTheGamesChosenAsTheyWereRead) {
  ASSERT_EQ(Index.Games.size(), 3u);
  const std::string target = (Directory.Path() / "chosen.pgn").string();
  // The games come out in the order asked for, not the file's. The separator follows the game's
  // own line ends, so kSecond closes with CRLF pairs, and the %escaped line is left out.
  EXPECT_EQ(ExportGames(Index, {2, 1, 0}, target), "");
  EXPECT_EQ(test::ReadFile(target),
            std::string(kThird) + "\n\n" + kSecond + "\r\n\r\n" + kFirst + "\n\n");
  const PgnIndex exported = ScanPgnFile(target);
  ASSERT_EQ(exported.Games.size(), 3u);
  // The file keeps the Latin-1 byte, yet the index gives the name in UTF-8.
  EXPECT_EQ(exported.Tag(2, IndexedTag::White), "Pol\u00e1r");
}

TEST_F(GameExportTest, WritesOverTheFileItReadsFrom) {
  // An empty string means success. The games must be read from the source before its old content
  // is gone.
  EXPECT_EQ(ExportGames(Index, {0, 2}, Source), "");
  EXPECT_EQ(test::ReadFile(Source), std::string(kFirst) + "\n\n" + kThird + "\n\n");
}

TEST_F(GameExportTest, NamesTheFileThatCannotBeWrittenAndWritesNothing) {
  const std::string target = (Directory.Path() / "no such folder" / "out.pgn").string();
  EXPECT_EQ(ExportGames(Index, {0}, target),
            "The file \"" + target + "\" cannot be written: No such file or directory.");
  test::WriteFile(Source, "[Result \"*\"]\n\n*\n");  // shorter than the index says
  const std::string out = (Directory.Path() / "out.pgn").string();
  EXPECT_EQ(ExportGames(Index, {2}, out),
            "The file \"" + Source + "\" has changed since it was opened: open it again.");
  EXPECT_FALSE(boost::filesystem::exists(out));
  EXPECT_FALSE(boost::filesystem::exists(out + ".part"));
}

}  // namespace
}  // namespace tarnel
