#include "tools/database/PositionSearch.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "model/Game.hpp"
#include "model/notation/San.hpp"

namespace tarnel {

namespace {

using model::Position;

constexpr auto kProgressInterval = std::chrono::milliseconds(50);
constexpr std::size_t kSearchThreads = 4;

// The key of a position for telling it from others: an en passant square counts only where
// a pawn may take there.
std::uint64_t KeyThatCounts(const Position& position) {
  const int square = position.EnPassantSquare();
  if (square < 0) {
    return position.Key();
  }
  model::PositionMoves takes;
  model::LegalMovesOnto(position, square, model::PAWN, takes);
  const bool counts = std::any_of(takes.begin(), takes.end(), [square](const auto& move) {
    return model::FileOf(move.From) != model::FileOf(square);
  });
  return counts ? position.Key() : position.KeyWithoutEnPassant();
}

// One side's part of a material signature (shift 20 for White, 0 for Black): its pawns, its
// pawns and pieces together (the king aside), and whether it has of each kind at most as
// many as another.
int PawnsOf(std::uint64_t material, int shift) {
  return static_cast<int>(material >> (shift + 16) & 15);
}
int PiecesOf(std::uint64_t material, int shift) {
  int pieces = 0;
  for (int kind = 0; kind < 20; kind += 4) {
    pieces += static_cast<int>(material >> (shift + kind) & 15);
  }
  return pieces;
}
bool AtMost(std::uint64_t material, std::uint64_t than, int shift) {
  for (int kind = 0; kind < 20; kind += 4) {
    if ((material >> (shift + kind) & 15) > (than >> (shift + kind) & 15)) {
      return false;
    }
  }
  return true;
}

// The position sought, with what a game must still have to reach it: the pawns it has on
// their first squares and as many pieces of each kind.
struct Target {
  explicit Target(const Position& sought)
      : Key(KeyThatCounts(sought)),
        Occupied(sought.Occupied()),
        WhitePieces(model::CountBits(sought.PiecesOf(model::WHITE))),
        BlackPieces(model::CountBits(sought.PiecesOf(model::BLACK))),
        Home(HomePawnsOf(sought)),
        Moved(static_cast<std::uint16_t>(~Home)),
        MovedCount(16 - model::CountBits(Home)),
        Material(MainLines::MaterialOf(sought)) {}

  // What the game's signature tells without replaying it.
  bool MayReach(const LineSignature& line) const {
    if (!line.Readable) {
      return false;
    }
    if (line.FromStart) {
      if (line.Departed < MovedCount) {
        return false;
      }
      std::uint16_t first = 0;
      for (int k = 0; k < MovedCount; ++k) {
        first |= static_cast<std::uint16_t>(1u << (line.Departures >> (4 * k) & 15));
      }
      if (first != Moved) {
        return false;
      }
    }
    // A piece taken never comes back, and a pawn never: a game that ends with more of them
    // than the position has passed it or never came. A promotion turns a pawn into another
    // piece, so then only the pawns and the pieces of each side together are compared.
    for (int side = 0; side < 2; ++side) {
      const int shift = 20 * side;
      if (line.Promotes ? PawnsOf(line.FinalMaterial, shift) > PawnsOf(Material, shift) ||
                              PiecesOf(line.FinalMaterial, shift) > PiecesOf(Material, shift)
                        : !AtMost(line.FinalMaterial, Material, shift)) {
        return false;
      }
    }
    return true;
  }

  bool Is(const Position& position) const {
    return position.Occupied() == Occupied && KeyThatCounts(position) == Key;
  }
  // Whether the position can still lead to the target: no pawn it needs at home has left,
  // no piece it needs is gone.
  bool StillReachable(const Position& position) const {
    return (HomePawnsOf(position) & Home) == Home &&
           model::CountBits(position.PiecesOf(model::WHITE)) >= WhitePieces &&
           model::CountBits(position.PiecesOf(model::BLACK)) >= BlackPieces;
  }

