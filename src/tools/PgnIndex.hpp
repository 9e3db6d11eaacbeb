#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/notation/PgnReader.hpp"
#include "tools/database/NameTable.hpp"

namespace tarnel {

// The tags a game list shows, in the order of its columns.
enum class IndexedTag {
  White,
  WhiteElo,
  Black,
  BlackElo,
  Result,
  Date,
  Event,
  Site,
  Round,
  ECO,
  Opening
};
inline constexpr std::size_t kIndexedTagCount = 11;

// The tag's name in a PGN file: "White", "WhiteElo", ...
const char* IndexedTagName(IndexedTag tag);

// One game of a PGN file as a scan of its text finds it, without replaying a move: numbers
// and the numbers of its texts in the index's table of names.
struct IndexedGame {
  // Byte offset of the game's first token: its first tag, or a comment before its tags, or
  // its first move; the notation's reader started there reads this game first.
  std::uint64_t Offset = 0;
  // Bytes up to the next game's offset (or the file's end), at most 4 GiB - 1.
  std::uint32_t Length = 0;
  // Bytes of the game's own tokens, up to the end of its result (or its last token): what
  // follows them (line ends, "%" lines) belongs to no game.
  std::uint32_t TextLength = 0;
  std::uint32_t Line = 1;                       // the line the game starts on, from 1
  std::uint32_t PlyCount = 0;                   // the main line's moves as counted by the scan
  std::array<NameId, kIndexedTagCount> Tags{};  // the empty text where the game has no such tag
  NameId FirstMoves = 0;    // the first few moves' text, for a game without players
  NameId Error = 0;         // why the scan could not read it; empty when it could
  bool AtLineStart = true;  // only blanks stand before the game's first token on its line

  // Where a reader of the game alone starts.
  model::notation::PgnGameStart Start() const { return {Offset, Line, AtLineStart}; }
};

// What the scan reports while it runs: bytes read and the file's size. Returning false
// cancels the scan.
using ScanProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// The games of one PGN file, found by a scan of its tags and the offset of each game.
struct PgnIndex {
  std::string Path;
  std::uint64_t FileSize = 0;
  std::int64_t ModifiedTime = 0;  // nanoseconds since the epoch, as the file system tells
  std::uint64_t Inode = 0;        // a file replaced by a rename has a new one
  std::uint64_t Fingerprint = 0;  // of the bytes indexed, where an index kept on disk says
  std::vector<IndexedGame> Games;
  NameTable Names;
  std::string Error;  // the sentence naming the file when it cannot be read; empty otherwise
  bool Cancelled = false;

  // True when the file on disk is no longer the one indexed (its size, time or inode
  // changed, or it is gone).
  bool IsStale() const;

  const std::string& Tag(std::size_t game, IndexedTag tag) const {
    return Names.Text(Games[game].Tags[static_cast<std::size_t>(tag)]);
  }
  void SetTag(std::size_t game, IndexedTag tag, std::string_view value) {
    Games[game].Tags[static_cast<std::size_t>(tag)] = Names.Intern(value);
  }
  const std::string& FirstMoves(std::size_t game) const {
    return Names.Text(Games[game].FirstMoves);
  }
  const std::string& ErrorOf(std::size_t game) const { return Names.Text(Games[game].Error); }
  void SetError(std::size_t game, std::string_view error) {
    Games[game].Error = Names.Intern(error);
  }
};

// Told once of the games of the file's first mebibyte, while the scan goes on.
using FirstGames = std::function<void(const PgnIndex& first)>;

// Scans the file; safe to run off the GUI thread. progress is called before each block of
// the file is read (a mebibyte); when it cancels, the games found until then are kept. A
// tag value that is not valid UTF-8 is read as Latin-1. Error is "The file "..." cannot be
// read: ..." when the file cannot be opened or read; a file without games has none and no
// Error.
PgnIndex ScanPgnFile(const std::string& path, const ScanProgress& progress = {},
                     const FirstGames& first = {});
// The index of a file that has grown since, with the games added: its last game is read
// again, from its start, with what follows.
PgnIndex ScanAppended(PgnIndex index, const ScanProgress& progress = {},
                      const FirstGames& first = {});

}  // namespace tarnel
