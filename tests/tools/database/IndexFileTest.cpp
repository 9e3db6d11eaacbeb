/*
 * Keeps the index of a PGN file in a cache folder and checks when it is reused, extended or
 * rebuilt. The fixture's Index runs IndexPgnFile and notes the first byte position its progress
 * callback hears of: none when the kept index is taken as it is, the last game's offset after an
 * append, 0 for a full reading. One table changes the PGN file, the other damages the index file,
 * and both compare the resulting rows with those of a proper reading.
 */
#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../IndexRows.hpp"
#include "support/TempDirectory.hpp"
#include "tools/database/IndexFile.hpp"

namespace tarnel {
namespace {

namespace fs = boost::filesystem;

const std::string kTwoGames =
    "[White \"Anna\"]\n[Black \"Bert\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 "
    "4. Qxf7# 1-0\n\n[White \"Cleo\"]\n[Black \"Dan\"]\n\n1. d4 d5 2. c4 (2. Nf3) e6 *\n";

// The members are public because Append and the lambdas of kChanges, which stand outside the
// class, use them.
class IndexFileTest : public ::testing::Test {
 public:
  IndexFileTest() : Pgn((Directory.Path() / "games.pgn").string()), Cache(Directory.Path() / "c") {
    test::WriteFile(Pgn, kTwoGames);
  }

  // Indexes the PGN file, telling whether it was read and from which byte on.
  PgnIndex Index(std::optional<std::uint64_t>* readFrom = nullptr) {
    return IndexPgnFile(Pgn, Cache, [readFrom](std::uint64_t done, std::uint64_t) {
      // Later calls must not overwrite the first position, so readFrom has to be empty when passed
      // in.
      if (readFrom != nullptr && !*readFrom) {
        *readFrom = done;
      }
      return true;
    });
  }

  // Gives the file a time of its own, as an edit in another program does: one that no
  // earlier state of it had, whole seconds as they are.
  void Touch() { fs::last_write_time(Pgn, std::time(nullptr) + 10 + ++Touches); }

