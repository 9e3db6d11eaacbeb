#include "tools/book/BookMaker.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "model/Game.hpp"
#include "model/notation/PgnReader.hpp"
#include "tools/FileStamp.hpp"
#include "tools/book/PolyglotBook.hpp"
#include "tools/database/MainLineVisitor.hpp"

namespace tarnel {

namespace {

// A move is counted this often in its position before the position's counts are halved.
constexpr std::uint32_t kHalvingTimes = 16384;

// The points a result gives the side: 2 for a win, 0 for a loss, 1 for a draw or a game
// without a known result.
int PointsOf(const std::string& result, model::COLOR side) {
  if (result == "1-0") {
    return side == model::WHITE ? 2 : 0;
  }
  if (result == "0-1") {
    return side == model::BLACK ? 2 : 0;
  }
  return 1;
}

// A multiplicative hash spreads the keys of positions that differ in a few squares.
std::size_t SlotOf(std::uint64_t key, std::size_t slots) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots - 1);
}

// Keeps a game's moves until its result is known: its tag may come anywhere before them,
// but a game without one is read to its end.
class BookGameReader final : public MainLineVisitor {
 public:
  struct MadeMove {
    std::uint64_t Key;
    std::uint16_t Move;
    model::COLOR Side;
  };

  explicit BookGameReader(int maxPly) : MaxPly(static_cast<std::size_t>(maxPly)) {}

  const std::vector<MadeMove>& Moves() const { return Made; }
  const std::string& ResultTag() const { return GameResult; }

 private:
  void BeginMainLine() override {
    Made.clear();
    GameResult.clear();
  }

  void OtherTag(const std::string& name, const std::string& value) override {
    if (name == "Result") {
      GameResult = value;
    }
  }

  PgnAnswer MainLineMove(model::Game& game, const model::ChessMove& move) override {
    if (Made.size() >= MaxPly) {
      return kEnough;
    }
    const model::Position& position = game.GetPosition();
    Made.push_back({position.Key(), model::BookMoveCode(position, move), position.SideToMove()});
    game.Play(move);
    return {};
  }

  std::size_t MaxPly;
  std::vector<MadeMove> Made;
  std::string GameResult;
};

}  // namespace

BookMaker::BookMaker(BookMaking making) : Options(making), Slots(1024, kNone) {}

bool BookMaker::AddGames(std::istream& pgn, std::uint64_t total, const ScanProgress& progress) {
  BookGameReader reader(Options.MaxPly);
  model::notation::PgnReader games(pgn);
  while (games.ReadGame(reader)) {
    ++GameCount;
    for (const BookGameReader::MadeMove& made : reader.Moves()) {
      AddMove(made.Key, made.Move, PointsOf(reader.ResultTag(), made.Side));
    }
    if (progress && !progress(games.Offset(), total)) {
      return false;
    }
  }
  return true;
}

std::uint32_t& BookMaker::Slot(std::uint64_t key) {
  std::size_t k = SlotOf(key, Slots.size());
  while (Slots[k] != kNone && Tallies[Slots[k]].Key != key) {
    k = (k + 1) & (Slots.size() - 1);
  }
  return Slots[k];
}

// The table is kept at most half full.
void BookMaker::Grow() {
  std::vector<std::uint32_t> old(Slots.size() * 2, kNone);
  std::swap(old, Slots);
  for (std::uint32_t first : old) {
    if (first != kNone) {
      Slot(Tallies[first].Key) = first;
    }
  }
}

void BookMaker::AddMove(std::uint64_t key, std::uint16_t move, int points) {
  std::uint32_t* link = &Slot(key);
  if (*link == kNone && (Tallies.size() + 1) * 2 > Slots.size()) {
    Grow();
    link = &Slot(key);
  }
  const std::uint32_t first = *link;
  while (*link != kNone && Tallies[*link].Move != move) {
    link = &Tallies[*link].Next;
  }
  // The link may lie in a tally, which a new one moves: it is read before that.
  std::uint32_t made = *link;
  if (made == kNone) {
    made = *link = static_cast<std::uint32_t>(Tallies.size());
    Tallies.push_back({key, move, 0, 0, kNone});
  }
  Tally& tally = Tallies[made];
  ++tally.Times;
  tally.Points += static_cast<std::uint32_t>(points);
  if (tally.Times >= kHalvingTimes) {
    Halve(first == kNone ? made : first);
  }
}

void BookMaker::Halve(std::uint32_t first) {
  for (std::uint32_t k = first; k != kNone; k = Tallies[k].Next) {
    Tallies[k].Times = (Tallies[k].Times + 1) / 2;
    Tallies[k].Points = (Tallies[k].Points + 1) / 2;
  }
}

std::vector<model::BookEntry> BookMaker::Entries() const {
  std::vector<model::BookEntry> entries;
  for (const Tally& tally : Tallies) {
    if (tally.Points > 0 && tally.Times >= static_cast<std::uint32_t>(Options.MinGames)) {
      entries.push_back({tally.Key, tally.Move, static_cast<std::uint16_t>(tally.Points), 0});
    }
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const model::BookEntry& a, const model::BookEntry& b) {
                     return a.Key != b.Key ? a.Key < b.Key : a.Weight > b.Weight;
                   });
  return entries;
}

BookMade MakeBookFile(const std::string& pgnPath, const std::string& bookPath,
                      const BookMaking& making, const ScanProgress& progress) {
  BookMade made;
  std::ifstream pgn(pgnPath, std::ios::binary);
  const std::optional<FileStamp> stamp = FileStamp::Of(pgnPath);
  if (!pgn || !stamp) {
    made.Problem = "The games of \"" + pgnPath + "\" cannot be read: " + std::strerror(errno) + ".";
    return made;
  }
  const std::uint64_t total = stamp->Size;
  BookMaker maker(making);
  made.Cancelled = !maker.AddGames(pgn, total, progress);
  made.Games = maker.Games();
  if (made.Cancelled) {
    return made;
  }
  const std::vector<model::BookEntry> entries = maker.Entries();
  made.Entries = entries.size();
  made.Problem = WriteBook(bookPath, entries);
  return made;
}

}  // namespace tarnel
