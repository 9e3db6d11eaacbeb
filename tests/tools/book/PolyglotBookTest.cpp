/*
 * Checks reading, searching and writing of Polyglot opening books, which are files of 16-byte
 * entries sorted by key. A large book from an installed package tests the search on real data, and
 * small books made here test exact contents and refusals. The sorted order is what the search by
 * halves rests on, so Open refuses a file that breaks it, and the entries given to WriteBook here
 * are already in order. A failed Open gives no book and puts a sentence naming the file into the
 * caller's string.
 */
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Fen.hpp"
#include "support/TempDirectory.hpp"
#include "tools/book/PolyglotBook.hpp"

namespace tarnel {
namespace {

// Debian's gnuchess-book, a book that another program wrote.
const char* const kGnuChessBook = "/usr/share/games/gnuchess/book.bin";
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

std::unique_ptr<PolyglotBook> OpenBook(const std::string& path) {
  std::string problem;
  auto book = PolyglotBook::Open(path, &problem);
  EXPECT_TRUE(book) << problem;
  return book;
}

// Looks at every entry and does not rely on the order of the keys, so it is a fair measure for the
// search. It returns the matches in file order, which means the comparison covers their order too.
std::vector<model::BookEntry> ScannedEntriesOf(const PolyglotBook& book, std::uint64_t key) {
  std::vector<model::BookEntry> entries;
  for (std::size_t k = 0; k < book.size(); ++k) {
    if (book.EntryAt(k).Key == key) {
      entries.push_back(book.EntryAt(k));
    }
  }
  return entries;
}

// The bisection finds what a scan of the whole book finds: for the first and the last key,
// keys inside, a key between two of the book's and one beyond all of them.
TEST(PolyglotBookTest, FindsAKeysEntriesAsAScanDoes) {
  auto book = OpenBook(kGnuChessBook);
  ASSERT_TRUE(book);
  ASSERT_GT(book->size(), 1000u);
  // Most keys are taken from the book itself, so the test does not depend on which edition is
  // installed. For a key the book lacks, both ways must give an empty list.
  std::vector<std::uint64_t> keys = {book->EntryAt(0).Key,
                                     book->EntryAt(book->size() - 1).Key,
                                     book->EntryAt(book->size() / 3).Key,
                                     book->EntryAt(book->size() / 2).Key + 1,
                                     ~std::uint64_t{0},
                                     model::Fen(kStart).GetPosition().Key()};
  for (std::uint64_t key : keys) {
    EXPECT_EQ(book->EntriesOf(key), ScannedEntriesOf(*book, key)) << std::hex << key;
  }
  // Without this, two empty lists for the start position would pass the comparison above.
  EXPECT_FALSE(book->EntriesOf(model::Fen(kStart).GetPosition().Key()).empty());
}

TEST(PolyglotBookTest, GivesTheStartPositionsMovesWithTheirShares) {
  auto book = OpenBook(kGnuChessBook);
  ASSERT_TRUE(book);
  const std::vector<model::BookMove> moves = book->MovesFor(model::Fen(kStart).GetPosition());
  ASSERT_GE(moves.size(), 4u);
  double total = 0;
  bool kingsPawn = false;
  for (const model::BookMove& move : moves) {
    total += move.Percent;
    kingsPawn =
        kingsPawn || (move.Move.From == model::Coord("e2") && move.Move.To == model::Coord("e4"));
  }
  // The shares are fractions of a whole, and thirds, for instance, do not add up to exactly 100 in
  // floating point; hence the small tolerance.
  EXPECT_NEAR(total, 100, 1e-9);
  EXPECT_TRUE(kingsPawn);
}

TEST(PolyglotBookTest, WritesWhatItReads) {
  test::TempDirectory folder;
  const std::string path = (folder.Path() / "made.bin").string();
  // The entries are sorted by key, as the format asks, and two of them share a key. Several values
  // sit at the limits of their width, where a narrower or signed field would spoil them.
  // 0x01020304 has four different bytes, so a writer and a reader that disagree on byte order
  // would be caught.
  const std::vector<model::BookEntry> entries = {
      {0x0000000000000001, 0x031c, 65535, 0},
      {0x463b96181691fc9c, 0x031c, 12, 0x01020304},
      {0x463b96181691fc9c, 0x02db, 3, 0},
      {0xffffffffffffffff, 0x4c38, 1, 0xffffffff},
  };
  ASSERT_EQ(WriteBook(path, entries), std::nullopt);
  // Four entries of 16 bytes, with no header or trailer.
  EXPECT_EQ(boost::filesystem::file_size(path), 64u);
  auto book = OpenBook(path);
  ASSERT_TRUE(book);
  ASSERT_EQ(book->size(), entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    EXPECT_EQ(book->EntryAt(k), entries[k]) << k;
  }
  // The end of the range is exclusive, so this is the second and third entry: both entries of the
  // shared key, in the order they were written.
  EXPECT_EQ(book->EntriesOf(0x463b96181691fc9c),
            std::vector<model::BookEntry>(entries.begin() + 1, entries.begin() + 3));
}

TEST(PolyglotBookTest, AnEmptyBookHasNoMoves) {
  test::TempDirectory folder;
  const std::string path = (folder.Path() / "empty.bin").string();
  // A book without entries is a file of 0 bytes. That is a whole number of entries, so Open takes
  // it and the lookup finds nothing.
  ASSERT_EQ(WriteBook(path, {}), std::nullopt);
  auto book = OpenBook(path);
  ASSERT_TRUE(book);
  EXPECT_TRUE(book->MovesFor(model::Fen(kStart).GetPosition()).empty());
}

struct BadBook {
  const char* what;
  std::string bytes;  // none for a folder
  const char* problem;
};

TEST(PolyglotBookTest, RefusesWhatIsNoBookNamingTheFile) {
  test::TempDirectory folder;
  // One entry with every byte 1. Placed after an entry of 2s, its key is the smaller one, which
  // breaks the order; the size of 32 bytes is correct, so only the order can be refused.
  const std::string sorted(16, '\x01');
  const BadBook cases[] = {
      {"a size that is no whole number of entries", std::string(20, '\0'),
       "is not a Polyglot book: its size, 20 bytes, is not a whole number of 16-byte entries"},
      {"keys out of order", std::string(16, '\x02') + sorted,
       "is not a Polyglot book: its entries are not sorted by key"},
  };
  // The 20 bytes of the first case are one entry and 4 bytes left over.
  for (const BadBook& c : cases) {
    const boost::filesystem::path path = folder.Path() / "bad.bin";
    test::WriteFile(path, c.bytes);
    std::string problem;
    EXPECT_FALSE(PolyglotBook::Open(path.string(), &problem)) << c.what;
    EXPECT_EQ(problem, "The book \"" + path.string() + "\" " + c.problem + ".") << c.what;
  }
  std::string problem;
  const std::string missing = (folder.Path() / "missing.bin").string();
  EXPECT_FALSE(PolyglotBook::Open(missing, &problem));
  EXPECT_EQ(problem, "The book \"" + missing + "\" cannot be read: No such file or directory.");
  // On Linux a folder can be opened for reading and only the read itself fails, so this covers a
  // later failure than the missing file does. The same string is used again, so the new problem
  // must replace the old one.
  EXPECT_FALSE(PolyglotBook::Open(folder.Path().string(), &problem));
  EXPECT_EQ(problem, "The book \"" + folder.Path().string() + "\" cannot be read: Is a directory.");
}

}  // namespace
}  // namespace tarnel
