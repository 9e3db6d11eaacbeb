/*
 * Checks that main lines kept on disk come back equal to the lines read from the games, and that a
 * kept file which no longer fits its PGN file is refused and replaced. Each test scans a PGN file
 * in a temporary directory to an index and asks KeptMainLines for the lines, with the cache in the
 * same directory. LineRows turns lines from either source into text, so one comparison covers
 * signature, outcome, start and moves. The misfits are rows of a table, each applied to a freshly
 * kept file.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <boost/filesystem/operations.hpp>
#include <functional>
#include <string>
#include <vector>

#include "model/FenWriter.hpp"
#include "support/TempDirectory.hpp"
#include "tools/database/IndexFile.hpp"
#include "tools/database/MainLinesFile.hpp"

namespace tarnel {
namespace {

namespace fs = boost::filesystem;

// A game from a set-up position, one with a promotion, one that cannot be read and one
// without a result: what a kept line must bring back besides its moves.
const std::string kGames =
    "[White \"Anna\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n\n"
    "[FEN \"4k3/P7/8/8/8/8/8/4K3 w - - 0 1\"]\n[Result \"1/2-1/2\"]\n\n1. a8=Q Kd7 1/2-1/2\n\n"
    "[White \"Cleo\"]\n\n1. e4 e5 2. Ke3 0-1\n\n"
    "1. d4 d5 2. c4 (2. Nf3) e6 *\n";

// Each line's signature, outcome, start and moves as a text, to compare lines.
std::vector<std::string> LineRows(const MainLines& lines) {
  std::vector<std::string> rows;
  for (std::size_t game = 0; game < lines.Count(); ++game) {
    const LineSignature& s = lines.Signature(game);
    std::string row = std::to_string(s.Departures) + "/" + std::to_string(s.Departed) + " " +
                      std::to_string(s.FinalMaterial) + (s.Readable ? " readable" : "") +
                      (s.FromStart ? " start" : "") + (s.Promotes ? " promotes" : "") + " " +
                      std::to_string(static_cast<int>(lines.OutcomeOf(game))) + " " +
                      model::FenText(lines.Start(game)) + ":";
    for (std::size_t ply = 0; ply < lines.Plies(game); ++ply) {
      // Moves are compared in packed form, so a difference shows up as a different number in the
      // row.
      row += " " + std::to_string(MainLines::Pack(lines.Move(game, ply)));
    }
    rows.push_back(row);
  }
  return rows;
}

// The members are public because the lambdas of kMisfits, which stand outside the class, use Pgn
// and Cache.
class MainLinesFileTest : public ::testing::Test {
 public:
  MainLinesFileTest()
      : Pgn((Directory.Path() / "games.pgn").string()), Cache(Directory.Path() / "cache") {
    test::WriteFile(Pgn, kGames);
  }

  fs::path File() const { return MainLinesFileOf(Cache, Pgn); }

  // Must stay the first member: members are initialised in the order they are declared, and Pgn
  // and Cache are built from its path.
  test::TempDirectory Directory;
  std::string Pgn;
  fs::path Cache;
};

TEST_F(MainLinesFileTest, LinesKeptAreTheLinesReadFromTheGames) {
  const PgnIndex index = ScanPgnFile(Pgn);
  std::atomic<std::uint64_t> done{0};
  const std::vector<std::string> read = LineRows(MainLines::Read(index, done, false));
  // The game that cannot be read has a row too, so a game's number is the same in the lines and in
  // the index.
  ASSERT_EQ(read.size(), 4u);

  EXPECT_EQ(LineRows(KeptMainLines(index, Cache, done, false)), read);
  ASSERT_TRUE(fs::exists(File()));
  // Kept, they come back even when reading the games would be cancelled at once.
  const MainLines again = KeptMainLines(index, Cache, done, true);
  EXPECT_FALSE(again.Cancelled());
  EXPECT_EQ(LineRows(again), read);
}

struct MisfitCase {
  const char* what;
  // Gets the bytes of the kept file to alter in place. A case may leave them alone and rewrite the
  // PGN file through the fixture instead.
  std::function<void(MainLinesFileTest&, std::string& bytes)> change;
};

const std::vector<MisfitCase> kMisfits = {
    {"cut short", [](MainLinesFileTest&, std::string& bytes) { bytes.resize(bytes.size() / 2); }},
    {"its checksum cut off",
     [](MainLinesFileTest&, std::string& bytes) { bytes.resize(bytes.size() - 8); }},
    {"a byte changed",
     [](MainLinesFileTest&, std::string& bytes) { bytes[bytes.size() / 2] ^= 0x20; }},
    {"empty", [](MainLinesFileTest&, std::string& bytes) { bytes.clear(); }},
    {"another program's file",
     [](MainLinesFileTest&, std::string& bytes) { bytes = "tarnelml" + kGames; }},
    {"the index file in its place",
     [](MainLinesFileTest& t, std::string& bytes) {
       bytes = test::ReadFile(IndexFileOf(t.Cache, t.Pgn));
     }},
    {"a game added to the PGN file",
     [](MainLinesFileTest& t, std::string&) { test::WriteFile(t.Pgn, kGames + "\n1. c4 c5 *\n"); }},
    {"a game's moves changed, the size kept",
     [](MainLinesFileTest& t, std::string&) {
       std::string text = kGames;
       // Both texts are five characters long, so the size of the file does not give the change
       // away.
       text.replace(text.find("d4 d5"), 5, "c4 c5");
       test::WriteFile(t.Pgn, text);
       // Moves the write time on by ten seconds, since the rewrite may fall within the same second
       // as the first write.
       fs::last_write_time(t.Pgn, fs::last_write_time(t.Pgn) + 10);
     }},
};

TEST_F(MainLinesFileTest, LinesThatDoNotFitTheIndexAreReadAgainAndKept) {
  for (const MisfitCase& c : kMisfits) {
    SCOPED_TRACE(c.what);
    // Some cases rewrite the PGN file, so each round starts again from the same games and an empty
    // cache.
    test::WriteFile(Pgn, kGames);
    fs::remove_all(Cache);
    std::atomic<std::uint64_t> done{0};
    KeptMainLines(ScanPgnFile(Pgn), Cache, done, false);
    std::string bytes = test::ReadFile(File());
    c.change(*this, bytes);
    test::WriteFile(File(), bytes);
    // Scanned after the change, so that the index describes the PGN file as it is now, while
    // File() still holds what was kept before.
    const PgnIndex index = ScanPgnFile(Pgn);
    EXPECT_FALSE(LoadMainLines(File(), index));
    EXPECT_EQ(LineRows(KeptMainLines(index, Cache, done, false)),
              LineRows(MainLines::Read(index, done, false)));
    EXPECT_TRUE(LoadMainLines(File(), index)) << "kept again";
  }
  const std::string other = (Directory.Path() / "other.pgn").string();
  test::WriteFile(other, kGames);
  EXPECT_FALSE(LoadMainLines(File(), ScanPgnFile(other))) << "the lines of another file";
}

}  // namespace
}  // namespace tarnel
