#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/database/GameRows.hpp"

namespace tarnel {
namespace {

struct Players {
  const char* white;
  const char* whiteElo;
  const char* black;
  const char* result;
  const char* date;
  const char* event;
  const char* round;
  const char* eco;
  std::uint32_t plies;
};

// The expected orders below depend on these values. Games 1 and 2 share Carlsen on opposite sides,
// 2 and 5 share Anand in different case, 2 and 3 share an event, and 3 and 5 share a result. Game
// 4 has empty tags throughout except its result, so it tests where missing values go.
const Players kGames[] = {
    {"Carlsen, Magnus", "2850", "Nakamura, Hikaru", "1-0", "2019.03.01", "Blitz Open", "2", "B90",
     81},
    {"anand, viswanathan", "2780", "Carlsen, Magnus", "1/2-1/2", "2014.11.20", "World Championship",
     "10", "C65", 40},
    {"Zukertort, Johannes", "", "Steinitz, Wilhelm", "0-1", "1886.01.11", "World Championship",
     "1.2", "D53", 63},
    {"", "", "", "*", "", "", "", "", 5},
    {"Blackburne, Joseph", "2600", "Anand, Viswanathan", "0-1", "2014.01.02", "Club", "1.10", "B12",
     12},
};

PgnIndex MakeIndex() {
  PgnIndex index;
  for (const Players& p : kGames) {
    index.Games.emplace_back();
    index.SetTag(index.Games.size() - 1, IndexedTag::White, p.white);
    index.SetTag(index.Games.size() - 1, IndexedTag::WhiteElo, p.whiteElo);
    index.SetTag(index.Games.size() - 1, IndexedTag::Black, p.black);
    index.SetTag(index.Games.size() - 1, IndexedTag::Result, p.result);
    index.SetTag(index.Games.size() - 1, IndexedTag::Date, p.date);
    index.SetTag(index.Games.size() - 1, IndexedTag::Event, p.event);
    index.SetTag(index.Games.size() - 1, IndexedTag::Round, p.round);
    index.SetTag(index.Games.size() - 1, IndexedTag::ECO, p.eco);
    index.Games.back().PlyCount = p.plies;
  }
  index.Games[3].FirstMoves = index.Names.Intern("1. e4 e5 2. Nf3 Nc6 3. Bb5");
  return index;
}

// Reads the rows from top to bottom as they stand after filtering and sorting, and adds 1 so that
// the result compares with the numbers in the tables.
std::vector<std::size_t> Order(const GameRows& rows) {
  std::vector<std::size_t> games;
  for (std::size_t row = 0; row < rows.Count(); ++row) {
    games.push_back(rows.GameAt(row) + 1);
  }
  return games;
}

struct FilterCase {
  const char* text;
  std::vector<std::size_t> games;  // from 1, in the file's order
};

const FilterCase kFilterCases[] = {
    {"", {1, 2, 3, 4, 5}},
    {"carlsen", {1, 2}},  // either colour, any case
    {"anand carl", {2}},  // every word must match
    {"world", {2, 3}},    // the event
    {"2014", {2, 5}},     // the year
    {"201", {1, 2, 5}},   // a year as one types it
    {"0-1", {3, 5}},      // the result as written
    {"1/2-1/2", {2}},
    {"b", {1, 5}},  // ECO by its start, and players by part of the name
    {"B1", {5}},
    {"14.11", {}},  // a date matches from its start only
    {"  Zukertort   ", {3}},
    {"nobody", {}},
    // by field
    {"white:carlsen", {1}},
    {"black:carlsen", {2}},
    {"player:ANAND", {2, 5}},
    {"event:world round:10", {2}},
    {"result:draw", {2}},
    {"result:0-1", {3, 5}},
    {"eco:B00-B99", {1, 5}},
    {"eco:B20-", {1, 2, 3}},
    {"eco:-b19", {5}},
    {"year:2014", {2, 5}},
    {"year:1800-1900", {3}},
    {"year:2015-", {1}},
    {"date:2014.11-2014.12", {2}},
    {"elo:2700-", {1, 2}},
    {"whiteelo:-2700", {5}},
    {"elo:-1000", {}},  // a game without ratings has none in any range
    {"elo:strong", {}},
    {"moves:30-50", {1, 3}},
    {"moves:-10", {4, 5}},
    {"white:carlsen year:2019 eco:B20-B99", {1}},
    {"white:carlsen year:2014", {}},
    {"colour:white", {}},  // no such field: the word as it is
};

TEST(GameRowsTest, TheFilterNarrowsByPlayerEventYearResultAndEco) {
  const PgnIndex index = MakeIndex();
  GameRows rows(index);
  for (const FilterCase& c : kFilterCases) {
    // The same rows object serves all the cases, so each call must start again from the whole
    // index: after "14.11" leaves no rows, "Zukertort" still has to find game 3.
    rows.Filter(c.text);
    EXPECT_EQ(Order(rows), c.games) << "\"" << c.text << "\"";
  }
}

struct SortCase {
  GameColumn column;
  std::vector<std::size_t> games;  // in ascending order, ties in the file's order
  bool ties;                       // then turned round they keep that order
};

const SortCase kSortCases[] = {
    {ColumnOf(IndexedTag::White), {4, 2, 5, 1, 3}, false},  // case aside; game 4 by its first moves
    {ColumnOf(IndexedTag::WhiteElo), {3, 4, 5, 2, 1}, true},  // by number, none first
    {ColumnOf(IndexedTag::Black), {4, 5, 2, 1, 3}, false},
    {ColumnOf(IndexedTag::Result), {4, 3, 5, 1, 2}, true},
    {ColumnOf(IndexedTag::Date), {4, 3, 5, 2, 1}, false},
    {ColumnOf(IndexedTag::Round), {4, 3, 5, 1, 2}, false},  // "1.2" before "1.10", "2" before "10"
    {ColumnOf(IndexedTag::ECO), {4, 5, 1, 2, 3}, false},
    {GameColumn::Moves, {4, 5, 2, 3, 1}, false},
};

TEST(GameRowsTest, SortsByEveryColumnAndASecondClickTurnsTheOrderRound) {
  const PgnIndex index = MakeIndex();
  for (const SortCase& c : kSortCases) {
    // New rows for each column, so that the first SortBy sorts upwards and the second on the same
    // column turns it round.
    GameRows rows(index);
    rows.SortBy(c.column);
    EXPECT_EQ(Order(rows), c.games) << ColumnHeading(c.column);
    rows.SortBy(c.column);
    EXPECT_FALSE(rows.Ascending());
    std::vector<std::size_t> reversed(c.games.rbegin(), c.games.rend());
    // With ties the descending list is no exact mirror: by WhiteElo, games 3 and 4 both lack a
    // rating and stay in that order, giving 1, 2, 5, 3, 4 and not 1, 2, 5, 4, 3. For such columns
    // only the direction is checked.
    if (!c.ties) {
      EXPECT_EQ(Order(rows), reversed) << ColumnHeading(c.column);
    }
  }
}

// Numbers compare as numbers, missing ones first; texts that share their first bytes are told
// apart by the rest.
struct KeyCase {
  IndexedTag tag;
  std::vector<const char*> values;  // in the file's order
  std::vector<std::size_t> games;   // from 1, ascending
};

// "-" as a rating sorts below 999, and 10000 above 2851, which a comparison by text would turn
// round. An empty round comes before "?", and both before 9. Dates go by their characters:
// "2014.11.2" is the start of "2014.11.21" and precedes it, and "?" follows the digits.
const KeyCase kKeyCases[] = {
    {IndexedTag::WhiteElo, {"2850", "-", "999", "10000", "2851"}, {2, 3, 1, 5, 4}},
    {IndexedTag::Round, {"10", "?", "9", "", "9.2"}, {4, 2, 3, 5, 1}},
    {IndexedTag::White,
     {"Carlsen, Magnus", "carlsen, henrik", "Carlsen", "Carlsen, H", "Carl"},
     {5, 3, 4, 2, 1}},
    {IndexedTag::Date,
     {"2014.11.21", "2014.11.02", "", "2014.11.2", "2014.11.??"},
     {3, 2, 4, 1, 5}},
};

TEST(GameRowsTest, SortKeysOrderNumbersAsNumbersMissingValuesFirstAndLongTextsWhole) {
  for (const KeyCase& c : kKeyCases) {
    PgnIndex index;
    for (const char* value : c.values) {
      index.Games.emplace_back();
      index.SetTag(index.Games.size() - 1, c.tag, value);
      index.SetTag(index.Games.size() - 1, IndexedTag::Black, "Someone");
    }
    GameRows rows(index);
    rows.Sort(ColumnOf(c.tag), true);
    EXPECT_EQ(Order(rows), c.games) << IndexedTagName(c.tag);
    rows.Sort(ColumnOf(c.tag), false);
    EXPECT_EQ(Order(rows), std::vector<std::size_t>(c.games.rbegin(), c.games.rend()))
        << IndexedTagName(c.tag);
  }
}

TEST(GameRowsTest, AnUpdatedListSortsByTheTagsSetAndTheGamesAddedSince) {
  PgnIndex index = MakeIndex();
  GameRows rows(index);
  rows.Sort(ColumnOf(IndexedTag::ECO), true);
  EXPECT_EQ(Order(rows), (std::vector<std::size_t>{4, 5, 1, 2, 3}));
  index.SetTag(3, IndexedTag::ECO, "E60");  // as the openings found are filled in
  index.SetTag(2, IndexedTag::ECO, "A04");
  rows.Update();
  EXPECT_EQ(Order(rows), (std::vector<std::size_t>{3, 5, 1, 2, 4}));
  index.Games.emplace_back();
  index.SetTag(5, IndexedTag::ECO, "B00");
  rows.Update();
  EXPECT_EQ(Order(rows), (std::vector<std::size_t>{3, 6, 5, 1, 2, 4}));
  rows.Sort(ColumnOf(IndexedTag::ECO), false);
  EXPECT_EQ(Order(rows), (std::vector<std::size_t>{4, 2, 1, 5, 6, 3}));
}

TEST(GameRowsTest, TheNextAndPreviousGameFollowTheListAsShown) {
  const PgnIndex index = MakeIndex();
  GameRows rows(index);
  rows.Filter("world");
  rows.SortBy(ColumnOf(IndexedTag::Date));  // games 3, 2
  // Neighbour takes and returns indices in the file, not row numbers, and its second argument is
  // the step along the rows. Index 2 is game 3 of 1886, shown first; one step down is index 1,
  // game 2 of 2014.
  EXPECT_EQ(rows.Neighbour(2, 1), std::optional<std::size_t>(1));
  EXPECT_EQ(rows.Neighbour(1, -1), std::optional<std::size_t>(2));
  EXPECT_EQ(rows.Neighbour(1, 1), std::nullopt);   // the last game
  EXPECT_EQ(rows.Neighbour(2, -1), std::nullopt);  // the first
  EXPECT_EQ(rows.Neighbour(0, 1), std::nullopt);   // filtered out
}

TEST(GameRowsTest, ASearchKeptAsTheFilterNarrowsTheNextSearchesUntilCleared) {
  const PgnIndex index = MakeIndex();
  GameRows rows(index);
  rows.Filter("carlsen");
  rows.KeepOnly(rows.ShownGames());
  rows.Filter("");  // the box emptied: the games kept stay
  EXPECT_EQ(Order(rows), (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(ShownCountText(rows.Count(), index.Games.size()), "2 of 5 games");
  rows.Filter("world");  // looks among those kept only
  EXPECT_EQ(Order(rows), (std::vector<std::size_t>{2}));
  rows.SortBy(ColumnOf(IndexedTag::Date));
  rows.ClearKept();
  EXPECT_EQ(Order(rows), (std::vector<std::size_t>{3, 2}));
  EXPECT_FALSE(rows.Keeps());
}

TEST(GameRowsTest, CellsShowFirstMovesOrTheEventOfAGameWithoutPlayersAndWhyAGameCannotBeRead) {
  PgnIndex index = MakeIndex();
  index.SetError(4, "game 5, line 40, move 3. Kd8: illegal");
  EXPECT_EQ(CellText(index, 3, ColumnOf(IndexedTag::White)), "1. e4 e5 2. Nf3 Nc6 3. Bb5");
  EXPECT_EQ(CellText(index, 3, ColumnOf(IndexedTag::Black)), "");
  EXPECT_EQ(CellText(index, 4, ColumnOf(IndexedTag::White)),
            "Cannot be read: game 5, line 40, move 3. Kd8: illegal");
  EXPECT_EQ(CellText(index, 0, GameColumn::Number), "1");
  EXPECT_EQ(CellText(index, 0, GameColumn::Moves), "41");
  GameRows rows(index);
  rows.Filter("blackburne");
  EXPECT_EQ(Order(rows), std::vector<std::size_t>{5});  // still found, still listed

  // A study's chapter has no players: it is named by its event, not by its moves.
  index.SetTag(3, IndexedTag::Event, "Italian studies: Main line");
  EXPECT_EQ(CellText(index, 3, ColumnOf(IndexedTag::White)), "Italian studies: Main line");
}

}  // namespace
}  // namespace tarnel
