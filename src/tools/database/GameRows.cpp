#include "tools/database/GameRows.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace tarnel {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetter(char a, char b) { return Lower(a) == Lower(b); }

// Case does not matter for ASCII letters; other bytes compare as they are.
bool Contains(const std::string& text, const std::string& part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(), SameLetter) != text.end();
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.size() >= start.size() &&
         std::equal(start.begin(), start.end(), text.begin(), SameLetter);
}

int CompareText(const std::string& a, const std::string& b) {
  const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(), SameLetter);
  if (left == a.end()) {
    return right == b.end() ? 0 : -1;
  }
  if (right == b.end()) {
    return 1;
  }
  return static_cast<unsigned char>(Lower(*left)) < static_cast<unsigned char>(Lower(*right)) ? -1
                                                                                              : 1;
}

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

// The first bytes of a text, letters in lower case, packed into numbers that order texts as
// those bytes do; a shorter text is padded with zeros.
using TextPrefix = std::array<std::uint64_t, 3>;

TextPrefix PrefixOf(const std::string& text) {
  TextPrefix prefix{};
  std::size_t at = 0;
  for (std::uint64_t& word : prefix) {
    for (std::size_t k = 0; k < sizeof word; ++k, ++at) {
      word = word << 8 | (at < text.size() ? static_cast<unsigned char>(Lower(text[at])) : 0u);
    }
  }
  return prefix;
}

// What the White column sorts by, without building its text: the reason a game cannot be
// read, or its first moves when it has no players.
const std::string& WhiteKey(const IndexedGame& game) {
  if (!game.Error.empty()) {
    return game.Error;
  }
  const bool players = !game.Tag(IndexedTag::White).empty() || !game.Tag(IndexedTag::Black).empty();
  return players ? game.Tag(IndexedTag::White) : game.FirstMoves;
}

// A game's place in a sort, worked out once before it so that comparing two games seldom
// looks at the games themselves: a number, then the first bytes of the text, then the text.
struct SortKey {
  std::uint64_t Number = 0;
  TextPrefix Prefix{};
  const std::string* Text = nullptr;  // none where the number decides alone
  bool Whole = false;                 // the prefix holds the whole text
  std::size_t Game = 0;
};

SortKey NumberKey(std::uint64_t number, std::size_t game) {
  return {number, {}, nullptr, false, game};
}

SortKey TextKey(std::uint64_t number, const std::string& text, std::size_t game) {
  return {number, PrefixOf(text), &text, text.size() <= sizeof(TextPrefix), game};
}

SortKey KeyOf(const IndexedGame& game, std::size_t number, GameColumn column) {
  if (column == GameColumn::Moves) {
    return NumberKey(game.PlyCount, number);
  }
  const IndexedTag tag = *TagOf(column);
  const std::string& text = tag == IndexedTag::White ? WhiteKey(game) : game.Tag(tag);
  switch (tag) {
    case IndexedTag::WhiteElo:
    case IndexedTag::BlackElo:
      return NumberKey(RatingKey(text), number);
    case IndexedTag::Round:
      return TextKey(RoundKey(text), text, number);
    default:
      return TextKey(0, text, number);
  }
}

// How the keys of one column compare: a round's text is ordered by its numbers, so its
// prefix only tells equal rounds; any other text is ordered by its prefix first.
class KeyOrder {
 public:
  explicit KeyOrder(GameColumn column)
      : Rounds(column == ColumnOf(IndexedTag::Round)),
        ByText(Rounds ? CompareRound : CompareText) {}

  int operator()(const SortKey& a, const SortKey& b) const {
    if (a.Number != b.Number) {
      return a.Number < b.Number ? -1 : 1;
    }
    if (a.Text == nullptr) {
      return 0;
    }
    if (a.Prefix == b.Prefix) {
      if (a.Whole && b.Whole) {
        return 0;
      }
    } else if (!Rounds) {
      return a.Prefix < b.Prefix ? -1 : 1;
    }
    return ByText(*a.Text, *b.Text);
  }

 private:
  bool Rounds;
  int (*ByText)(const std::string&, const std::string&);
};

}  // namespace

std::optional<IndexedTag> TagOf(GameColumn column) {
  if (column == GameColumn::Number || column == GameColumn::Moves) {
    return std::nullopt;
  }
  return static_cast<IndexedTag>(static_cast<std::size_t>(column) - 1);
}

const char* ColumnHeading(GameColumn column) {
  static const char* const kTagHeadings[kIndexedTagCount] = {
      "White", "White Elo", "Black", "Black Elo", "Result", "Date",
      "Event", "Site",      "Round", "ECO",       "Opening"};
  const std::optional<IndexedTag> tag = TagOf(column);
  if (tag) {
    return kTagHeadings[static_cast<std::size_t>(*tag)];
  }
  return column == GameColumn::Number ? "#" : "Moves";
}

std::string CellText(const IndexedGame& game, std::size_t number, GameColumn column) {
  if (column == GameColumn::Number) {
    return std::to_string(number + 1);
  }
  if (column == GameColumn::Moves) {
    return std::to_string((game.PlyCount + 1) / 2);
  }
  if (column != ColumnOf(IndexedTag::White)) {
    return game.Tag(*TagOf(column));
  }
  if (!game.Error.empty()) {
    return "Cannot be read: " + game.Error;
  }
  if (game.Tag(IndexedTag::White).empty() && game.Tag(IndexedTag::Black).empty()) {
    return game.FirstMoves;
  }
  return game.Tag(IndexedTag::White);
}

GameRows::GameRows(const PgnIndex& index) : Index(index) { Arrange(); }

void GameRows::Filter(const std::string& text) {
  Words.clear();
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    Words.push_back(word);
  }
  Arrange();
}

void GameRows::SortBy(GameColumn column) { Sort(column, column == Column ? !Rising : true); }

void GameRows::Sort(GameColumn column, bool ascending) {
  Column = column;
  Rising = ascending;
  Arrange();
}

void GameRows::Update() { Arrange(); }

bool GameRows::Passes(const IndexedGame& game) const {
  return std::all_of(Words.begin(), Words.end(), [&game](const std::string& word) {
    return Contains(game.Tag(IndexedTag::White), word) ||
           Contains(game.Tag(IndexedTag::Black), word) ||
           Contains(game.Tag(IndexedTag::Event), word) ||
           StartsWith(game.Tag(IndexedTag::Date), word) || game.Tag(IndexedTag::Result) == word ||
           StartsWith(game.Tag(IndexedTag::ECO), word);
  });
}

void GameRows::Arrange() {
  Shown.clear();
  for (std::size_t game = 0; game < Index.Games.size(); ++game) {
    if (Passes(Index.Games[game])) {
      Shown.push_back(game);
    }
  }
  SortShown();
}

void GameRows::SortShown() {
  if (Column == GameColumn::Number) {
    if (!Rising) {
      std::reverse(Shown.begin(), Shown.end());
    }
    return;
  }
  std::vector<SortKey> keys;
  keys.reserve(Shown.size());
  for (const std::size_t game : Shown) {
    keys.push_back(KeyOf(Index.Games[game], game, Column));
  }
  const KeyOrder compare(Column);
  // Ties go by the file's order whichever way the column runs.
  std::sort(keys.begin(), keys.end(), [this, &compare](const SortKey& a, const SortKey& b) {
    const int order = compare(a, b);
    if (order != 0) {
      return Rising ? order < 0 : order > 0;
    }
    return a.Game < b.Game;
  });
  for (std::size_t row = 0; row < keys.size(); ++row) {
    Shown[row] = keys[row].Game;
  }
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
