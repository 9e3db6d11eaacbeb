/*
 * Finds opening names for games that lack them by playing their main lines against the book.
 * GamesWithoutOpening picks the games, NameOpenings splits them into batches and each batch among
 * threads running NameShare, and an OpeningFinder follows each game's moves. The threads only read
 * shared data and return their own lists; the results reach the caller through report, and
 * FillOpeningTags can then write them into an index.
 */
#include "tools/database/GameOpenings.hpp"

#include <algorithm>
#include <fstream>
#include <future>
#include <thread>
#include <utility>

#include "model/Game.hpp"
#include "model/notation/PgnReader.hpp"
#include "tools/database/MainLineVisitor.hpp"

namespace tarnel {

namespace {

using model::Game;
using model::openings::EcoTable;
using model::openings::Opening;

constexpr std::size_t kGamesPerReport = 500;
constexpr std::size_t kMostThreads = 4;

// Plays the main line of a game while a named position may still come, keeping the last
// one reached.
class OpeningFinder : public MainLineVisitor {
 public:
  explicit OpeningFinder(const EcoTable& book) : Book(book) {}

  const Opening* Found() const { return Named; }

 private:
  // One finder serves a whole share of games, so the last game's result must be cleared before the
  // next.
  void BeginMainLine() override {
    Plies = 0;
    Named = nullptr;
  }

  PgnAnswer MainLineMove(Game& game, const model::ChessMove& move) override {
    if (!game.Play(move)) {
      return kEnough;
    }
    if (const Opening* opening = Book.At(game.Current().Key)) {
      // A later named position replaces an earlier one, so the deepest one reached stays.
      Named = opening;
    }
    // If the book's deepest line has 30 plies, the 30th move still gets its lookup and then ends
    // the reading.
    return ++Plies < Book.DeepestLine() ? "" : kEnough;
  }

  const EcoTable& Book;
  std::size_t Plies = 0;
  // Points into the book, which must outlive the results as well as the finder.
  const Opening* Named = nullptr;
};

// The games first, first + step, ... before end that reach a named position.
std::vector<NamedGame> NameShare(const std::string& path, const std::vector<UnnamedGame>& games,
                                 const EcoTable& book, std::size_t first, std::size_t end,
                                 std::size_t step) {
  std::vector<NamedGame> named;
  // Each share opens the file for itself, since a stream has one read position and the shares run
  // at the same time.
  std::ifstream in(path, std::ios::binary);
  OpeningFinder finder(book);
  for (std::size_t k = first; k < end; k += step) {
    // The game before may have run into the file's end; with the fail state still set, seekg would
    // not move.
    in.clear();
    in.seekg(static_cast<std::streamoff>(games[k].Start.Offset));
    model::notation::PgnReader reader(in, games[k].Start);
    if (reader.ReadGame(finder) && finder.Found() != nullptr) {
      named.push_back({games[k].Game, finder.Found()});
    }
  }
  return named;
}

}  // namespace

std::vector<UnnamedGame> GamesWithoutOpening(const PgnIndex& index) {
  std::vector<UnnamedGame> games;
  for (std::size_t game = 0; game < index.Games.size(); ++game) {
    const IndexedGame& indexed = index.Games[game];
    if (indexed.Error == 0 && (index.Tag(game, IndexedTag::ECO).empty() ||
                               index.Tag(game, IndexedTag::Opening).empty())) {
      games.push_back({game, indexed.Start()});
    }
  }
  return games;
}

void FillOpeningTags(PgnIndex& index, std::size_t game, const Opening& opening) {
  // Each tag is tested by itself, so one the game already has is kept even when the other is
  // filled in.
  if (index.Tag(game, IndexedTag::ECO).empty()) {
    index.SetTag(game, IndexedTag::ECO, opening.Eco);
  }
  if (index.Tag(game, IndexedTag::Opening).empty()) {
    index.SetTag(game, IndexedTag::Opening, opening.Name);
  }
}

void NameOpenings(const std::string& path, const std::vector<UnnamedGame>& games,
                  const EcoTable& book, const NamedGames& report) {
  // hardware_concurrency may answer 0 when it does not know; the clamp then gives one thread.
  const std::size_t threads =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
  // The test for 0 lets an empty list through once, so that report is still called, with 0 of 0
  // done.
  for (std::size_t begin = 0; begin < games.size() || begin == 0; begin += kGamesPerReport) {
    const std::size_t end = std::min(games.size(), begin + kGamesPerReport);
    std::vector<std::future<std::vector<NamedGame>>> shares;
    // With four threads the batch from 500 is dealt out as 500, 504, ... and 501, 505, ... and so
    // on. A batch of two games starts only two shares.
    for (std::size_t first = begin; first < std::min(end, begin + threads); ++first) {
      // async copies its arguments, so cref passes the large ones by reference; they stay valid
      // because the shares are waited for before this function returns.
      shares.push_back(std::async(std::launch::async, NameShare, std::cref(path), std::cref(games),
                                  std::cref(book), first, end, threads));
    }
    std::vector<NamedGame> named;
    for (auto& share : shares) {
      const std::vector<NamedGame> part = share.get();
      named.insert(named.end(), part.begin(), part.end());
    }
    // Joined share by share, the games come as 0, 4, 8, ..., 1, 5, ...; sorting by number restores
    // the file's order.
    std::sort(named.begin(), named.end(),
              [](const NamedGame& a, const NamedGame& b) { return a.Game < b.Game; });
    // report runs before the end is tested, so the last batch is told too; false stops before
    // another batch starts.
    if (!report(std::move(named), end, games.size()) || end == games.size()) {
      return;
    }
  }
}

}  // namespace tarnel
