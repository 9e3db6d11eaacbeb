#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "model/position/Position.hpp"
#include "tools/PgnIndex.hpp"
#include "tools/database/IndexBytes.hpp"

namespace tarnel {

// How a game ended, as its result tag (or the result at its end) says.
enum class Outcome : std::uint8_t { Unknown, WhiteWins, Draw, BlackWins };

// What tells, without replaying a game, positions that its main line never reaches: the
// pawns that left their first squares, in the order they left (a pawn never goes back, so
// a position with some of them home again is out of reach), and the material at its end
// (a piece taken never comes back, unless a pawn is promoted).
struct LineSignature {
  std::uint64_t Departures = 0;  // 4 bits a pawn, the first to leave lowest: a-h White, then Black
  std::uint8_t Departed = 0;     // how many pawns left, up to 16
  bool Readable = true;          // a game whose start cannot be read reaches no position
  bool FromStart = true;         // the game starts from the initial position
  bool Promotes = false;
  std::uint64_t FinalMaterial = 0;  // 4 bits for each side's pawns ... queens, White first
};

// The main line of every game of an index, its moves packed in two bytes each, for
// searching positions in milliseconds: what a search needs and nothing more.
class MainLines {
 public:
  // Reads the main line of each game that can be read, on a few threads; done counts the
  // games read. A game whose main line fails is kept up to the move that fails.
  static MainLines Read(const PgnIndex& index, std::atomic<std::uint64_t>& done,
                        const std::atomic<bool>& cancel);

  std::size_t Count() const { return Lines.size(); }
  const LineSignature& Signature(std::size_t game) const { return Lines[game].Signature; }
  Outcome OutcomeOf(std::size_t game) const { return Lines[game].Result; }
  // The position the game starts from.
  const model::Position& Start(std::size_t game) const;
  std::size_t Plies(std::size_t game) const { return Lines[game].Plies; }
  model::PositionMove Move(std::size_t game, std::size_t ply) const {
    return Unpack(Moves[Lines[game].First + ply]);
  }
  // Asks the processor for the game's first moves ahead of their use: the moves of a million
  // games are too many for its caches, and a search wants them one game after another.
  void Prefetch(std::size_t game) const { __builtin_prefetch(&Moves[Lines[game].First]); }
  bool Cancelled() const { return Stopped; }

  // The lines as the cache keeps them, and read back: nothing when the bytes are not lines
  // that this program wrote. read is told now and then how many bytes are read.
  void WriteTo(ByteWriter& out) const;
  static std::optional<MainLines> ReadFrom(ByteReader& in,
                                           const std::function<void(std::size_t)>& read = {});

  static std::uint16_t Pack(const model::PositionMove& move);
  static model::PositionMove Unpack(std::uint16_t packed);
  // 4 bits for each side's pawns, knights, bishops, rooks and queens.
  static std::uint64_t MaterialOf(const model::Position& position);

 private:
  struct Line {
    std::uint64_t First = 0;  // of its moves in Moves
    std::uint32_t Plies = 0;
    std::int32_t StartNumber = -1;  // in Starts; -1 for the initial position
    LineSignature Signature;
    Outcome Result = Outcome::Unknown;
  };
  class Reader;

  void Append(MainLines part);

  std::vector<Line> Lines;
  std::vector<std::uint16_t> Moves;
  std::vector<model::Position> Starts;
  bool Stopped = false;
};

// The bit of each pawn of a side on its first square, as the signatures number them: a-h
// White from 0, a-h Black from 8.
std::uint16_t HomePawnsOf(const model::Position& position);

}  // namespace tarnel
