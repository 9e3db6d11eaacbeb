#include "tools/database/GameRows.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "base/Translation.hpp"
#include "tools/database/TextCompare.hpp"

namespace tarnel {

namespace {

// A round "3.10" after "3.9": each part by its number.
int CompareRound(const std::string& a, const std::string& b) {
  const char* left = a.c_str();
  const char* right = b.c_str();
  while (*left != '\0' && *right != '\0') {
    char* leftEnd = nullptr;
    char* rightEnd = nullptr;
    const long x = std::strtol(left, &leftEnd, 10);
    const long y = std::strtol(right, &rightEnd, 10);
    if (leftEnd == left || rightEnd == right) {
      return CompareText(left, right);
    }
    if (x != y) {
      return x < y ? -1 : 1;
    }
    left = *leftEnd == '.' ? leftEnd + 1 : leftEnd;
    right = *rightEnd == '.' ? rightEnd + 1 : rightEnd;
  }
  return CompareText(left, right);
}

// A rating that is no number ("", "-") sorts before every number.
std::uint64_t RatingKey(const std::string& text) {
  char* end = nullptr;
  const long rating = std::strtol(text.c_str(), &end, 10);
  return end == text.c_str() || rating < 0 ? 0 : static_cast<std::uint64_t>(rating) + 1;
}

// A round by its first number; one that starts with none ("", "?") before every number.
std::uint64_t RoundKey(const std::string& text) {
  if (text.empty() || text[0] < '0' || text[0] > '9') {
    return 0;
  }
  return std::strtoul(text.c_str(), nullptr, 10) + 1;
}

// How the texts of a column are ordered: ratings by their number, rounds by their numbers,
// any other text by its letters, case aside.
enum class TextOrder : std::size_t { Letters, Rating, Round };
constexpr std::size_t kTextOrderCount = 3;

TextOrder OrderOf(IndexedTag tag) {
  switch (tag) {
    case IndexedTag::WhiteElo:
    case IndexedTag::BlackElo:
      return TextOrder::Rating;
    case IndexedTag::Round:
      return TextOrder::Round;
    default:
      return TextOrder::Letters;
  }
}

int CompareIn(TextOrder order, const std::string& a, const std::string& b) {
  switch (order) {
    case TextOrder::Rating: {
      const std::uint64_t x = RatingKey(a);
      const std::uint64_t y = RatingKey(b);
      return x == y ? 0 : x < y ? -1 : 1;
    }
    case TextOrder::Round: {
      const std::uint64_t x = RoundKey(a);
      const std::uint64_t y = RoundKey(b);
      return x != y ? (x < y ? -1 : 1) : CompareRound(a, b);
    }
    default:
      return CompareText(a, b);
  }
}

// What the White column shows, without building its text: the reason a game cannot be
// read; for a game without players, its event when it has one (a study's chapter, which
// lichess names "Study: Chapter" there), else its first moves.
NameId WhiteShown(const IndexedGame& game) {
  if (game.Error != 0) {
    return game.Error;
  }
  const NameId white = game.Tags[static_cast<std::size_t>(IndexedTag::White)];
  const bool players = white != 0 || game.Tags[static_cast<std::size_t>(IndexedTag::Black)] != 0;
  const NameId event = game.Tags[static_cast<std::size_t>(IndexedTag::Event)];
  return players ? white : (event != 0 ? event : game.FirstMoves);
}

// Sorts the games by their keys, ties in the order they come: a counting sort, as keys are
// ranks of names or counts of moves, far fewer than the games.
void SortByKeys(std::vector<std::uint32_t>& games, const std::vector<std::uint32_t>& keys) {
  const std::uint32_t most = keys.empty() ? 0 : *std::max_element(keys.begin(), keys.end());
  std::vector<std::size_t> starts(static_cast<std::size_t>(most) + 2, 0);
  for (const std::uint32_t key : keys) {
    ++starts[key + 1];
  }
  for (std::size_t k = 1; k < starts.size(); ++k) {
    starts[k] += starts[k - 1];
  }
  std::vector<std::uint32_t> sorted(games.size());
  for (std::size_t k = 0; k < games.size(); ++k) {
    sorted[starts[keys[k]]++] = games[k];
  }
  games.swap(sorted);
}

}  // namespace

namespace {

// "100,000": the digits in groups of three.
std::string Grouped(std::size_t number) {
  std::string digits = std::to_string(number);
  for (std::size_t at = digits.size(); at > 3; at -= 3) {
    digits.insert(at - 3, ",");
  }
  return digits;
}

}  // namespace

std::string ShownCountText(std::size_t shown, std::size_t all) {
  if (shown == all) {
    return Filled(all == 1 ? Translated("%1% game") : Translated("%1% games"), {Grouped(all)});
  }
  return Filled(all == 1 ? Translated("%1% of %2% game") : Translated("%1% of %2% games"),
                {Grouped(shown), Grouped(all)});
}

std::optional<IndexedTag> TagOf(GameColumn column) {
  if (column == GameColumn::Number || column == GameColumn::Moves) {
    return std::nullopt;
  }
  return static_cast<IndexedTag>(static_cast<std::size_t>(column) - 1);
}

const char* ColumnHeading(GameColumn column) {
  static const char* const kTagHeadings[kIndexedTagCount] = {
      ToTranslate("White"),  ToTranslate("White Elo"),
      ToTranslate("Black"),  ToTranslate("Black Elo"),
      ToTranslate("Result"), ToTranslate("Date"),
      ToTranslate("Event"),  ToTranslate("Site"),
      ToTranslate("Round"),  "ECO",
      ToTranslate("Opening")};
  const std::optional<IndexedTag> tag = TagOf(column);
  if (tag) {
    return kTagHeadings[static_cast<std::size_t>(*tag)];
  }
  return column == GameColumn::Number ? "#" : ToTranslate("Moves");
}

std::string CellText(const PgnIndex& index, std::size_t number, GameColumn column) {
  if (column == GameColumn::Number) {
    return std::to_string(number + 1);
  }
  const IndexedGame& game = index.Games[number];
  if (column == GameColumn::Moves) {
    return std::to_string((game.PlyCount + 1) / 2);
  }
  if (column != ColumnOf(IndexedTag::White)) {
    return index.Tag(number, *TagOf(column));
  }
  if (game.Error != 0) {
    return Translated("Cannot be read:") + " " + index.Names.Text(game.Error);
  }
  return index.Names.Text(WhiteShown(game));
}

GameRows::GameRows(const PgnIndex& index) : Index(index) { Arrange(); }

void GameRows::Filter(const std::string& text) {
  Chosen = GameFilter(text);
  Arrange();
}

void GameRows::KeepOnly(std::vector<bool> games) {
  Kept = std::move(games);
  Arrange();
}

std::vector<bool> GameRows::ShownGames() const {
  std::vector<bool> games(Index.Games.size());
  for (const std::size_t game : Shown) {
    games[game] = true;
  }
  return games;
}

void GameRows::SortBy(GameColumn column) { Sort(column, column == Column ? !Rising : true); }

void GameRows::Sort(GameColumn column, bool ascending) {
  Column = column;
  Rising = ascending;
  SortShown();
}

void GameRows::Update() {
  for (std::vector<std::uint32_t>& keys : Keys) {
    keys.clear();  // the tags set since may have moved a game in any order
  }
  Arrange();
}

void GameRows::Arrange() {
  Passing.clear();
  Passing.reserve(Index.Games.size());
  Chosen.Prepare(Index.Names);
  for (std::size_t game = 0; game < Index.Games.size(); ++game) {
    const bool kept = Kept.empty() || (game < Kept.size() && Kept[game]);
    if (kept && Chosen.Passes(Index.Games[game])) {
      Passing.push_back(static_cast<std::uint32_t>(game));
    }
  }
  SortShown();
}

// Every name's place among the names in one order, equal texts in one place: worked out
// once for the names of the index, so that a sort compares numbers.
const std::vector<std::uint32_t>& GameRows::RanksIn(std::size_t order) const {
  std::vector<std::uint32_t>& ranks = Ranks[order];
  const std::size_t count = Index.Names.Count();
  if (ranks.size() == count) {
    return ranks;
  }
  std::vector<NameId> ids(count);
  for (NameId id = 0; id < count; ++id) {
    ids[id] = id;
  }
  const auto textOrder = static_cast<TextOrder>(order);
  const auto compare = [this, textOrder](NameId a, NameId b) {
    return CompareIn(textOrder, Index.Names.Text(a), Index.Names.Text(b));
  };
  std::sort(ids.begin(), ids.end(), [&compare](NameId a, NameId b) { return compare(a, b) < 0; });
  ranks.assign(count, 0);
  std::uint32_t rank = 0;
  for (std::size_t k = 1; k < count; ++k) {
    rank += compare(ids[k - 1], ids[k]) != 0 ? 1 : 0;
    ranks[ids[k]] = rank;
  }
  return ranks;
}

std::uint32_t GameRows::KeyOf(std::size_t game) const {
  const IndexedGame& indexed = Index.Games[game];
  if (Column == GameColumn::Moves) {
    return indexed.PlyCount;
  }
  const IndexedTag tag = *TagOf(Column);
  const std::vector<std::uint32_t>& ranks = RanksIn(static_cast<std::size_t>(OrderOf(tag)));
  return ranks[tag == IndexedTag::White ? WhiteShown(indexed)
                                        : indexed.Tags[static_cast<std::size_t>(tag)]];
}

const std::vector<std::uint32_t>& GameRows::KeysOf(GameColumn column) const {
  std::vector<std::uint32_t>& keys = Keys[static_cast<std::size_t>(column)];
  if (keys.size() != Index.Games.size()) {
    keys.resize(Index.Games.size());
    for (std::size_t game = 0; game < keys.size(); ++game) {
      keys[game] = KeyOf(game);
    }
  }
  return keys;
}

void GameRows::SortShown() {
  Shown = Passing;
  if (Column == GameColumn::Number) {
    if (!Rising) {
      std::reverse(Shown.begin(), Shown.end());
    }
    return;
  }
  const std::vector<std::uint32_t>& gameKeys = KeysOf(Column);
  std::vector<std::uint32_t> keys(Shown.size());
  for (std::size_t row = 0; row < Shown.size(); ++row) {
    keys[row] = gameKeys[Shown[row]];
  }
  if (!Rising) {
    const std::uint32_t most = keys.empty() ? 0 : *std::max_element(keys.begin(), keys.end());
    for (std::uint32_t& key : keys) {
      key = most - key;  // ties still go by the file's order
    }
  }
  SortByKeys(Shown, keys);
}

std::optional<std::size_t> GameRows::RowOf(std::size_t game) const {
  const auto found = std::find(Shown.begin(), Shown.end(), game);
  if (found == Shown.end()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(found - Shown.begin());
}

std::optional<std::size_t> GameRows::Neighbour(std::size_t game, int step) const {
  const auto row = RowOf(game);
  if (!row) {
    return std::nullopt;
  }
  const long next = static_cast<long>(*row) + step;
  if (next < 0 || next >= static_cast<long>(Shown.size())) {
    return std::nullopt;
  }
  return Shown[static_cast<std::size_t>(next)];
}

}  // namespace tarnel