  std::uint64_t Key;
  model::Bitboard Occupied;
  int WhitePieces;
  int BlackPieces;
  std::uint16_t Home;
  std::uint16_t Moved;
  int MovedCount;
  std::uint64_t Material;
};

// The ply of the main line at which the game is in the target's position, if it comes.
std::optional<std::size_t> PlyReaching(const MainLines& lines, std::size_t game,
                                       const Target& target) {
  const Position& start = lines.Start(game);
  const std::size_t plies = lines.Plies(game);
  if (target.Is(start)) {
    return 0;  // before a move is played, without a copy of the position
  }
  if (plies == 0 || !target.StillReachable(start)) {
    return std::nullopt;
  }
  Position position = start;
  position.Play(lines.Move(game, 0));
  for (std::size_t ply = 1;; ++ply) {
    if (target.Is(position)) {
      return ply;
    }
    if (ply == plies || !target.StillReachable(position)) {
      return std::nullopt;
    }
    position.Play(lines.Move(game, ply));
  }
}

// A slot for each packed move, and slot 0 for the games that end in the position.
constexpr std::size_t kMoveSlots = (std::size_t{1} << 16) + 1;

// How many games the signature lets through are fetched ahead of their replay.
constexpr std::size_t kFetchedAhead = 32;

// The games from begin to end whose main line reaches the target, each with the slot of the
// move it plays there. The games that the signatures let through are replayed in batches, the
// moves of a batch asked for while the next games' signatures are read.
std::vector<PositionHit> SearchShare(const MainLines& lines, const Target& target,
                                     std::size_t begin, std::size_t end) {
  std::vector<PositionHit> hits;
  std::array<std::size_t, kFetchedAhead> batch{};
  std::size_t batched = 0;
  const auto replay = [&] {
    for (std::size_t k = 0; k < batched; ++k) {
      const std::size_t game = batch[k];
      if (const std::optional<std::size_t> ply = PlyReaching(lines, game, target)) {
        const bool more = *ply < lines.Plies(game);
        hits.push_back({static_cast<std::uint32_t>(game),
                        more ? MainLines::Pack(lines.Move(game, *ply)) + 1u : 0u});
      }
    }
    batched = 0;
  };
  for (std::size_t game = begin; game < end; ++game) {
    if (target.MayReach(lines.Signature(game))) {
      lines.Prefetch(game);
      batch[batched++] = game;
      if (batched == kFetchedAhead) {
        replay();
      }
    }
  }
  replay();
  return hits;
}

// The move in SAN, played where the target stands.
std::string SanOf(model::Game& game, std::uint16_t packed) {
  const model::PositionMove move = MainLines::Unpack(packed);
  const int to = move.Castling ? Position::CastlingKingTarget(move) : move.To;
  const char promotion =
      move.Promotion == model::NO_KIND ? 0 : model::LetterOf(move.Promotion, model::BLACK);
  return model::notation::ToSan(game.GetPosition(),
                                {model::CoordOf(move.From), model::CoordOf(to), promotion});
}

// The moves played from the target, each with its SAN, how often and how those games ended,
// in the order of their slots; each hit's slot becomes the move's place among them.
std::vector<NextMoveCount> CountMoves(const MainLines& lines, std::vector<PositionHit>& hits,
                                      const std::string& fen) {
  struct Tally {
    std::uint32_t Games = 0;
    std::uint32_t WhiteWins = 0;
    std::uint32_t Draws = 0;
    std::uint32_t BlackWins = 0;
  };
  std::vector<Tally> tallies(kMoveSlots);
  for (const PositionHit& hit : hits) {
    Tally& tally = tallies[hit.Move];
    ++tally.Games;
    const Outcome outcome = lines.OutcomeOf(hit.Game);
    tally.WhiteWins += outcome == Outcome::WhiteWins ? 1 : 0;
    tally.Draws += outcome == Outcome::Draw ? 1 : 0;
    tally.BlackWins += outcome == Outcome::BlackWins ? 1 : 0;
  }
  model::Game game(fen);
  std::vector<NextMoveCount> moves;
  std::vector<std::uint32_t> places(kMoveSlots, 0);
  for (std::size_t slot = 0; slot < kMoveSlots; ++slot) {
    const Tally& tally = tallies[slot];
    if (tally.Games != 0) {
      places[slot] = static_cast<std::uint32_t>(moves.size());
      const std::string san = slot == 0 ? "" : SanOf(game, static_cast<std::uint16_t>(slot - 1));
      moves.push_back({san, tally.Games, tally.WhiteWins, tally.Draws, tally.BlackWins});
    }
  }
  for (PositionHit& hit : hits) {
    hit.Move = places[hit.Move];
  }
  return moves;
}

std::vector<NextMoveCount> MostPlayedFirst(std::vector<NextMoveCount> moves) {
  std::stable_sort(moves.begin(), moves.end(), [](const NextMoveCount& a, const NextMoveCount& b) {
    return a.Games > b.Games;
  });
  return moves;
}

}  // namespace

double NextMoveCount::WhiteScore() const {
  const std::size_t decided = WhiteWins + Draws + BlackWins;
  // With 5 wins, 2 draws and 3 losses this is 100 * (5 + 1) / 10 = 60.
  return decided == 0 ? 0.0 : 100.0 * (WhiteWins + 0.5 * Draws) / decided;
}

PositionHits FindPositionHits(const MainLines& lines, const std::string& fen) {
  const model::Fen text(fen);
  const Target target{text.GetPosition()};
  const std::size_t threads =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kSearchThreads);
  std::vector<std::future<std::vector<PositionHit>>> shares;
  const std::size_t games = lines.Count();
  for (std::size_t k = 0; k < threads; ++k) {
    shares.push_back(std::async(std::launch::async, SearchShare, std::cref(lines),
                                std::cref(target), games * k / threads, games * (k + 1) / threads));
  }
  PositionHits found;
  for (auto& share : shares) {
    const std::vector<PositionHit> part = share.get();
    found.Games.insert(found.Games.end(), part.begin(), part.end());
  }
  found.Moves = CountMoves(lines, found.Games, fen);
  return found;
}

PositionSearchResult FindPosition(const MainLines& lines, const std::string& fen) {
  const PositionHits found = FindPositionHits(lines, fen);
  PositionSearchResult result;
  result.Games.reserve(found.Games.size());
  for (const PositionHit& hit : found.Games) {
    result.Games.push_back({hit.Game, found.Moves[hit.Move].Move});
  }
  result.Moves = MostPlayedFirst(found.Moves);
  return result;
}

PositionSearchResult FindPosition(const PgnIndex& index, const std::string& fen,
                                  const ScanProgress& progress) {
  std::atomic<std::uint64_t> done{0};
  std::atomic<bool> cancel{false};
  auto reading =
      std::async(std::launch::async, [&] { return MainLines::Read(index, done, cancel); });
  while (reading.wait_for(kProgressInterval) != std::future_status::ready) {
    if (progress && !cancel && !progress(done, index.Games.size())) {
      cancel = true;
    }
  }
  const MainLines lines = reading.get();
  PositionSearchResult result = FindPosition(lines, fen);
  result.Cancelled = lines.Cancelled();
  return result;
}

}  // namespace tarnel
