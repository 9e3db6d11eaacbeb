/*
 * Holds the PGN index to the full reader: a scan must divide a file into the same games, and a
 * game read from its indexed offset must give the same text or error as when the whole file is
 * read. ReadWhole and ReadFromOffset put both sides into comparable strings. The check runs over
 * hand-written quirks and random fragments, while a large file compares two ways of scanning.
 * Other tests cover tags, counts, progress, cancelling, changed files and files that cannot be
 * read.
 */
#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "IndexRows.hpp"
#include "model/notation/GameText.hpp"
#include "support/TempDirectory.hpp"
#include "tools/PgnFiles.hpp"
#include "tools/PgnIndex.hpp"

namespace tarnel {
namespace {

using model::notation::PgnGame;

// What the whole file read from its start gives for each game: its PGN text, or the
// sentence its reading gives.
std::vector<std::string> ReadWhole(const std::string& path) {
  // Binary mode keeps line ends and odd bytes as they are in the file.
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> games;
  model::notation::ReadGames(in, [&](PgnGame& game, const std::string& error) {
    // The error is worded exactly as ReadIndexedGame words it, since the two strings are compared
    // as a whole.
    games.push_back(error.empty() ? model::notation::PgnText(game)
                                  : "The file \"" + path +
                                        "\" cannot be read: " + model::notation::Sentence(error));
    // Asks for the next game, so a faulty one does not end the reading.
    return true;
  });
  return games;
}

// Numbers count from 0, as in index.Games. A game that cannot be read gives its error instead, so
// faults are compared just like games.
std::string ReadFromOffset(const PgnIndex& index, std::size_t number) {
  const auto reading = ReadIndexedGame(index, number);
  return reading.Game ? model::notation::PgnText(*reading.Game) : reading.Error;
}

// The two lists run in parallel, with one entry for each game the scan must find, faulty ones
// included.
struct ScanCase {
  const char* name;
  std::string text;
  std::vector<std::string> whites;  // each game's White tag, or its first moves when it has none
  std::vector<std::string> errors;  // what the scan says of each game, in order
};

std::string Crlf(std::string text) {
  std::string crlf;
  for (const char c : text) {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  return crlf;
}

const std::string kThree =
    "[Event \"Club\"]\n[White \"Anna\"]\n[Black \"Bert\"]\n[Result \"1-0\"]\n\n"
    "1. e4 e5 (1... c5 2. Nf3) 2. Qh5 {threat} Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n\n"
    "[White \"Cleo\"]\n[Black \"Dan\"]\n\n1. d4 d5 2. c4 $1 e6 *\n\n"
    "[White \"Eve\"]\n\n1. Nf3 ; a line comment\nNf6 1/2-1/2\n";

const std::vector<ScanCase> kScanCases = {
    {"three games", kThree, {"Anna", "Cleo", "Eve"}, {"", "", ""}},
    {"CR LF line ends", Crlf(kThree), {"Anna", "Cleo", "Eve"}, {"", "", ""}},
    {"a byte-order mark", "\xEF\xBB\xBF" + kThree, {"Anna", "Cleo", "Eve"}, {"", "", ""}},
    {"comments between games",
     "[White \"Anna\"]\n\n1. e4 e5 1-0\n{ between the games }\n\n[White \"Bert\"]\n\n1. d4 *\n"
     "{ after the last game }\n",
     {"Anna", "Bert"},
     {"", ""}},
    {"escape lines",
     "% [White \"Nobody\"] a line for another program\n[White \"Anna\"]\n\n1. e4\n"
     "%1-0 [White \"Nobody\"]\ne5 *\n",
     {"Anna"},
     {""}},
    {"escaped quotes and backslashes",
     "[White \"Anna \\\"The Rock\\\" [\\\\] B\"]\n[Black \"]\"]\n\n1. e4 *\n",
     {"Anna \"The Rock\" [\\] B"},
     {""}},
    {"games without tags",
     "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 *\n\n1.d4 d5 0-1\n",
     {"1. e4 e5 2. Nf3 Nc6 3. Bb5 a6", "1. d4 d5"},
     {"", ""}},
    {"a game without result before the next game's tags",
     "[White \"Anna\"]\n\n1. e4 e5\n[White \"Bert\"]\n\n1. d4 *\n",
     {"Anna", "Bert"},
     {"", ""}},
    {"a broken game between good ones",
     "[White \"Anna\"]\n\n1. e4 *\n\n[White \"Bert\"\n[Black \"Cleo\"]\n\n1. e4 {never closed\n"
     "[White \"Dora\"]\n\n1. d4 *\n}\n*\n\n[White \"Eve\"]\n\n1. e4 e5 2. Ke3 *\n\n"
     "[White \"Fred\"]\n\n1. c4 *\n",
     {"Anna", "", "Eve", "Fred"},  // a game is read no further than its first fault
     {"", "game 2, line 5, a tag pair is not closed", "", ""}},
    {"a comment never closed",
     "[White \"Anna\"]\n\n1. e4 *\n\n[White \"Bert\"]\n\n1. e4 { to the end\n",
     {"Anna", "Bert"},
     {"", "game 2, line 7, a comment is not closed"}},
    {"Latin-1 tags",
     "[White \"Polg\xe1r\"]\n[Black \"Caf\xc3\xa9\"]\n\n1. e4 *\n",
     {"Polg\xc3\xa1r"},
     {""}},
    {"a position with Black to move",
     "[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 12\"]\n[SetUp \"1\"]\n\n12... Kd7 13. e4 Kc6 *\n",
     {"12... Kd7 13. e4 Kc6"},
     {""}},
    {"a byte-order mark between two files joined",
     "[White \"Anna\"]\n\n1. e4 *\n\xEF\xBB\xBF[White \"Bert\"]\n\n1. d4 *\n",
     {"Anna", "Bert"},
     {"", ""}},
    {"a percent sign after a result on its line",
     "[White \"Anna\"]\n\n1. e4 * %1-0\n[White \"Bert\"]\n\n1. d4 *\n",
     {"Anna", "", "Bert"},
     {"", "game 2, line 3, the character \"%\" starts no token", ""}},
    {"a glyph before a result's digits",
     "[White \"Anna\"]\n\n1. e4 $1-0\n[White \"Bert\"]\n\n1. d4 *\n",
     {"Anna", "Bert"},
     {"", ""}},
    {"a tag pair cut short at the end",
     "[White \"Anna\"]\n\n1. e4 *\n[White \"Be",
     {"Anna", ""},
     {"", "game 2, line 4, a tag value is not closed"}},
};

class PgnIndexScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(PgnIndexScan, FindsEachGameWhereTheReaderReadsIt) {
  const test::TempDirectory directory;
  const std::string path = (directory.Path() / "games.pgn").string();
  test::WriteFile(path, GetParam().text);
  const PgnIndex index = ScanPgnFile(path);
  ASSERT_EQ(index.Error, "");
  EXPECT_FALSE(index.Cancelled);
  EXPECT_EQ(index.FileSize, GetParam().text.size());
  // Has to stop the test on a mismatch: the loop uses the same number k for the games and both
  // expected lists.
  ASSERT_EQ(index.Games.size(), GetParam().whites.size());

  const std::vector<std::string> whole = ReadWhole(path);
  // The games must lie end to end: each starts where the one before it stops, and the last reaches
  // the end of the file. Text between two games thus belongs to one of them. Counting starts at
  // the first game's offset, so anything before it is left out.
  std::uint64_t covered = index.Games.front().Offset;
  for (std::size_t k = 0; k < index.Games.size(); ++k) {
    SCOPED_TRACE("game " + std::to_string(k + 1));
    const IndexedGame& game = index.Games[k];
    const std::string& white = index.Tag(k, IndexedTag::White);
    EXPECT_EQ(white.empty() ? index.FirstMoves(k) : white, GetParam().whites[k]);
    EXPECT_EQ(index.ErrorOf(k), GetParam().errors[k]);
    EXPECT_EQ(std::count(GetParam().text.begin(), GetParam().text.begin() + game.Offset, '\n'),
              game.Line - 1);
    EXPECT_EQ(game.Offset, covered);
    covered += game.Length;
    ASSERT_LT(k, whole.size());
    // The main promise: starting at the offset gives what reading from the top of the file gave
    // for this game.
    EXPECT_EQ(ReadFromOffset(index, k), whole[k]);
  }
  EXPECT_EQ(covered, GetParam().text.size());
}

INSTANTIATE_TEST_SUITE_P(Quirks, PgnIndexScan, ::testing::ValuesIn(kScanCases),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so "CR LF
                           // line ends" becomes CR_LF_line_ends. Two cases whose names differ just
                           // in other characters would clash.
                           std::string name = info.param.name;
                           for (char& c : name) {
                             // isalnum is undefined for a negative char, hence the cast.
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

TEST(PgnIndexTest, KeepsTheTagsACountOfMovesAndTheLineOfEachGame) {
  const test::TempDirectory directory;
  const std::string path = (directory.Path() / "games.pgn").string();
  test::WriteFile(path, kThree);
  const PgnIndex index = ScanPgnFile(path);
  ASSERT_EQ(index.Games.size(), 3u);
  const IndexedGame& first = index.Games[0];
  EXPECT_EQ(index.Tag(0, IndexedTag::Event), "Club");
  EXPECT_EQ(index.Tag(0, IndexedTag::Black), "Bert");
  EXPECT_EQ(index.Tag(0, IndexedTag::Result), "1-0");
  EXPECT_EQ(index.Tag(0, IndexedTag::ECO), "");
  EXPECT_EQ(first.PlyCount, 7u);  // the variation's moves are not the game's
  // Six plies of the seven: 4. Qxf7# counts in PlyCount but is not among the first moves.
  EXPECT_EQ(index.FirstMoves(0), "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6");
  EXPECT_EQ(index.Games[1].PlyCount, 4u);
  EXPECT_EQ(index.Tag(1, IndexedTag::Result), "*");  // no tag: the result at its end
  EXPECT_EQ(index.Games[2].Line, 13u);
}

TEST(PgnIndexTest, ReportsProgressAndStopsWhenCancelled) {
  const test::TempDirectory directory;
  const std::string path = (directory.Path() / "many.pgn").string();
  std::string text;
  // Ends a little above 3 MiB, which makes three full blocks of 1 MiB and a short fourth. The
  // number of reports expected below depends on this size.
  while (text.size() < 3 * (1 << 20)) {
    text += kThree + "\n";
  }
  test::WriteFile(path, text);
  std::vector<std::uint64_t> reported;
  const PgnIndex whole = ScanPgnFile(path, [&](std::uint64_t done, std::uint64_t total) {
    EXPECT_EQ(total, text.size());
    reported.push_back(done);
    return true;
  });
  EXPECT_FALSE(whole.Cancelled);
  EXPECT_EQ(reported.size(), 5u);  // before each of the four blocks and at the end
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));

  int calls = 0;
  const PgnIndex cancelled =
      ScanPgnFile(path, [&](std::uint64_t, std::uint64_t) { return ++calls < 2; });
  EXPECT_TRUE(cancelled.Cancelled);
  ASSERT_GT(cancelled.Games.size(), 0u);
  EXPECT_LT(cancelled.Games.size(), whole.Games.size());
  // The last game found is the one nearest the cut; it must still start where the full scan has it
  // and carry the same White tag.
  const std::size_t last = cancelled.Games.size() - 1;
  EXPECT_EQ(cancelled.Games[last].Offset, whole.Games[last].Offset);
  EXPECT_EQ(cancelled.Tag(last, IndexedTag::White), whole.Tag(last, IndexedTag::White));
}

TEST(PgnIndexTest, IsStaleOnceTheFileChangesOrGoes) {
  const test::TempDirectory directory;
  const std::string path = (directory.Path() / "games.pgn").string();
  test::WriteFile(path, kThree);
  const PgnIndex index = ScanPgnFile(path);
  EXPECT_FALSE(index.IsStale());
  test::WriteFile(directory.Path() / "other.pgn", kThree);
  // The size alone cannot tell the two files apart, so the index has to notice the change in some
  // other way.
  boost::filesystem::rename(directory.Path() / "other.pgn", path);  // same size, new file
  EXPECT_TRUE(index.IsStale());
  // Offsets from a stale index may point into the middle of another game, so reading is refused
  // with a message.
  EXPECT_EQ(ReadIndexedGame(index, 0).Error,
            "The file \"" + path +
                "\" has changed since it was opened; open it again to read its games.");
  boost::filesystem::remove(path);
  EXPECT_TRUE(index.IsStale());
}

// Texts made of the pieces PGN files are made of, whole or broken, in a random order: the
// index must divide each as the reader of the whole text does, and the reader started at a
// game's offset must read what the whole reader read there.
std::string RandomFragments(std::mt19937& random) {
  // Holds whole tokens next to cut ones, such as a byte-order mark without its last byte, a lone
  // Latin-1 byte and a tag value with no closing quote. Joined at random, they can also form new
  // tokens: "$" before "1-0", for instance.
  static const std::vector<std::string> kPieces = {"[White \"Anna\"]\n",
                                                   "[Black \"Bert\"]",
                                                   "[Result \"1-0\"]\n",
                                                   "[Event \"a ] b\"]\n",
                                                   "[White \"cut",
                                                   "[ ]\n",
                                                   "[FEN \"8/8/8/8/8/8/8/K1k5 w - - 0 1\"]\n",
                                                   "1. e4 ",
                                                   "e5 ",
                                                   "Nf3",
                                                   "1... c5 ",
                                                   "(",
                                                   ")",
                                                   "{a comment}",
                                                   "{never closed ",
                                                   "}",
                                                   "; to the line's end\n",
                                                   "%",
                                                   "% escaped\n",
                                                   "\n",
                                                   "\r\n",
                                                   " ",
                                                   "\t",
                                                   "1-0",
                                                   "0-1",
                                                   "1/2-1/2",
                                                   "*",
                                                   "$1",
                                                   "$",
                                                   "!?",
                                                   "\xEF\xBB\xBF",
                                                   "\xEF\xBB",
                                                   "\xE9",
                                                   "e.p. ",
                                                   "12.",
                                                   "0-0 ",
                                                   "&"};
  // From 1 to 30 pieces, so the text is never empty, though it may hold blanks alone.
  std::uniform_int_distribution<std::size_t> count(1, 30);
  std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
  std::string text;
  for (std::size_t k = count(random); k > 0; --k) {
    text += kPieces[piece(random)];
  }
  return text;
}

TEST(PgnIndexTest, DividesRandomFragmentsAsTheReaderDoes) {
  const test::TempDirectory directory;
  const std::string path = (directory.Path() / "fragments.pgn").string();
  // A fixed seed repeats the same texts in every run with the same library, and the trace below
  // prints the one that failed.
  std::mt19937 random(20270104);
  for (int round = 0; round < 1500; ++round) {
    const std::string text = RandomFragments(random);
    SCOPED_TRACE(text);
    test::WriteFile(path, text);
    const PgnIndex index = ScanPgnFile(path);
    const std::vector<std::string> whole = ReadWhole(path);
    // A different division ends the test here, before the loop could index past the end of the
    // reader's list.
    ASSERT_EQ(index.Games.size(), whole.size());
    for (std::size_t k = 0; k < index.Games.size(); ++k) {
      ASSERT_EQ(ReadFromOffset(index, k), whole[k]) << "game " << k + 1;
    }
  }
}

TEST(PgnIndexTest, AFileReadInPartsIsDividedAsOneReadingDividesIt) {
  const test::TempDirectory directory;
  const std::string path = (directory.Path() / "large.pgn").string();
  // Lines that look like a game's start where none is: in a comment, among a game's tags.
  const std::vector<std::string> games = {
      kThree,
      "[Event \"Long\"]\n[White \"Anna\"]\n\n1. e4 {a comment of lines\n[White \"Nobody\"]\n\n"
      "1. d4 } e5 2. Ke3 *\n\n",
      "[White \"Bert\"]\n[Black \"Cleo\"]\n[Date \"2024.01.01\"]\n[Round \"1\"]\n\n1. c4 0-1\n",
      "1. d4 d5 2. c4 ( 2. Nf3\n[Site \"inside a variation\"]\n) e6 1/2-1/2\n\n",
      "[White \"Dora\"]\n\n1. e4 e5 1-0 %1-0\n"};
  // Comments most of the file is made of, full of lines that look like games: wherever the
  // parts start, they most likely start in one.
  std::string trap = "[White \"Trap\"]\n\n1. e4 {";
  // Each trap of 200 KiB follows about 50 KiB of ordinary games, so some four fifths of the file
  // lie inside comments. A trap is one game: its fake tags and results count for nothing until the
  // closing brace.
  while (trap.size() < (200u << 10)) {
    trap += "\n[White \"Fake\"]\n\n1. d4 *\n";
  }
  trap += "} e5 *\n\n";
  std::mt19937 random(7);
  std::string text;
  while (text.size() < (40u << 20)) {
    for (std::size_t start = text.size(); text.size() < start + (50u << 10);) {
      // The generator's own numbers are fixed by the standard, unlike those of a distribution, so
      // this file is the same with any library.
      text += games[random() % games.size()];
    }
    text += trap;
  }
  test::WriteFile(path, text);
  // Holds nothing but the path, so the whole file counts as appended to it.
  PgnIndex empty;
  empty.Path = path;
  const PgnIndex inParts = ScanPgnFile(path);
  const PgnIndex whole = ScanAppended(empty);  // one reading from the start
  // Makes sure that the comparison below covers many games and does not pass because both scans
  // found next to nothing.
  ASSERT_GT(whole.Games.size(), 20000u);
  // The rows hold offsets, lengths, lines, tags, first moves and errors, so a game divided wrongly
  // at a part's edge shows up.
  EXPECT_EQ(test::IndexRows(inParts), test::IndexRows(whole));
  std::uint64_t reported = 0;
  ScanPgnFile(path, [&reported](std::uint64_t done, std::uint64_t total) {
    EXPECT_LE(done, total);
    // No order is asked of the reports here, unlike in the smaller file's test: the largest
    // counts, and it must pass half of the file.
    reported = std::max(reported, done);
    return true;
  });
  EXPECT_GT(reported, text.size() / 2);
}

TEST(PgnIndexTest, NamesAFileThatCannotBeRead) {
  const test::TempDirectory directory;
  const std::string missing = (directory.Path() / "missing.pgn").string();
  EXPECT_EQ(ScanPgnFile(missing).Error,
            "The file \"" + missing + "\" cannot be read: No such file or directory.");
  // On Linux a directory can be opened for reading and fails only at the read itself, so this
  // covers a later failure than the missing file does.
  EXPECT_EQ(ScanPgnFile(directory.Path().string()).Error,
            "The file \"" + directory.Path().string() + "\" cannot be read: Is a directory.");
}

}  // namespace
}  // namespace tarnel
