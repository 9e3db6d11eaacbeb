#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/PgnIndex.hpp"
#include "tools/database/GameFilter.hpp"

namespace tarnel {

// "1,234 of 100,000 games" where the filter hides some, "100,000 games" where it hides none.
std::string ShownCountText(std::size_t shown, std::size_t all);

// The columns of a game list, in their order: the game's number, a column for each indexed
// tag in the tags' order, and the number of moves.
enum class GameColumn : std::size_t { Number = 0, Moves = kIndexedTagCount + 1 };
inline constexpr std::size_t kGameColumnCount = kIndexedTagCount + 2;

constexpr GameColumn ColumnOf(IndexedTag tag) {
  return static_cast<GameColumn>(static_cast<std::size_t>(tag) + 1);
}
// The tag a column shows; none for the number and the moves.
std::optional<IndexedTag> TagOf(GameColumn column);

// "White", "White Elo", ... "Moves": the column's heading.
const char* ColumnHeading(GameColumn column);

// What the list shows of a game in a column. A game without players shows its first moves
// where the white player would stand, and one that cannot be read why not.
std::string CellText(const PgnIndex& index, std::size_t number, GameColumn column);

// The games of an index as a list shows them: those the filter lets through, in the order
// of the column sorted by (the file's order at first). Rows and games count from 0.
class GameRows {
 public:
  explicit GameRows(const PgnIndex& index);

  // The games the filter's text lets through (GameFilter tells how it reads); empty lets
  // every game through.
  void Filter(const std::string& text);
  // Only the games marked true are listed from now on, the filter's text looking among
  // them: a search kept as the filter. Clearing lets every game through again.
  void KeepOnly(std::vector<bool> games);
  void ClearKept() { KeepOnly({}); }
  bool Keeps() const { return !Kept.empty(); }
  // For each game of the index, whether the list shows it.
  std::vector<bool> ShownGames() const;
  // Ties keep the file's order; a second sort by the same column turns the order round.
  void SortBy(GameColumn column);
  void Sort(GameColumn column, bool ascending);
  // Takes in games added to the index since, and tags set since.
  void Update();

  std::size_t Count() const { return Shown.size(); }
  std::size_t GameAt(std::size_t row) const { return Shown.at(row); }
  std::optional<std::size_t> RowOf(std::size_t game) const;
  // The game step rows after (or before, step < 0) game in the list; none past either end
  // or when game is not in the list.
  std::optional<std::size_t> Neighbour(std::size_t game, int step) const;

  GameColumn SortColumn() const { return Column; }
  bool Ascending() const { return Rising; }

 private:
  void Arrange();
  const std::vector<std::uint32_t>& RanksIn(std::size_t order) const;
  const std::vector<std::uint32_t>& KeysOf(GameColumn column) const;
  std::uint32_t KeyOf(std::size_t game) const;
  void SortShown();

  const PgnIndex& Index;
  GameFilter Chosen;
  GameColumn Column = GameColumn::Number;
  bool Rising = true;
  std::vector<std::uint32_t> Passing;  // the games the filter lets through, in the file's order
  std::vector<std::uint32_t> Shown;
  std::vector<bool> Kept;                                   // empty when the list keeps every game
  mutable std::array<std::vector<std::uint32_t>, 3> Ranks;  // of the names, in each order
  // Every game's place in a column's order, made at the first sort by it.
  mutable std::array<std::vector<std::uint32_t>, kGameColumnCount> Keys;
};

}  // namespace tarnel
