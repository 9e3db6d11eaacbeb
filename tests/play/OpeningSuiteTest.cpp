/*
 * Writes small EPD and PGN files and checks the openings that ReadOpenings makes of them: the
 * starting FEN, the moves, or an error text when the file is unusable. A second part checks the
 * order in which a match goes through its openings, which depends only on their number, the
 * shuffle flag and the seed.
 */
#include <gtest/gtest.h>

#include "model/notation/San.hpp"
#include "play/match/OpeningSuite.hpp"
#include "support/TempDirectory.hpp"

namespace tarnel::play {
namespace {

using tarnel::test::TempDirectory;
using tarnel::test::WriteFile;

// Returns the full path as a string, the form ReadOpenings takes; the file lasts as long as
// `folder` does.
std::string Written(const TempDirectory& folder, const std::string& name, const std::string& text) {
  const auto path = folder.Path() / name;
  WriteFile(path, text);
  return path.string();
}

TEST(OpeningSuiteTest, EpdLinesTakeTheirCountersFromFieldsOrOperationsOrNone) {
  TempDirectory folder;
  const std::string path =
      Written(folder, "suite.epd",
              "# the first lines of a suite\n"
              "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - id \"e4\";\n"
              "\n"
              "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - hmvc 0; fmvn 2;\n"
              "8/8/8/4k3/8/8/4K3/4R3 w - - 12 60\n");
  const OpeningSuite suite = ReadOpenings(path, OpeningFormat::EPD);
  ASSERT_EQ(suite.error, "");
  // Five lines give three openings: the comment and the blank line are skipped.
  ASSERT_EQ(suite.openings.size(), 3u);
  // Without counters in the line, the halfmove clock becomes 0 and the move number 1. The next
  // line takes "0 2" from its hmvc and fmvn operations, and the last keeps the 12 and 60 written
  // as plain fields.
  EXPECT_EQ(suite.openings[0].fen, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  EXPECT_EQ(suite.openings[1].fen, "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2");
  EXPECT_EQ(suite.openings[2].fen, "8/8/8/4k3/8/8/4K3/4R3 w - - 12 60");
  EXPECT_TRUE(suite.openings[2].moves.empty());
}

TEST(OpeningSuiteTest, PgnGamesGiveTheirMainLineCutToThePlies) {
  TempDirectory folder;
  const std::string path = Written(folder, "openings.pgn",
                                   "[Event \"a\"]\n\n1. e4 e5 2. Nf3 (2. f4) Nc6 *\n\n"
                                   "[Event \"b\"]\n[SetUp \"1\"]\n"
                                   "[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\n\n1. e4 *\n");
  // The limit of 3 plies cuts the first game after 2. Nf3, so Nc6, the fourth, is dropped. The
  // variation 2. f4 is not part of the main line and does not count.
  const OpeningSuite suite = ReadOpenings(path, OpeningFormat::PGN, 3);
  ASSERT_EQ(suite.error, "");
  ASSERT_EQ(suite.openings.size(), 2u);
  std::string moves;
  for (const auto& move : suite.openings[0].moves) {
    moves += model::notation::ToLan(move) + " ";
  }
  EXPECT_EQ(moves, "e2e4 e7e5 g1f3 ");
  EXPECT_EQ(suite.openings[1].fen, "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
  // A game shorter than the limit is taken whole, here with its one move from the position in its
  // FEN tag.
  EXPECT_EQ(suite.openings[1].moves.size(), 1u);
}

TEST(OpeningSuiteTest, AFileThatCannotBeUsedIsNamedWithTheReason) {
  TempDirectory folder;
  const struct {
    std::string name;
    std::string text;
    OpeningFormat format;
    std::string error;
  } cases[] = {
      {"bad.epd", "8/8/8/8/8/8/8/8 w - -\nnonsense here x y\n", OpeningFormat::EPD,
       "bad.epd, line 1: not a position: 8/8/8/8/8/8/8/8 w - -"},
      {"empty.epd", "# nothing\n", OpeningFormat::EPD, "empty.epd: the file holds no opening"},
      {"illegal.pgn", "[Event \"x\"]\n\n1. e4 e4 *\n", OpeningFormat::PGN, "illegal.pgn: game 1"},
  };
  for (const auto& c : cases) {
    const std::string path = Written(folder, c.name, c.text);
    const OpeningSuite suite = ReadOpenings(path, c.format);
    // rfind with position 0 tests only the start of the text, so a result of 0 means that the
    // error begins with the full path and the expected words. Whatever follows them is left open.
    EXPECT_EQ(suite.error.rfind(folder.Path().string() + "/" + c.error, 0), 0u) << suite.error;
  }
  EXPECT_NE(ReadOpenings((folder.Path() / "none.epd").string(), OpeningFormat::EPD).error, "");
}

TEST(OpeningOrderTest, InOrderOrShuffledTheSameWayBySeed) {
  EXPECT_EQ(OpeningOrder(4, false, 7), (std::vector<std::size_t>{0, 1, 2, 3}));
  const std::vector<std::size_t> shuffled = OpeningOrder(50, true, 7);
  EXPECT_EQ(shuffled, OpeningOrder(50, true, 7));
  // With 50 openings there are so many orders that two seeds giving the same one by chance is not
  // a practical concern.
  EXPECT_NE(shuffled, OpeningOrder(50, true, 8));
  EXPECT_NE(shuffled, OpeningOrder(50, false, 7));
  std::vector<std::size_t> sorted = shuffled;
  std::sort(sorted.begin(), sorted.end());
  // Sorting must give back 0 to 49, which shows that the shuffle neither drops nor repeats an
  // opening. The seed is 0 here because it has no effect without shuffling.
  EXPECT_EQ(sorted, OpeningOrder(50, false, 0));
}

}  // namespace
}  // namespace tarnel::play
