/*
 * Checks the summaries drawn from the tags of a PGN file: its players, its events, and one
 * player's results and openings by colour. The fixture writes four games and scans them to Index,
 * from which each test asks its lists. Row puts a record, ratings and years into one line of text,
 * so a failure shows the whole summary at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDirectory.hpp"
#include "tools/database/PlayerList.hpp"

namespace tarnel {
namespace {

// Four games: Carlsen twice White, once Black; a game without players; Latin-1 names read
// as such.
const char* const kGames =
    "[Event \"Norway Chess\"]\n[Date \"2023.05.30\"]\n[White \"Carlsen, Magnus\"]\n"
    "[Black \"So, Wesley\"]\n[WhiteElo \"2853\"]\n[BlackElo \"2760\"]\n[Result \"1-0\"]\n"
    "[ECO \"C65\"]\n[Opening \"Ruy Lopez\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 Nf6 1-0\n\n"
    "[Event \"Norway Chess\"]\n[Date \"2024.05.28\"]\n[White \"So, Wesley\"]\n"
    "[Black \"Carlsen, Magnus\"]\n[BlackElo \"2830\"]\n[Result \"1/2-1/2\"]\n"
    "[ECO \"D37\"]\n[Opening \"Queen's Gambit Declined\"]\n\n1. d4 d5 2. c4 e6 1/2-1/2\n\n"
    "[Event \"Olympiad\"]\n[Date \"2016.??.??\"]\n[White \"Carlsen, Magnus\"]\n"
    "[Black \"Pol\xe1r, J\xfalius\"]\n[WhiteElo \"2857\"]\n[Result \"0-1\"]\n"
    "[ECO \"C65\"]\n[Opening \"Ruy Lopez\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 0-1\n\n"
    "[Event \"\"]\n[Result \"*\"]\n\n1. e4 *\n";

class PlayerListTest : public ::testing::Test {
 protected:
  PlayerListTest() {
    const auto path = Directory.Path() / "games.pgn";
    test::WriteFile(path, kGames);
    // The scan reads from disk, so it has to follow the writing of the file.
    Index = ScanPgnFile(path.string());
  }

  test::TempDirectory Directory;
  PgnIndex Index;
};

// The score is cut to a whole per cent: one draw and one loss make half a point of two, so 25%.
std::string Row(const std::string& name, const Results& record, int lowElo, int highElo,
                int firstYear, int lastYear) {
  return name + " " + std::to_string(record.Games) + " +" + std::to_string(record.Wins) + "=" +
         std::to_string(record.Draws) + "-" + std::to_string(record.Losses) + " " +
         std::to_string(static_cast<int>(record.Score())) + "% elo " + std::to_string(lowElo) +
         "-" + std::to_string(highElo) + " years " + std::to_string(firstYear) + "-" +
         std::to_string(lastYear);
}

TEST_F(PlayerListTest, ListsEachPlayersGamesScoreEloRangeAndYears) {
  std::vector<std::string> rows;
  for (const PlayerSummary& player : ListPlayers(Index)) {
    rows.push_back(Row(player.Name, player.Record, player.LowestElo, player.HighestElo,
                       player.FirstYear, player.LastYear));
  }
  const std::vector<std::string> expected{
      "Carlsen, Magnus 3 +1=1-1 50% elo 2830-2857 years 2016-2024",
      "So, Wesley 2 +0=1-1 25% elo 2760-2760 years 2023-2024",
      "Pol\u00e1r, J\u00falius 1 +1=0-0 100% elo 0-0 years 2016-2016",
  };
  EXPECT_EQ(rows, expected);
}

TEST_F(PlayerListTest, ListsEventsAndTheGamesOfAPlayerOrAnEvent) {
  const std::vector<EventSummary> events = ListEvents(Index);
  ASSERT_EQ(events.size(), 2u);  // the game without an event counts for none
  EXPECT_EQ(events[0].Name, "Norway Chess");
  EXPECT_EQ(events[0].Games, 2u);
  // The same two players met in both games with colours changed, and each counts once.
  EXPECT_EQ(events[0].Players, 2u);
  EXPECT_EQ(events[0].FirstYear, 2023);
  EXPECT_EQ(events[0].LastYear, 2024);
  // One flag for each game in the order of the index, with false for the game that has no tags to
  // match.
  EXPECT_EQ(GamesOfPlayer(Index, "So, Wesley"), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(GamesOfPlayer(Index, "So"), (std::vector<bool>(4, false)));  // whole names only
  EXPECT_EQ(GamesOfEvent(Index, "Olympiad"), (std::vector<bool>{false, false, true, false}));
}

TEST_F(PlayerListTest, ReportsAPlayersOpeningsWithEachColour) {
  const PlayerReport report = ReportOn(Index, "Carlsen, Magnus");
  // Only the record matters here, so zeros fill the ratings and years. The first game was won and
  // the third lost with White.
  EXPECT_EQ(Row("as White", report.AsWhite, 0, 0, 0, 0), "as White 2 +1=0-1 50% elo 0-0 years 0-0");
  EXPECT_EQ(Row("as Black", report.AsBlack, 0, 0, 0, 0), "as Black 1 +0=1-0 50% elo 0-0 years 0-0");
  // Both games with White share the code and the name of their opening, so they make a single
  // entry of two games.
  ASSERT_EQ(report.WhiteOpenings.size(), 1u);
  EXPECT_EQ(report.WhiteOpenings[0].Opening, "C65 Ruy Lopez");
  EXPECT_EQ(report.WhiteOpenings[0].Record.Games, 2u);
  ASSERT_EQ(report.BlackOpenings.size(), 1u);
  EXPECT_EQ(report.BlackOpenings[0].Opening, "D37 Queen's Gambit Declined");
  EXPECT_EQ(report.Player.Record.Games, 3u);
}

}  // namespace
}  // namespace tarnel
