/*
 * Reads games out of PGN files by way of an index that tells where each one begins, so that a game
 * is parsed without those before it. A summary takes its tags straight from the index, while
 * ReadIndexedGame opens the file again at the game's offset, once it has made sure that the index
 * still fits the file. PgnFileProblem tries games in the same way until one can be read. Failures
 * come back as sentences within the results, for the caller to show.
 */
#include "tools/PgnFiles.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "base/AtomicFile.hpp"
#include "base/Translation.hpp"
#include "model/notation/PgnGame.hpp"
#include "model/notation/PgnReader.hpp"

namespace tarnel {

namespace {

using model::notation::GameReading;
using model::notation::PgnGame;
using model::notation::Sentence;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string HoldsNoGame(const std::string& path) {
  return Filled(Translated("The file %1% holds no PGN game."), {Quoted(path)});
}

// The reader started at a game's offset counts games and lines from there: its "game 1,
// line 3" is the file's "game 12, line 410".
std::string InFileTerms(const std::string& error, std::size_t number, std::uint32_t firstLine) {
  const std::string prefix = "game 1, line ";
  if (error.rfind(prefix, 0) != 0) {
    return error;
  }
  std::size_t end = prefix.size();
  std::uint64_t line = 0;
  while (end < error.size() && error[end] >= '0' && error[end] <= '9') {
    line = line * 10 + static_cast<std::uint64_t>(error[end++] - '0');
  }
  return "game " + std::to_string(number + 1) + ", line " + std::to_string(line + firstLine - 1) +
         error.substr(end);
}

// The game at the indexed game's offset, or nothing and the reason, a sentence.
std::unique_ptr<PgnGame> ReadGameAt(const std::string& path, const IndexedGame& indexed,
                                    std::size_t number, std::string* reason) {
  std::unique_ptr<PgnGame> read;
  std::ifstream in(path, std::ios::binary);
  // A stream that failed to open stays failed through the seek, so the one test below covers both.
  in.seekg(static_cast<std::streamoff>(indexed.Offset));
  if (!in) {
    *reason = Sentence(std::strerror(errno));
    return read;
  }
  model::notation::PgnGameBuilder builder([&](PgnGame& game, const std::string& error) {
    if (error.empty()) {
      read = std::make_unique<PgnGame>(std::move(game));
    } else {
      *reason = Sentence(InFileTerms(error, number, indexed.Line));
    }
  });
  model::notation::PgnReader reader(in, indexed.Start());
  reader.ReadGame(builder);
  // The reader may come to its end without a game or an error. This sentence makes sure that the
  // caller gets one or the other, provided it passed in an empty reason.
  if (!read && reason->empty()) {
    *reason = "It holds no game there.";
  }
  return read;
}

}  // namespace

PgnFileSummary SummarizePgnFile(const std::string& path) {
  PgnFileSummary summary;
  const PgnIndex index = ScanPgnFile(path);
  if (!index.Error.empty()) {
    summary.Error = index.Error;
    return summary;
  }
  for (std::size_t game = 0; game < index.Games.size(); ++game) {
    // A game with an error keeps its row, so that a row's place is also the number by which
    // ReadPgnFileGame finds the game.
    summary.Games.push_back({index.Tag(game, IndexedTag::White), index.Tag(game, IndexedTag::Black),
                             index.Tag(game, IndexedTag::Result), index.Tag(game, IndexedTag::Date),
                             index.ErrorOf(game)});
  }
  if (summary.Games.empty()) {
    summary.Error = HoldsNoGame(path);
  }
  return summary;
}

GameReading ReadIndexedGame(const PgnIndex& index, std::size_t number) {
  GameReading reading;
  // Numbers count from 0 here and from 1 in the sentence: asking for number 5 of five games tells
  // of game 6.
  if (number >= index.Games.size()) {
    reading.Error = Filled(Translated("The file %1% holds no game %2%."),
                           {Quoted(index.Path), std::to_string(number + 1)});
  } else if (index.IsStale()) {
    // The offsets belong to the file as it was scanned; in a changed one they could point into the
    // middle of another game.
    reading.Error = Filled(Translated("The file %1% has changed since it was opened; open it again "
                                      "to read its games."),
                           {Quoted(index.Path)});
  } else {
    std::string reason;
    reading.Game = ReadGameAt(index.Path, index.Games[number], number, &reason);
    if (!reading.Game) {
      reading.Error =
          Filled(Translated("The file %1% cannot be read: %2%"), {Quoted(index.Path), reason});
    }
  }
  return reading;
}

GameReading ReadPgnFileGame(const std::string& path, std::size_t index) {
  // Scans the file anew at each call. For several games of one file, a single index with
  // ReadIndexedGame spares the repeated scans.
  const PgnIndex scanned = ScanPgnFile(path);
  if (!scanned.Error.empty()) {
    GameReading reading;
    reading.Error = scanned.Error;
    return reading;
  }
  return ReadIndexedGame(scanned, index);
}

namespace {

// The reason none of the indexed games can be read, or nothing when one can.
std::optional<std::string> NoReadableGame(const PgnIndex& index) {
  // Stops at the first game that can be read, and otherwise answers with the first game's reason.
  // An index without games gives an empty text, not nothing, so that case has to be told apart by
  // the caller.
  std::string firstReason;
  for (std::size_t number = 0; number < index.Games.size(); ++number) {
    std::string reason;
    if (ReadGameAt(index.Path, index.Games[number], number, &reason)) {
      return std::nullopt;
    }
    if (number == 0) {
      firstReason = reason;
    }
  }
  return firstReason;
}

}  // namespace

std::string PgnFileProblem(const std::string& path) {
  // A large database is judged by the games of its first block; the rest is read only when
  // none of those can be.
  const PgnIndex start =
      ScanPgnFile(path, [](std::uint64_t done, std::uint64_t) { return done == 0; });
  if (start.Error.empty() && !NoReadableGame(start)) {
    return "";
  }
  // A first scan that was not broken off has covered the whole file already and is used again.
  const PgnIndex index = start.Cancelled ? ScanPgnFile(path) : start;
  if (!index.Error.empty()) {
    return index.Error;
  }
  // Tested before the games are tried, since NoReadableGame would have no reason to give for an
  // empty list.
  if (index.Games.empty()) {
    return HoldsNoGame(path);
  }
  if (const std::optional<std::string> reason = NoReadableGame(index)) {
    return Filled(Translated("The file %1% holds no game that can be read: %2%"),
                  {Quoted(path), *reason});
  }
  return "";
}

std::optional<std::string> WritePgnFile(const std::string& path, const PgnGame& game) {
  // The game's whole text is made before the write begins, and it takes the place of all the file
  // held.
  return WriteFileAtomically(path, model::notation::PgnText(game));
}

}  // namespace tarnel