  // Declared first because the constructor derives Pgn and Cache from its path.
  test::TempDirectory Directory;
  std::string Pgn;
  fs::path Cache;
  // Grows with every Touch, so two calls within one second still differ: now + 11, then now + 12.
  int Touches = 0;
};

struct ChangeCase {
  const char* what;
  std::function<void(IndexFileTest&)> change;
  IndexFit fit;
};

void Append(IndexFileTest& t, const std::string& text) {
  std::ofstream(t.Pgn, std::ios::binary | std::ios::app) << text;
  t.Touch();
}

const std::vector<ChangeCase> kChanges = {
    {"nothing", [](IndexFileTest&) {}, IndexFit::Same},
    {"a game added at the end",
     [](IndexFileTest& t) { Append(t, "\n[White \"Eve\"]\n\n1. c4 c5 1/2-1/2\n"); },
     IndexFit::Appended},
    {"moves added to a last game without its result",
     [](IndexFileTest& t) {
       // Dropping the last three bytes, a space, the asterisk and the line end, leaves the game
       // open after e6. Indexing it here makes the kept index describe this shorter file, so that
       // the moves written next count as an append.
       test::WriteFile(t.Pgn, kTwoGames.substr(0, kTwoGames.size() - 3));
       t.Index();
       Append(t, " Nc3 Nf6 0-1\n");
     },
     IndexFit::Appended},
    {"a byte changed, the size kept",
     [](IndexFileTest& t) {
       std::string text = kTwoGames;
       text[text.find("Anna")] = 'E';
       test::WriteFile(t.Pgn, text);
       t.Touch();
     },
     IndexFit::Changed},
    {"the start rewritten and the file grown",
     [](IndexFileTest& t) {
       std::string text = kTwoGames;
       text[text.find("Anna")] = 'E';
       // Opening for both reading and writing keeps the old content instead of emptying the file.
       // The text goes over it from the start and ends three bytes further on, so growth alone
       // must not pass for an append.
       std::ofstream(t.Pgn, std::ios::binary | std::ios::in | std::ios::out) << text << "\n*\n";
       t.Touch();
     },
     IndexFit::Changed},
    {"cut short",
     [](IndexFileTest& t) {
       fs::resize_file(t.Pgn, kTwoGames.size() - 10);
       t.Touch();
     },
     IndexFit::Changed},
    {"replaced by another file of the same bytes",
     [](IndexFileTest& t) {
       test::WriteFile(t.Directory.Path() / "new.pgn", kTwoGames);
       // With the time copied, the size, bytes and time all match the old file's, and the index
       // must still not fit once the rename puts another file in its place.
       fs::last_write_time(t.Directory.Path() / "new.pgn", fs::last_write_time(t.Pgn));
       fs::rename(t.Directory.Path() / "new.pgn", t.Pgn);
     },
     IndexFit::Changed},
};

TEST_F(IndexFileTest, AnIndexKeptOnDiskIsTakenOnlyWhileItFitsTheFile) {
  for (const ChangeCase& c : kChanges) {
    SCOPED_TRACE(c.what);
    // Each case starts from the same two games with a new time, whatever the case before left
    // behind.
    test::WriteFile(Pgn, kTwoGames);
    Touch();
    const PgnIndex first = Index();
    ASSERT_EQ(first.Games.size(), 2u);
    c.change(*this);
    // Loading succeeds even when the PGN file has changed since; FitOf is what compares the two.
    // This has to come before the next Index call, which replaces the kept index.
    const std::optional<PgnIndex> kept = LoadIndexFile(IndexFileOf(Cache, Pgn), Pgn);
    ASSERT_TRUE(kept);
    EXPECT_EQ(FitOf(*kept), c.fit);

    std::optional<std::uint64_t> readFrom;
    const PgnIndex index = Index(&readFrom);
    EXPECT_EQ(test::IndexRows(index),
              test::IndexRows(ScanPgnFile(Pgn)));  // whatever the way, the file's games
    EXPECT_FALSE(index.IsStale());
    switch (c.fit) {
      case IndexFit::Same:
        EXPECT_FALSE(readFrom);
        break;
      case IndexFit::Appended:
        ASSERT_TRUE(readFrom);
        // The last game may have gained moves, as in the case that continues after e6, so reading
        // starts at its beginning and not at the old end of the file.
        EXPECT_EQ(*readFrom, kept->Games.back().Offset);  // the last game read again
        break;
      case IndexFit::Changed:
        EXPECT_EQ(readFrom, std::optional<std::uint64_t>(0));
        break;
    }
    std::optional<std::uint64_t> again;
    // Nothing has touched the file since, so the callback is not called and again stays empty.
    EXPECT_EQ(test::IndexRows(Index(&again)), test::IndexRows(index));
    EXPECT_FALSE(again) << "the new index is kept";
  }
}

struct DamageCase {
  const char* what;
  std::function<void(std::string& bytes)> damage;
};

// Each entry starts from a copy of the good index bytes. The last one leaves those bytes whole and
// adds 60 more, so an intact beginning is not enough to be accepted.
const std::vector<DamageCase> kDamages = {
    {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
    {"its checksum cut off", [](std::string& bytes) { bytes.resize(bytes.size() - 8); }},
    {"a byte changed", [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x20; }},
    {"empty", [](std::string& bytes) { bytes.clear(); }},
    {"another program's file", [](std::string& bytes) { bytes = "tarnelix" + kTwoGames; }},
    {"a game of bytes beyond", [](std::string& bytes) { bytes += bytes.substr(0, 60); }},
};

TEST_F(IndexFileTest, ADamagedOrForeignIndexIsIgnoredAndMadeAgain) {
  const std::vector<std::string> rows = test::IndexRows(Index());
  const fs::path file = IndexFileOf(Cache, Pgn);
  const std::string good = test::ReadFile(file);
  for (const DamageCase& c : kDamages) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    c.damage(bytes);
    test::WriteFile(file, bytes);
    EXPECT_FALSE(LoadIndexFile(file, Pgn));
    std::optional<std::uint64_t> readFrom;
    EXPECT_EQ(test::IndexRows(Index(&readFrom)), rows);
    // The PGN file itself is unchanged, so a start at byte 0 shows that the damaged index gave
    // nothing to build on.
    EXPECT_EQ(readFrom, std::optional<std::uint64_t>(0));
    // The rebuilt index must equal the first byte for byte, so the format can hold nothing that
    // varies from one writing to the next.
    EXPECT_EQ(test::ReadFile(file), good);
  }
  const std::string other = (Directory.Path() / "other.pgn").string();
  test::WriteFile(other, kTwoGames);
  // Equal content does not help: an index is tied to the path it was made for.
  EXPECT_FALSE(LoadIndexFile(file, other)) << "the index of another file";
}

}  // namespace
}  // namespace tarnel
