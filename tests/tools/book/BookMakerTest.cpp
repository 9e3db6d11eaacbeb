/*
 * Makes opening books from PGN games and holds them against the books that the installed polyglot
 * program makes from the same file with the same limits. The games come from a recorded corpus and
 * from small texts built here to reach the rules for scoring, repetition and halving. Comparing
 * whole files also checks the order of the entries and the rounding of their weights. The other
 * tests follow the progress callback, a cancelled run, and the messages for paths that cannot be
 * read or written.
 */
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/SourceDirectory.hpp"
#include "support/TempDirectory.hpp"
#include "tools/book/BookMaker.hpp"
#include "tools/book/PolyglotBook.hpp"

namespace tarnel {
namespace {

const char* const kPolyglot = "/usr/games/polyglot";

// With tagged false only the Result tag is left out; the result still closes the moves. That makes
// a game whose result stands in the movetext alone.
std::string Game(const std::string& result, const std::string& moves, bool tagged = true) {
  return "[Event \"?\"]\n" + (tagged ? "[Result \"" + result + "\"]\n" : std::string()) + "\n" +
         moves + " " + result + "\n\n";
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int k = 0; k < times; ++k) {
    repeated += text;
  }
  return repeated;
}

std::string Corpus() {
  return test::ReadFile(test::SourceDirectory() / "tests" / "pgn" / "fixtures" / "selfplay.pgn");
}

// Scores by result, a move made twice in one game, a result only in the movetext (a draw for
// polyglot, which reads the tag), games without a result, variations and comments passed over.
std::string Results() {
  // Six games, three times over, make the 18 that the progress test counts.
  return Repeated(Game("1-0", "1. e4 e5 2. Nf3 Nc6") + Game("0-1", "1. e4 c5 2. Nf3 d6") +
                      Game("1/2-1/2", "1. e4 e5 2. Nf3 Nf6") +
                      Game("1-0", "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6") +
                      Game("*", "1. d4 {a comment} d5 (1... Nf6 2. c4) 2. c4") +
                      Game("0-1", "1. d4 d5 2. c4", false),
                  3);
}

// A move made 16384 times halves the counts and scores of its position's moves, rounding up:
// here 1. e4 with an odd score, and 1. d4 made three times.
std::string Halving() {
  // 1. e4 is made 18002 times. At the 16384th it has 2 draws and 8191 pairs of a win and a draw,
  // so with 2 for a win and 1 for a draw its score is 2 + 8191 * 3 = 24575, which is halved to
  // 12288. The 3 of 1. d4 becomes 2 and still meets the limit of 2 games used for this case;
  // rounded down to 1, it would fall out of the book.
  return Repeated(Game("1/2-1/2", "1. d4 d5"), 3) + Repeated(Game("1/2-1/2", "1. e4 e5"), 2) +
         Repeated(Game("1-0", "1. e4 e5") + Game("1/2-1/2", "1. e4 c5"), 9000);
}

struct MakingCase {
  const char* what;
  std::string games;
  BookMaking making;
};

// The book polyglot make-book writes of the same games, with the same limits.
std::string PolyglotsBook(const boost::filesystem::path& pgn, const BookMaking& making) {
  const boost::filesystem::path book = pgn.parent_path() / "polyglot.bin";
  // The program's own output is dropped, so a failure shows only through the exit status, which is
  // checked below together with the command.
  const std::string command = std::string(kPolyglot) + " make-book -pgn " + pgn.string() +
                              " -bin " + book.string() + " -max-ply " +
                              std::to_string(making.MaxPly) + " -min-game " +
                              std::to_string(making.MinGames) + " > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return test::ReadFile(book);
}

TEST(BookMakerTest, MakesTheBookPolyglotMakes) {
  ASSERT_TRUE(boost::filesystem::exists(kPolyglot)) << "scripts/install-deps installs polyglot";
  // The numbers in braces are MaxPly and then MinGames. Empty braces take the defaults of
  // BookMaking.
  const MakingCase cases[] = {
      {"every move of the corpus", Corpus(), {1024, 1}},
      {"the corpus's first ten half-moves", Corpus(), {10, 1}},
      {"moves made three times", Repeated(Corpus(), 3) + Results(), {}},
      {"results and repetitions", Results(), {1024, 1}},
      {"a move made too often", Halving(), {1024, 2}},
  };
  test::TempDirectory folder;
  for (const MakingCase& c : cases) {
    const boost::filesystem::path pgn = folder.Path() / "games.pgn";
    test::WriteFile(pgn, c.games);
    const std::string ours = (folder.Path() / "tarnel.bin").string();
    const BookMade made = MakeBookFile(pgn.string(), ours, c.making);
    ASSERT_EQ(made.Problem, std::nullopt) << c.what;
    const std::string expected = PolyglotsBook(pgn, c.making);
    // Two empty books would be equal as well, so an empty one must not pass for a match.
    EXPECT_GT(expected.size(), 0u) << c.what;
    // An entry takes 16 bytes in the Polyglot format, so the count has to agree with the size of
    // the file.
    EXPECT_EQ(made.Entries * 16, expected.size()) << c.what;
    // Compared inside EXPECT_TRUE, so a difference prints the name of the case and not two binary
    // files.
    EXPECT_TRUE(test::ReadFile(ours) == expected) << c.what;
  }
}

TEST(BookMakerTest, TellsItsProgressAndStopsWhenCancelled) {
  test::TempDirectory folder;
  const boost::filesystem::path pgn = folder.Path() / "games.pgn";
  test::WriteFile(pgn, Results());
  const std::uint64_t size = boost::filesystem::file_size(pgn);
  std::vector<std::uint64_t> done;
  const std::string book = (folder.Path() / "book.bin").string();
  // The callback gets the bytes read so far and the size of the file, and returning true lets the
  // work go on. It is called once for each game, hence the 18 entries.
  const BookMade whole = MakeBookFile(pgn.string(), book, {1024, 1}, [&](auto read, auto total) {
    EXPECT_EQ(total, size);
    done.push_back(read);
    return true;
  });
  EXPECT_FALSE(whole.Cancelled);
  EXPECT_EQ(whole.Games, 18u);
  ASSERT_EQ(done.size(), 18u);
  EXPECT_LT(done.front(), done.back());
  EXPECT_LE(done.back(), size);

  // The finished book is removed first, so that the last check speaks only of what the cancelled
  // run leaves behind.
  boost::filesystem::remove(book);
  int calls = 0;
  // The first call gives 1 < 2 and goes on, the second gives 2 < 2 and stops. The game at which it
  // stops is counted, so Games is 2.
  const BookMade cancelled =
      MakeBookFile(pgn.string(), book, {1024, 1}, [&](auto, auto) { return ++calls < 2; });
  EXPECT_TRUE(cancelled.Cancelled);
  EXPECT_EQ(cancelled.Games, 2u);
  EXPECT_FALSE(boost::filesystem::exists(book));
}

TEST(BookMakerTest, NamesTheFileItCannotRead) {
  test::TempDirectory folder;
  const std::string missing = (folder.Path() / "missing.pgn").string();
  const BookMade made = MakeBookFile(missing, (folder.Path() / "book.bin").string());
  EXPECT_EQ(made.Problem,
            "The games of \"" + missing + "\" cannot be read: No such file or directory.");
  const boost::filesystem::path pgn = folder.Path() / "games.pgn";
  // The games can be read this time, so the problem can only come from the book's missing folder.
  test::WriteFile(pgn, Results());
  const std::string unwritable = (folder.Path() / "no" / "book.bin").string();
  const BookMade unwritten = MakeBookFile(pgn.string(), unwritable);
  ASSERT_TRUE(unwritten.Problem);
  // Only the path is looked for; the rest of the wording is left open.
  EXPECT_NE(unwritten.Problem->find(unwritable), std::string::npos) << *unwritten.Problem;
}

}  // namespace
}  // namespace tarnel
