#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "model/notation/PgnGame.hpp"
#include "tools/FileStamp.hpp"
#include "tools/PgnIndex.hpp"

namespace tarnel {

// Where a game read from a file (or added to one) sits in it, to write it back in its place:
// the bytes of its tokens and the state of the file when they were read.
struct GamePlace {
  std::string Path;
  std::uint64_t Offset = 0;
  std::uint64_t Length = 0;
  FileStamp Opened;
};

// The place of a game of the index; nothing when the index holds no such game.
std::optional<GamePlace> PlaceOf(const PgnIndex& index, std::size_t number);

// True when the file is no longer as it was when the game was read: written since, replaced
// or gone. Its games may then have moved, so the place cannot be written to.
bool ChangedSinceOpened(const GamePlace& place);

// Writes the game in place of the one at place: every byte of the file before and after it
// (the line ends after it too) is copied as it is, streamed, never holding the file's games; the
// file is replaced in one step. Refused, with a sentence naming the file, when the file changed
// since it was read (ask the user, then Save As or AddPgnGame) or cannot be read or written. On
// success the place is the game's new bytes, so that the next Save goes there again.
std::optional<std::string> ReplacePgnGame(GamePlace& place, const model::notation::PgnGame& game);

// Adds the game at the end of the file (created when it does not exist), every game before it
// kept; the place it now has, or the sentence naming the file.
struct AddedGame {
  std::optional<GamePlace> Place;
  std::string Error;
};
AddedGame AddPgnGame(const std::string& path, const model::notation::PgnGame& game);

}  // namespace tarnel
