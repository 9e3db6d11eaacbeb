#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/PgnIndex.hpp"

namespace tarnel {

// What a game list lets through, as typed in its box: words that each must match a game.
// A word "field:value" looks at one field: white:, black:, player: (either colour), event:,
// site: and opening: by part of the text; round: and result: whole ("result:draw" too);
// eco:, date:, year:, elo: (either player's), whiteelo:, blackelo: and moves: (full moves)
// also by a range "low-high", where either end may be left out ("eco:B20-B99",
// "year:2020-", "elo:-2000", "date:2024.01-2024.06"). Any other word matches a player, an
// event or an opening by part of the name, a date or an ECO code by its start, or a result
// as written. Case does not matter.
class GameFilter {
 public:
  explicit GameFilter(const std::string& text = "");

  bool LetsAllThrough() const { return Words.empty(); }
  // Works out once which names of the index each word matches; needed before Passes, and
  // again once the index has new names.
  void Prepare(const NameTable& names);
  bool Passes(const IndexedGame& game) const;

 private:
  using NameTest = std::function<bool(const std::string&)>;
  // A field and the test its text must pass, one of those a word may match.
  struct FieldTest {
    IndexedTag Field;
    std::size_t Test;  // of the word's tests
  };
  struct Word {
    std::vector<NameTest> Tests;
    std::vector<FieldTest> Fields;
    std::function<bool(long)> Moves;      // of the number of full moves, when asked
    std::vector<std::vector<bool>> Fits;  // by test, by name
  };

  static Word Read(const std::string& word);
  static Word Plain(const std::string& word);

  std::vector<Word> Words;
};

}  // namespace tarnel
