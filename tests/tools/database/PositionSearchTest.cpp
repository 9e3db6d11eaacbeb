/*
 * Checks the search for a position through the main lines of a set of games, and the summary of
 * the moves played next. The fixture writes seven games to a temporary file and scans them into an
 * index, which FindPosition then takes together with a FEN. Found turns the matches into short
 * strings for the table of cases, and the second test reads the counts per move. Both rest on the
 * exact order and results of the games below.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDirectory.hpp"
#include "tools/database/PositionSearch.hpp"

namespace tarnel {
namespace {

// The last game returns every piece to its first square by move 5, but its rook has moved from h1,
// so White can castle only on the queen's side. It therefore matches the starting position once,
// at its beginning, and the one with rights "Qkq" later.
const char* const kGames =
    "[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n"
    "[Result \"0-1\"]\n\n1. Nf3 Nc6 2. e4 e5 3. Bb5 0-1\n\n"                          // transposed
    "[Result \"1/2-1/2\"]\n\n1. e4 e5 2. Nf3 (2... Nc6 3. Bc4) 2... Nf6 1/2-1/2\n\n"  // a variation
    "{a comment} [Result \"1/2-1/2\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1/2-1/2\n\n"
    "[Result \"*\"]\n[SetUp \"1\"]\n"
    "[FEN \"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3\"]\n\n3. Bc4 *\n\n"
    "[Result \"1-0\"]\n\n1. e4 e5 2. Ke3 Nc6 1-0\n\n"  // cannot be read past its second move
    "[Result \"0-1\"]\n\n1. Nf3 Nf6 2. Rg1 Ng8 3. Rh1 Nf6 4. Ng1 Ng8 5. e4 0-1\n\n";

// The move counters at the end do not take part in the match: game 2 gets here with a pawn move
// last, so its halfmove clock stands at 0 and not 2, and it is still found.
const char* const kAfterNc6 = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";

class PositionSearchTest : public ::testing::Test {
 protected:
  PositionSearchTest() {
    const auto path = Directory.Path() / "games.pgn";
    test::WriteFile(path, kGames);
    Index = ScanPgnFile(path.string());
  }

  // "2 Bb5" for each game found: its number from 1 and the move played next.
  std::vector<std::string> Found(const std::string& fen) {
    std::vector<std::string> found;
    for (const PositionMatch& match : FindPosition(Index, fen).Games) {
      // A game that ends in the position has an empty next move, which leaves "1 " with its
      // trailing space.
      found.push_back(std::to_string(match.Game + 1) + " " + match.NextMove);
    }
    return found;
  }

  test::TempDirectory Directory;
  PgnIndex Index;
};

struct SearchCase {
  const char* what;
  const char* fen;
  std::vector<std::string> found;
};

TEST_F(PositionSearchTest, FindsTheGamesWhoseMainLineReachesThePosition) {
  ASSERT_EQ(Index.Games.size(), 7u);
  const SearchCase cases[] = {
      {"by any order of moves, not in a variation, from a set-up position too",
       kAfterNc6,
       {"1 ", "2 Bb5", "4 Bb5", "5 Bc4"}},
      {"an en passant square no pawn can use counts for nothing",
       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
       {"1 e5", "3 e5", "4 e5", "6 e5"}},
      {"the first position",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
       {"1 e4", "2 Nf3", "3 e4", "4 e4", "6 e4", "7 Nf3"}},
      {"castling rights are part of the position",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w Qkq - 8 5",
       {"7 e4"}},
      {"a position no game reaches", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", {}},
  };
  for (const SearchCase& c : cases) {
    EXPECT_EQ(Found(c.fen), c.found) << c.what;
  }
}

TEST_F(PositionSearchTest, CountsEachNextMoveWithWhitesScore) {
  const PositionSearchResult result = FindPosition(Index, kAfterNc6);
  // Four games reach the position, but games 2 and 4 both go on with Bb5, which leaves three
  // entries: Bb5, the end of the game, and Bc4.
  ASSERT_EQ(result.Moves.size(), 3u);
  EXPECT_EQ(result.Moves[0].Move, "Bb5");  // the most played first
  EXPECT_EQ(result.Moves[0].Games, 2u);
  EXPECT_EQ(result.Moves[0].BlackWins, 1u);
  EXPECT_EQ(result.Moves[0].Draws, 1u);
  // Game 2 is lost and game 4 drawn, so White has half a point from two games: 0.5 / 2 = 25
  // percent.
  EXPECT_DOUBLE_EQ(result.Moves[0].WhiteScore(), 25.0);
  EXPECT_EQ(result.Moves[1].Move, "");  // the game that ends there
  EXPECT_DOUBLE_EQ(result.Moves[1].WhiteScore(), 100.0);
  EXPECT_EQ(result.Moves[2].Move, "Bc4");
  EXPECT_EQ(result.Moves[2].Games, 1u);
  EXPECT_DOUBLE_EQ(result.Moves[2].WhiteScore(), 0.0);  // no result: no score
  EXPECT_FALSE(result.Cancelled);
}

}  // namespace
}  // namespace tarnel
