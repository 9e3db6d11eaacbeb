#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <boost/filesystem/operations.hpp>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/SourceDirectory.hpp"
#include "support/TempDirectory.hpp"
#include "tools/database/OpeningTree.hpp"

namespace tarnel {
namespace {

const char* const kPgnExtract = "/usr/games/pgn-extract";
const char* const kInitial = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr std::size_t kPliesCompared = 12;

std::string CorpusPath() {
  return (test::SourceDirectory() / "tests/tools/database/fixtures/corpus.pgn").string();
}

// A game as pgn-extract replays it: the position before each move of its main line (and the
// last one), each as the first four fields of its FEN, and the moves in SAN.
struct Replayed {
  std::vector<std::string> Fens;  // whole, for asking the tree
  std::vector<std::string> Positions;
  std::vector<std::string> Moves;
  std::string Result;
  std::string WhiteElo;
  std::string BlackElo;
};

std::string PositionOf(const std::string& fen) {
  std::istringstream fields(fen);
  std::string field;
  std::string position;
  for (int k = 0; k < 4 && fields >> field; ++k) {
    position += (k == 0 ? "" : " ") + field;
  }
  return position;
}

std::string OutputOf(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  for (std::size_t read; pipe != nullptr && (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.append(buffer, read);
  }
  if (pipe != nullptr) {
    pclose(pipe);
  }
  return output;
}

// Every game of the file, replayed by pgn-extract: its main line without comments or
// variations, a FEN after every move.
std::vector<Replayed> ReplayByPgnExtract(const std::string& path) {
  const std::string output = OutputOf(std::string(kPgnExtract) +
                                      " -s -C -V --nofauxep --fencomments -Wsan '" + path + "'");
  std::vector<Replayed> games;
  std::istringstream lines(output);
  std::string line;
  std::string movetext;
  const auto finish = [&games, &movetext] {
    if (games.empty()) {
      return;
    }
    Replayed& game = games.back();
    std::istringstream tokens(movetext);
    std::string token;
    while (tokens >> token) {
      if (token == "{") {
        std::string fen;
        std::getline(tokens, fen, '}');
        const std::size_t first = fen.find_first_not_of(' ');
        game.Fens.push_back(fen.substr(first, fen.find_last_not_of(' ') + 1 - first));
      } else if (token.find('.') == std::string::npos && token != game.Result) {
        game.Moves.push_back(token);
      }
    }
    for (const std::string& fen : game.Fens) {
      game.Positions.push_back(PositionOf(fen));
    }
    movetext.clear();
  };
  while (std::getline(lines, line)) {
    if (line.rfind("[Event ", 0) == 0) {
      finish();
      games.emplace_back();
      games.back().Fens.push_back(kInitial);
    }
    if (line.empty() || line[0] != '[') {
      movetext += " " + line;
      continue;
    }
    const std::string name = line.substr(1, line.find(' ') - 1);
    const std::size_t quote = line.find('"');
    const std::string value = line.substr(quote + 1, line.rfind('"') - quote - 1);
    Replayed& game = games.back();
    if (name == "Result") {
      game.Result = value;
    } else if (name == "WhiteElo") {
      game.WhiteElo = value;
    } else if (name == "BlackElo") {
      game.BlackElo = value;
    } else if (name == "FEN") {
      game.Fens[0] = value;
    }
    movetext.clear();
  }
  finish();
  return games;
}

// A row of the tree as the test compares it: "Nf3 12 5/3/2 elo 2480".
std::string RowText(const std::string& move, std::size_t games, std::size_t white,
                    std::size_t draws, std::size_t black, int elo) {
  return (move.empty() ? "(end)" : move) + " " + std::to_string(games) + " " +
         std::to_string(white) + "/" + std::to_string(draws) + "/" + std::to_string(black) +
         " elo " + (elo == 0 ? "-" : std::to_string(elo));
}

// The tree of the position as counted from the replayed games chosen: each game at the first
// time it stands in the position.
std::vector<std::string> ExpectedRows(const std::vector<Replayed>& games,
                                      const std::string& position,
                                      const std::vector<bool>& chosen) {
  struct Tally {
    std::size_t Games = 0, White = 0, Draws = 0, Black = 0, Rated = 0;
    long Elo = 0;
  };
  std::map<std::string, Tally> byMove;
  const bool whiteMoves = position.find(" w ") != std::string::npos;
  for (std::size_t g = 0; g < games.size(); ++g) {
    const Replayed& game = games[g];
    const auto at = std::find(game.Positions.begin(), game.Positions.end(), position);
    if (at == game.Positions.end() || (!chosen.empty() && !chosen[g])) {
      continue;
    }
    const auto ply = static_cast<std::size_t>(at - game.Positions.begin());
    Tally& tally = byMove[ply < game.Moves.size() ? game.Moves[ply] : ""];
    ++tally.Games;
    tally.White += game.Result == "1-0" ? 1 : 0;
    tally.Draws += game.Result == "1/2-1/2" ? 1 : 0;
    tally.Black += game.Result == "0-1" ? 1 : 0;
    const std::string& elo = whiteMoves ? game.WhiteElo : game.BlackElo;
    if (!elo.empty()) {
      ++tally.Rated;
      tally.Elo += std::stol(elo);
    }
  }
  std::vector<std::string> rows;
  for (const auto& [move, tally] : byMove) {
    const int elo = tally.Rated == 0
                        ? 0
                        : static_cast<int>(std::lround(static_cast<double>(tally.Elo) /
                                                       static_cast<double>(tally.Rated)));
    rows.push_back(RowText(move, tally.Games, tally.White, tally.Draws, tally.Black, elo));
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::vector<std::string> TreeRows(const OpeningTree& tree) {
  std::vector<std::string> rows;
  for (const TreeMove& move : tree.Moves) {
    rows.push_back(RowText(move.Move, move.Games, move.WhiteWins, move.Draws, move.BlackWins,
                           move.AverageElo().value_or(0)));
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

MainLines LinesOf(const PgnIndex& index) {
  std::atomic<std::uint64_t> done{0};
  return MainLines::Read(index, done, std::atomic<bool>{false});
}

// Every position of the corpus's first plies, asked of the tree, against what pgn-extract's
// replay of every game counts: transpositions, games that end in the position, a set-up
// start, variations and comments left out.
TEST(OpeningTreeTest, CountsAsAFullReplayByPgnExtractDoes) {
  if (!boost::filesystem::exists(kPgnExtract)) {
    GTEST_SKIP() << "scripts/install-deps installs pgn-extract";
  }
  const std::vector<Replayed> games = ReplayByPgnExtract(CorpusPath());
  const PgnIndex index = ScanPgnFile(CorpusPath());
  ASSERT_EQ(games.size(), index.Games.size());
  const MainLines lines = LinesOf(index);
  const std::vector<GameElo> elos = EloOfGames(index);
  std::map<std::string, std::string> positions;  // the first four fields, and a whole FEN
  for (const Replayed& game : games) {
    for (std::size_t ply = 0; ply < game.Fens.size() && ply <= kPliesCompared; ++ply) {
      positions.emplace(game.Positions[ply], game.Fens[ply]);
    }
  }
  ASSERT_GT(positions.size(), 500u);
  std::vector<bool> everyOther(games.size());
  for (std::size_t g = 0; g < everyOther.size(); g += 2) {
    everyOther[g] = true;
  }
  for (const auto& [position, fen] : positions) {
    for (const std::vector<bool>& chosen : {std::vector<bool>{}, everyOther}) {
      const OpeningTree tree = TreeOf(lines, elos, fen, chosen);
      ASSERT_EQ(TreeRows(tree), ExpectedRows(games, position, chosen))
          << fen << (chosen.empty() ? "" : " (every other game)");
    }
  }
}

// Moves by White from the first position: three games of Carlsen's (2800), who scored two
// wins and a loss against 2400, 2500 and 2600; one game with no ratings at all.
TEST(OpeningTreeTest, AveragesTheMoversEloAndTheirPerformance) {
  test::TempDirectory directory;
  const auto path = directory.Path() / "rated.pgn";
  test::WriteFile(path,
                  "[WhiteElo \"2800\"]\n[BlackElo \"2400\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n"
                  "[WhiteElo \"2800\"]\n[BlackElo \"2500\"]\n[Result \"1-0\"]\n\n1. e4 c5 1-0\n\n"
                  "[WhiteElo \"2700\"]\n[BlackElo \"2600\"]\n[Result \"0-1\"]\n\n1. e4 e6 0-1\n\n"
                  "[Result \"1/2-1/2\"]\n\n1. e4 e6 1/2-1/2\n\n"
                  "[WhiteElo \"2000\"]\n[BlackElo \"2100\"]\n[Result \"*\"]\n\n1. d4 *\n");
  const PgnIndex index = ScanPgnFile(path.string());
  const MainLines lines = LinesOf(index);
  const OpeningTree tree = TreeOf(lines, EloOfGames(index), kInitial);
  ASSERT_EQ(tree.Games, 5u);
  ASSERT_EQ(tree.Moves.size(), 2u);
  const TreeMove& e4 = tree.Moves[0];
  EXPECT_EQ(e4.Move, "e4");
  EXPECT_EQ(e4.AverageElo(), 2767);   // of the three rated games
  EXPECT_EQ(e4.Performance(), 2633);  // (2400 + 2500 + 2600 + 400) / 3
  EXPECT_DOUBLE_EQ(e4.DrawPercent(), 25.0);
  const TreeMove& d4 = tree.Moves[1];
  EXPECT_EQ(d4.AverageElo(), 2000);
  EXPECT_EQ(d4.Performance(), std::nullopt);  // no result: nothing to perform by
}

}  // namespace
}  // namespace tarnel
