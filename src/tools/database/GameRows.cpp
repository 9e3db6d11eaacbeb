#include "tools/database/GameRows.hpp"

#include <algorithm>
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

int CompareNumber(long a, long b) { return a == b ? 0 : (a < b ? -1 : 1); }

// A rating that is no number ("", "-") sorts before every number.
long Rating(const std::string& text) {
  return text.empty() ? -1 : std::strtol(text.c_str(), nullptr, 10);
}

// The columns between the number and the moves are the indexed tags, in their order.
IndexedTag TagOf(GameColumn column) {
  static_assert(static_cast<std::size_t>(GameColumn::Opening) == kIndexedTagCount);
  return static_cast<IndexedTag>(static_cast<std::size_t>(column) - 1);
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

int Compare(const PgnIndex& index, std::size_t a, std::size_t b, GameColumn column) {
  const IndexedGame& x = index.Games[a];
  const IndexedGame& y = index.Games[b];
  switch (column) {
    case GameColumn::Number:
      return CompareNumber(static_cast<long>(a), static_cast<long>(b));
    case GameColumn::Moves:
      return CompareNumber(x.PlyCount, y.PlyCount);
    case GameColumn::WhiteElo:
    case GameColumn::BlackElo:
      return CompareNumber(Rating(x.Tag(TagOf(column))), Rating(y.Tag(TagOf(column))));
    case GameColumn::Round:
      return CompareRound(x.Tag(IndexedTag::Round), y.Tag(IndexedTag::Round));
    case GameColumn::White:
      return CompareText(WhiteKey(x), WhiteKey(y));
    default:
      return CompareText(x.Tag(TagOf(column)), y.Tag(TagOf(column)));
  }
}

}  // namespace

const char* ColumnHeading(GameColumn column) {
  static const char* const kHeadings[kGameColumnCount] = {
      "#",     "White", "White Elo", "Black", "Black Elo", "Result", "Date",
      "Event", "Site",  "Round",     "ECO",   "Opening",   "Moves"};
  return kHeadings[static_cast<std::size_t>(column)];
}

std::string CellText(const IndexedGame& game, std::size_t number, GameColumn column) {
  switch (column) {
    case GameColumn::Number:
      return std::to_string(number + 1);
    case GameColumn::Moves:
      return std::to_string((game.PlyCount + 1) / 2);
    case GameColumn::White:
      if (!game.Error.empty()) {
        return "Cannot be read: " + game.Error;
      }
      if (game.Tag(IndexedTag::White).empty() && game.Tag(IndexedTag::Black).empty()) {
        return game.FirstMoves;
      }
      return game.Tag(IndexedTag::White);
    default:
      return game.Tag(TagOf(column));
  }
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
  if (Column == GameColumn::Number) {
    if (!Rising) {
      std::reverse(Shown.begin(), Shown.end());
    }
    return;
  }
  std::stable_sort(Shown.begin(), Shown.end(), [this](std::size_t a, std::size_t b) {
    const int order = Compare(Index, a, b, Column);
    return Rising ? order < 0 : order > 0;
  });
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
