/*
 * Names games that lack opening tags by the positions their main lines reach, and checks how the
 * work is reported. A PGN file is written and scanned, GamesWithoutOpening picks the games to
 * read, and NameOpenings replays them against a small table, handing batches to a callback. The
 * callback fills the index in the first test and ends the work early in the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDirectory.hpp"
#include "tools/database/GameOpenings.hpp"

namespace tarnel {
namespace {

// The small table keeps the expected names under the test's control. Its columns are parted by
// tabs, and the lines hold moves, from which the named positions follow.
const char* const kTable =
    "eco\tname\tpgn\n"
    "C20\tKing's Pawn Game\t1. e4 e5\n"
    "C40\tKing's Knight Opening\t1. e4 e5 2. Nf3\n"
    "D02\tQueen's Pawn Game: Zukertort Variation\t1. d4 d5 2. Nf3\n";

struct OpeningCase {
  const char* what;
  const char* game;
  const char* eco;      // after the naming
  const char* opening;  // after the naming
};

// The last named position on the main line wins: 1. e4 e5 gives C20, then 2. Nf3 gives C40, and
// later moves outside the table leave that name standing. The order matters too, since case k is
// game k of the file.
const OpeningCase kCases[] = {
    {"no tags: named by its moves", "1. e4 e5 2. Nf3 Nc6 3. Bb5 *", "C40", "King's Knight Opening"},
    {"a transposition: the position names it", "1. Nf3 d5 2. d4 Nf6 *", "D02",
     "Queen's Pawn Game: Zukertort Variation"},
    {"a variation does not name the main line",
     "[White \"A\"]\n\n1. e4 (1. d4 d5 2. Nf3) 1... e5 2. f4 *", "C20", "King's Pawn Game"},
    {"its own tags are kept", "[ECO \"B00\"]\n[Opening \"Own name\"]\n\n1. e4 e5 *", "B00",
     "Own name"},
    {"a missing name is filled beside its own code", "[ECO \"C99\"]\n\n1. e4 e5 2. Nf3 *", "C99",
     "King's Knight Opening"},
    {"a named position after an illegal move is not reached", "1. e4 Ke7 2. d4 e5 *", "", ""},
    {"no named position on the way", "1. a3 a6 2. e4 e5 *", "", ""},
    {"a set-up position plays on from there",
     "[FEN \"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2\"]\n\n2. Nf3 *", "C40",
     "King's Knight Opening"},
};

TEST(GameOpeningsTest, GamesWithoutOpeningTagsAreNamedByThePositionTheirMainLineReaches) {
  test::TempDirectory dir;
  std::string text;
  for (const OpeningCase& c : kCases) {
    text += std::string(c.game) + "\n\n";
  }
  test::WriteFile(dir.Path() / "games.pgn", text);
  PgnIndex index = ScanPgnFile((dir.Path() / "games.pgn").string());
  ASSERT_EQ(index.Games.size(), std::size(kCases));
  model::openings::EcoTable book;
  book.AddTable(kTable);

  const std::vector<UnnamedGame> unnamed = GamesWithoutOpening(index);
  // A game with just one of the two tags still counts as unnamed, so the one with only an ECO code
  // is among those read; its code is then kept and its name filled in.
  EXPECT_EQ(unnamed.size(), std::size(kCases) - 1) << "the game with both tags is not read";
  std::size_t reports = 0;
  NameOpenings(index.Path, unnamed, book,
               [&](std::vector<NamedGame> named, std::size_t done, std::size_t total) {
                 ++reports;
                 EXPECT_EQ(done, total);
                 for (const NamedGame& game : named) {
                   // Opening is dereferenced without a check, so a game whose line reaches no
                   // named position must not be in the batch; its tags stay empty, as two cases
                   // expect.
                   FillOpeningTags(index, game.Game, *game.Opening);
                 }
                 return true;
               });
  // These few games fit in one batch, so the single report already has done equal to total.
  EXPECT_EQ(reports, 1u);
  for (std::size_t k = 0; k < std::size(kCases); ++k) {
    EXPECT_EQ(index.Tag(k, IndexedTag::ECO), kCases[k].eco) << kCases[k].what;
    EXPECT_EQ(index.Tag(k, IndexedTag::Opening), kCases[k].opening) << kCases[k].what;
  }
}

TEST(GameOpeningsTest, TheNamingReportsAsItGoesAndStopsWhenTold) {
  test::TempDirectory dir;
  std::string text;
  for (int k = 0; k < 1200; ++k) {
    text += "1. e4 e5 *\n\n";
  }
  test::WriteFile(dir.Path() / "games.pgn", text);
  const PgnIndex index = ScanPgnFile((dir.Path() / "games.pgn").string());
  model::openings::EcoTable book;
  book.AddTable(kTable);
  std::vector<std::size_t> reported;
  std::size_t named = 0;
  NameOpenings(index.Path, GamesWithoutOpening(index), book,
               [&](std::vector<NamedGame> games, std::size_t done, std::size_t total) {
                 EXPECT_EQ(total, 1200u);
                 reported.push_back(done);
                 named += games.size();
                 // Returning false ends the work. The first report makes the size 1 and goes on;
                 // the second makes it 2 and stops at 1000 games, so the last 200 are not
                 // reported.
                 return reported.size() < 2;
               });
  EXPECT_EQ(reported, (std::vector<std::size_t>{500, 1000}));
  EXPECT_EQ(named, 1000u);
}

}  // namespace
}  // namespace tarnel
