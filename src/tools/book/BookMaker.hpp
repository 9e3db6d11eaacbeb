#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "model/book/BookMove.hpp"
#include "tools/PgnIndex.hpp"

namespace tarnel {

// Which moves of the games go into a book, with the defaults of polyglot make-book.
struct BookMaking {
  int MaxPly = 1024;  // moves made after this many half-moves of a game are left out
  int MinGames = 3;   // a move made fewer times in the position is left out
};

// Counts, position by position, the moves of the main lines of games as polyglot make-book
// does: each time a move is made it scores 2 for the side that went on to win, 1 for a draw
// or an unknown result and 0 for a loss; a move's weight is its score. When a move has been
// made 16384 times in a position, the counts and scores of all the position's moves are
// halved (rounding up), so that weights fit their 16 bits and recent games keep counting.
// Moves of no weight and moves made fewer than MinGames times are left out.
class BookMaker {
 public:
  explicit BookMaker(BookMaking making = {});

  // Adds the games of a PGN text: each from its first position (its FEN tag's, or the usual
  // one) up to its end, the maximum ply or a move that cannot be read. Progress is told after
  // each game with the bytes read and total; false when it answered false, which stops the
  // reading there.
  bool AddGames(std::istream& pgn, std::uint64_t total = 0, const ScanProgress& progress = {});
  // One move made in the position of key by the side that scored points (0, 1 or 2) in the end.
  void AddMove(std::uint64_t key, std::uint16_t move, int points);

  const BookMaking& Making() const { return Options; }
  std::size_t Games() const { return GameCount; }
  // The book's entries as its file holds them: by key, then the heaviest first, and moves of
  // the same weight in the order they were first made.
  std::vector<model::BookEntry> Entries() const;

 private:
  struct Tally {
    std::uint64_t Key;
    std::uint16_t Move;
    std::uint32_t Times;
    std::uint32_t Points;
    std::uint32_t Next;  // the next tally of the same key, or kNone
  };
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  std::uint32_t& Slot(std::uint64_t key);
  void Grow();
  void Halve(std::uint32_t first);

  BookMaking Options;
  std::vector<Tally> Tallies;
  // An open-addressed table from a key to its first tally (kNone for an empty slot).
  std::vector<std::uint32_t> Slots;
  std::size_t GameCount = 0;
};

struct BookMade {
  std::size_t Games = 0;
  std::size_t Entries = 0;
  bool Cancelled = false;
  std::optional<std::string> Problem;  // the sentence naming the file that failed
};

// Makes a book of the games of a PGN file and writes it; a cancelled book writes nothing.
BookMade MakeBookFile(const std::string& pgnPath, const std::string& bookPath,
                      const BookMaking& making = {}, const ScanProgress& progress = {});

}  // namespace tarnel
