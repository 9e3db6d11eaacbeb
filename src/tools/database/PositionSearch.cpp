#include "tools/database/PositionSearch.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <map>
#include <thread>

#include "model/Game.hpp"
#include "model/notation/PgnReader.hpp"
#include "model/notation/San.hpp"
#include "tools/database/MainLineVisitor.hpp"

namespace tarnel {

namespace {

using model::Game;

constexpr std::size_t kMostThreads = 4;
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

using Squares = std::array<char, 64>;

// The 64 squares of a FEN placement, rank 8 first, '.' for an empty one.
Squares Placement(const std::string& fen) {
  Squares squares;
  squares.fill('.');
  std::size_t square = 0;
  for (char c : fen) {
    if (c == ' ' || square >= squares.size()) {
      break;
    }
    if (c >= '1' && c <= '8') {
      square += static_cast<std::size_t>(c - '0');
    } else if (c != '/') {
      squares[square++] = c;
    }
  }
  return squares;
}

// The position sought, with what a game must still have to reach it: as many pieces (none
// comes back once taken) and the pawns it has on their first squares (a pawn never goes
// back).
struct Target {
  explicit Target(const std::string& fen) {
    Game game(fen);
    Key = model::PositionKey(game.Current());
    const Squares squares = Placement(fen);
    Pieces = static_cast<std::size_t>(
        std::count_if(squares.begin(), squares.end(), [](char c) { return c != '.'; }));
    for (std::size_t square = 8; square < 16; ++square) {
      if (squares[square] == 'p') {
        HomePawns.push_back(square);
      }
      if (squares[square + 40] == 'P') {
        HomePawns.push_back(square + 40);
      }
    }
  }

  bool StillReachable(const std::string& fen) const {
    const Squares squares = Placement(fen);
    const auto pieces =
        std::count_if(squares.begin(), squares.end(), [](char c) { return c != '.'; });
    if (static_cast<std::size_t>(pieces) < Pieces) {
      return false;
    }
    return std::all_of(HomePawns.begin(), HomePawns.end(), [&squares](std::size_t square) {
      return squares[square] == (square < 32 ? 'p' : 'P');
    });
  }

  std::string Key;
  std::size_t Pieces = 0;
  std::vector<std::size_t> HomePawns;
};

// Replays the main line of one game until it reaches the target, then notes the move
// played next; variations and comments are passed over.
class PositionFinder : public MainLineVisitor {
 public:
  explicit PositionFinder(const Target& target) : Sought(target) {}

  bool FoundIt() const { return Found; }
  const std::string& Next() const { return NextMove; }
  const std::string& ResultText() const { return ResultTag; }

 private:
  void BeginMainLine() override {
    Found = false;
    NextMove.clear();
    ResultTag.clear();
  }

  void OtherTag(const std::string& name, const std::string& value) override {
    if (name == "Result") {
      ResultTag = value;
    }
  }

  void FirstPosition(Game& game) override { Reached(game); }

  std::string MainLineMove(Game& game, const model::ChessMove& move) override {
    if (Found) {
      NextMove = model::notation::ToSan(game.GetPosition(), move);
      return kEnough;
    }
    game.Play(move);
    return Reached(game) || Sought.StillReachable(game.GetFen()) ? "" : kEnough;
  }

  bool Reached(const Game& game) {
    Found = Found || model::PositionKey(game.Current()) == Sought.Key;
    return Found;
  }

  const Target& Sought;
  bool Found = false;
  std::string NextMove;
  std::string ResultTag;
};

struct Hit {
  PositionMatch Match;
  std::string Result;
};

// The games first, first + step, ... of the index that reach the target.
std::vector<Hit> SearchShare(const PgnIndex& index, const Target& target, std::size_t first,
                             std::size_t step, std::atomic<std::size_t>& done,
                             const std::atomic<bool>& cancel) {
  std::vector<Hit> found;
  std::ifstream in(index.Path, std::ios::binary);
  PositionFinder finder(target);
  for (std::size_t game = first; game < index.Games.size() && !cancel; game += step) {
    ++done;
    if (!index.Games[game].Error.empty()) {
      continue;
    }
    in.clear();
    in.seekg(static_cast<std::streamoff>(index.Games[game].Offset));
    model::notation::PgnReader reader(in);
    if (reader.ReadGame(finder) && finder.FoundIt()) {
      found.push_back({{game, finder.Next()}, finder.ResultText()});
    }
  }
  return found;
}

std::vector<NextMoveCount> CountMoves(const std::vector<Hit>& found) {
  std::map<std::string, NextMoveCount> byMove;
  for (const Hit& game : found) {
    NextMoveCount& count = byMove[game.Match.NextMove];
    count.Move = game.Match.NextMove;
    ++count.Games;
    count.WhiteWins += game.Result == "1-0" ? 1 : 0;
    count.Draws += game.Result == "1/2-1/2" ? 1 : 0;
    count.BlackWins += game.Result == "0-1" ? 1 : 0;
  }
  std::vector<NextMoveCount> moves;
  for (auto& [move, count] : byMove) {
    moves.push_back(count);
  }
  std::stable_sort(moves.begin(), moves.end(), [](const NextMoveCount& a, const NextMoveCount& b) {
    return a.Games > b.Games;
  });
  return moves;
}

}  // namespace

double NextMoveCount::WhiteScore() const {
  const std::size_t decided = WhiteWins + Draws + BlackWins;
  return decided == 0 ? 0.0 : 100.0 * (WhiteWins + 0.5 * Draws) / decided;
}

PositionSearchResult FindPosition(const PgnIndex& index, const std::string& fen,
                                  const ScanProgress& progress) {
  const Target target(fen);
  const std::size_t threads =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
  std::atomic<std::size_t> done{0};
  std::atomic<bool> cancel{false};
  std::vector<std::future<std::vector<Hit>>> shares;
  for (std::size_t first = 0; first < threads; ++first) {
    shares.push_back(std::async(std::launch::async, SearchShare, std::cref(index),
                                std::cref(target), first, threads, std::ref(done),
                                std::cref(cancel)));
  }
  PositionSearchResult result;
  for (auto& share : shares) {
    while (share.wait_for(kProgressInterval) != std::future_status::ready) {
      if (progress && !cancel && !progress(done, index.Games.size())) {
        cancel = true;
      }
    }
  }
  std::vector<Hit> found;
  for (auto& share : shares) {
    const std::vector<Hit> part = share.get();
    found.insert(found.end(), part.begin(), part.end());
  }
  std::sort(found.begin(), found.end(),
            [](const Hit& a, const Hit& b) { return a.Match.Game < b.Match.Game; });
  for (const Hit& game : found) {
    result.Games.push_back(game.Match);
  }
  result.Moves = CountMoves(found);
  result.Cancelled = cancel;
  return result;
}

}  // namespace tarnel
