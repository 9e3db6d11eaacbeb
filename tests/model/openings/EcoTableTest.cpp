/*
 * Checks that an opening's name follows from the position a game reaches, not from the order of
 * its moves. A book is filled from tab-separated text, a game is built by playing SAN words, and
 * the book is asked about the game's current state. The answer is the last named position on the
 * way there, or null. A small table written here covers the odd lines; the bundled tables are then
 * read as a whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "../TestSupport.hpp"
#include "model/notation/PgnGame.hpp"
#include "model/notation/San.hpp"
#include "model/openings/EcoTable.hpp"
#include "support/SourceDirectory.hpp"
#include "support/TempDirectory.hpp"

namespace tarnel::model::openings {
namespace {

// Four of these eight lines add a name. The C50 line ends in a carriage return that must not spoil
// its last move, X99 has an illegal king move, and C45 repeats the position of C20.
const char* const kTable =
    "eco\tname\tpgn\n"
    "C20\tKing's Pawn Game\t1. e4 e5\n"
    "C40\tKing's Knight Opening\t1. e4 e5 2. Nf3\n"
    "C44\tKing's Pawn Game: Tayler Opening\t1. e4 e5 2. Nf3 Nc6 3. Be2\n"
    "C50\tItalian Game\t1. e4 e5 2. Nf3 Nc6 3. Bc4\r\n"
    "X99\tBroken line\t1. e4 e5 2. Ke3\n"
    "\n"
    "C45\tSame position again\t1. e4 e5\n";

// The game after the moves, in SAN without numbers, from the standard start.
struct PlayedGame {
  explicit PlayedGame(const std::string& moves) : Record(kStartFen) {
    std::istringstream words(moves);
    std::string san;
    while (words >> san) {
      Game& game = Record.GetGame();
      EXPECT_TRUE(game.Play(*notation::ReadSan(game.GetPosition(), san).Move)) << san;
    }
  }
  const GameState& Now() { return Record.GetGame().Current(); }
  notation::PgnGame Record;
};

struct ClassifyCase {
  const char* what;
  const char* moves;
  const char* eco;  // none when no position on the way is named
};

// In the row that ends with Nc6 the C44 line does not apply yet, as its name belongs to the
// position after 3. Be2; the answer steps back to 2. Nf3, which is C40.
const ClassifyCase kClassifyCases[] = {
    {"the first position has no name", "", nullptr},
    {"a position on the way", "e4 e5", "C20"},
    {"the last named position reached", "e4 e5 Nf3 Nc6 Bc4 Bc5 c3", "C50"},
    {"after an unnamed move, the name before it", "e4 e5 Nf3 Nc6", "C40"},
    {"a transposition finds the name of the position", "Nf3 Nc6 e4 e5 Bc4", "C50"},
    {"an opening never named", "d4 d5", nullptr},
};

TEST(EcoTableTest, ClassifiesByThePositionReached) {
  EcoTable book;
  EXPECT_EQ(book.AddTable(kTable), 4u) << "header, broken line, blank and repeated position";
  for (const ClassifyCase& c : kClassifyCases) {
    PlayedGame game(c.moves);
    const Opening* opening = book.Classify(game.Now());
    if (c.eco == nullptr) {
      EXPECT_EQ(opening, nullptr) << c.what;
    } else {
      // Ends the test on null, since the next line dereferences the pointer.
      ASSERT_NE(opening, nullptr) << c.what;
      EXPECT_EQ(opening->Eco, c.eco) << c.what;
    }
  }
}

TEST(EcoTableTest, KeepsTheNameWithItsSpacesAndTheFirstOfTwoLines) {
  EcoTable book;
  book.AddTable(kTable);
  PlayedGame game("e4 e5 Nf3 Nc6 Bc4");
  EXPECT_EQ(OpeningText(*book.Classify(game.Now())), "C50 Italian Game");
  PlayedGame same("e4 e5");
  EXPECT_EQ(book.Classify(same.Now())->Name, "King's Pawn Game");
}

TEST(EcoTableTest, ReadsEveryLineOfTheBundledTables) {
  EcoTable book;
  std::size_t lines = 0;
  for (const char* table : {"a.tsv", "b.tsv", "c.tsv", "d.tsv", "e.tsv"}) {
    const std::string text =
        tarnel::test::ReadFile(tarnel::test::SourceDirectory() / "assets" / "openings" / table);
    ASSERT_FALSE(text.empty()) << table;
    book.AddTable(text);
    // The header is no opening, so one newline of each table is left out: 101 newlines count as
    // 100 lines.
    lines += std::count(text.begin(), text.end(), '\n') - 1;
  }
  // A few lines of the tables reach the same position by other moves.
  EXPECT_GT(book.Size(), lines * 9 / 10);
  PlayedGame sicilian("e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6");
  EXPECT_EQ(OpeningText(*book.Classify(sicilian.Now())), "B90 Sicilian Defense: Najdorf Variation");
}

}  // namespace
}  // namespace tarnel::model::openings
