#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/notation/PgnReader.hpp"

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

// One game of a PGN file as a scan of its text finds it, without replaying a move.
struct IndexedGame {
  // Byte offset of the game's first token: its first tag, or a comment before its tags, or
  // its first move; the notation's reader started there reads this game first.
  std::uint64_t Offset = 0;
  std::uint64_t Length = 0;  // bytes up to the next game's offset (or the file's end)
  // Bytes of the game's own tokens, up to the end of its result (or its last token): what
  // follows them (line ends, "%" lines) belongs to no game.
  std::uint64_t TextLength = 0;
  std::uint32_t Line = 1;   // the line the game starts on, from 1
  bool AtLineStart = true;  // only blanks stand before the game's first token on its line
  std::array<std::string, kIndexedTagCount> Tags;  // empty where the game has no such tag
  std::string FirstMoves;      // the first few moves' text, for a game without players
  std::uint32_t PlyCount = 0;  // the main line's moves as counted by the scan
  std::string Error;           // why the scan could not read it; empty when it could

  const std::string& Tag(IndexedTag tag) const { return Tags[static_cast<std::size_t>(tag)]; }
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
  std::vector<IndexedGame> Games;
  std::string Error;  // the sentence naming the file when it cannot be read; empty otherwise
  bool Cancelled = false;

  // True when the file on disk is no longer the one indexed (its size, time or inode
  // changed, or it is gone).
  bool IsStale() const;
};

// Scans the file; safe to run off the GUI thread. progress is called before each block of
// the file is read (a mebibyte); when it cancels, the games found until then are kept. A
// tag value that is not valid UTF-8 is read as Latin-1. Error is "The file "..." cannot be
// read: ..." when the file cannot be opened or read; a file without games has none and no
// Error.
PgnIndex ScanPgnFile(const std::string& path, const ScanProgress& progress = {});

}  // namespace tarnel
