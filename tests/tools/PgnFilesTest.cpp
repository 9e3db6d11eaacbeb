/*
 * Checks that a PGN file can be summarized, that one game can be read from it, and that the game
 * can be written out again. Both tests put the same text in a temporary directory and go through
 * the file functions, from bytes on disk to a game and back. Games are numbered from 0 in the
 * calls but from 1 in the error sentences.
 */
#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>
#include <string>

#include "support/TempDirectory.hpp"
#include "tools/PgnFiles.hpp"

namespace tarnel {
namespace {

// The first game can be played and has a variation and a comment. The second is well formed as
// text but cannot be played, since the king on e1 cannot reach d3 in one move.
const char* const kTwoGames =
    "[White \"Anna\"]\n[Black \"Bert\"]\n[Result \"1-0\"]\n[Date \"2024.05.01\"]\n\n"
    "1. e4 e5 (1... c5) 2. Qh5 {threat} Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n\n"
    "[White \"Cleo\"]\n\n1. d4 d5 2. Kd3 Ke6 3. Ke4 Kd7 4. Ke5 Ke8 5. Ke6 *\n";

TEST(PgnFilesTest, SummarizesEachGameAndReadsTheOneChosen) {
  const test::TempDirectory directory;
  const std::string path = (directory.Path() / "games.pgn").string();
  test::WriteFile(path, kTwoGames);
  const PgnFileSummary summary = SummarizePgnFile(path);
  ASSERT_EQ(summary.Error, "");
  ASSERT_EQ(summary.Games.size(), 2u);
  EXPECT_EQ(summary.Games[0].White, "Anna");
  EXPECT_EQ(summary.Games[0].Result, "1-0");
  EXPECT_EQ(summary.Games[0].Date, "2024.05.01");
  EXPECT_EQ(summary.Games[0].Error, "");
  EXPECT_EQ(summary.Games[1].Error, "");  // 5. Ke6 is no legal move, found only on reading

  const auto first = ReadPgnFileGame(path, 0);
  ASSERT_TRUE(first.Game) << first.Error;
  // The root's first child is the position after 1. e4; its two children are 1... e5 of the main
  // line and 1... c5 of the variation.
  EXPECT_EQ(first.Game->GetGame().Root().NextStates.front()->NextStates.size(), 2u);
  const auto second = ReadPgnFileGame(path, 1);
  EXPECT_FALSE(second.Game);
  // Searching back from position 0 matches only at the very start, so the rest of the sentence is
  // left open.
  EXPECT_EQ(second.Error.rfind("The file \"" + path + "\" cannot be read: game 2, line", 0), 0u)
      << second.Error;
  // Game 2 cannot be read, yet this gives no problem: like the summary, it does not report illegal
  // moves.
  EXPECT_EQ(PgnFileProblem(path), "");
}

TEST(PgnFilesTest, WritesTheGameReadBackAndNamesAFileThatCannotBeWritten) {
  const test::TempDirectory directory;
  const std::string source = (directory.Path() / "games.pgn").string();
  test::WriteFile(source, kTwoGames);
  const auto read = ReadPgnFileGame(source, 0);
  ASSERT_TRUE(read.Game);
  const std::string copy = (directory.Path() / "copy.pgn").string();
  ASSERT_EQ(WritePgnFile(copy, *read.Game), std::nullopt);
  EXPECT_EQ(test::ReadFile(copy), model::notation::PgnText(*read.Game));
  // The check above compares two texts made from the same game, so it would not notice a comment
  // lost in reading; this one does.
  EXPECT_NE(test::ReadFile(copy).find("{threat}"), std::string::npos);

  const std::string nowhere = (directory.Path() / "no" / "such.pgn").string();
  EXPECT_EQ(WritePgnFile(nowhere, *read.Game),
            "The file \"" + nowhere + "\" cannot be written: No such file or directory.");
  EXPECT_EQ(SummarizePgnFile(nowhere).Error,
            "The file \"" + nowhere + "\" cannot be read: No such file or directory.");
}

}  // namespace
}  // namespace tarnel
