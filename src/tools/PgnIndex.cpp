#include "tools/PgnIndex.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

#include "model/Fen.hpp"
#include "model/notation/MoveNumber.hpp"
#include "model/notation/PgnReader.hpp"
#include "tools/FileStamp.hpp"

namespace tarnel {

namespace {

using model::notation::PgnAnswer;

constexpr std::size_t kReadSize = 1 << 20;
constexpr std::uint64_t kFirstBytes = 1 << 20;
constexpr std::uint64_t kNoEnd = ~std::uint64_t{0};
// A file this large is read in parts, a thread each.
constexpr std::uint64_t kSharedScanBytes = 32 << 20;
constexpr std::size_t kMostScanThreads = 4;
constexpr std::uint32_t kFirstMovesShown = 6;
// Games of real files take more: the rows reserved for a file are room enough for most, and
// those never filled are never touched.
constexpr std::uint64_t kLeastGameBytes = 400;

std::optional<IndexedTag> IndexedTagNamed(const std::string& name) {
  for (std::size_t k = 0; k < kIndexedTagCount; ++k) {
    if (name == IndexedTagName(static_cast<IndexedTag>(k))) {
      return static_cast<IndexedTag>(k);
    }
  }
  return std::nullopt;
}

// The file read in large blocks; the progress is told before each block and may stop the
// reading.
class FileBlocks : public model::notation::PgnSource {
 public:
  FileBlocks(int fd, std::uint64_t from, std::uint64_t total, const ScanProgress& progress)
      : Fd(fd), Total(total), Progress(progress), Buffer(kReadSize), Offset(from) {}

  std::string_view NextBlock() override {
    if (Stopped || !ReadError.empty() || AtEnd) {
      return {};
    }
    if (Progress && !Progress(Offset, Total)) {
      Stopped = true;
      return {};
    }
    ssize_t count;
    do {
      count = ::read(Fd, Buffer.data(), Buffer.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
      ReadError = std::strerror(errno);
      return {};
    }
    AtEnd = count == 0;
    Offset += static_cast<std::uint64_t>(count);
    return {Buffer.data(), static_cast<std::size_t>(count)};
  }

  bool Cancelled() const { return Stopped; }
  const std::string& Error() const { return ReadError; }

 private:
  int Fd;
  std::uint64_t Total;
  ScanProgress Progress;
  std::vector<char> Buffer;
  std::uint64_t Offset = 0;
  bool AtEnd = false;
  bool Stopped = false;
  std::string ReadError;
};

// What the list keeps of a game: its tags, its first moves and how many moves its main line
// has. Variations are passed over and moves counted, never played.
class HeadersVisitor : public model::notation::PgnVisitor {
 public:
  HeadersVisitor(IndexedGame& game, NameTable& names) : Game(game), Names(names) {}

  void BeginGame() override {
    Game = IndexedGame();
    Start = model::PositionState();
    Start.FullMove = 1;
    Moves.clear();
  }

  PgnAnswer Tag(const std::string& name, const std::string& value) override {
    if (name == "FEN") {
      Start = StartOf(value);
    } else if (const auto tag = IndexedTagNamed(name)) {
      // Games that follow each other often share their event, site, date, players.
      auto& [text, id] = LastNames[static_cast<std::size_t>(*tag)];
      if (text != value || id == 0) {
        text = value;
        id = Names.Intern(value);
      }
      Game.Tags[static_cast<std::size_t>(*tag)] = id;
    }
    return {};
  }

  PgnAnswer Move(std::string_view san) override {
    ++Game.PlyCount;
    if (Moves.size() < kFirstMovesShown) {
      Moves.emplace_back(san);
    }
    return {};
  }

  bool ReadsComments() const override { return false; }
  PgnAnswer BeginVariation() override { return PgnAnswer::SkipVariation(); }

  void Result(std::string_view result) override {
    NameId& tagged = Game.Tags[static_cast<std::size_t>(IndexedTag::Result)];
    if (tagged == 0) {
      tagged = Names.Intern(result);  // a game without the tag has its result at its end
    }
  }

  void EndGame(const std::string& error) override {
    Game.Error = Names.Intern(error);
    Game.FirstMoves = Names.Intern(FirstMovesText());
  }

 private:
  // The side to move and the move number of a FEN tag, enough to number the first moves.
  static model::PositionState StartOf(const std::string& text) {
    const model::Fen fen(text);
    model::PositionState state = fen.GetIsValid() ? fen.GetState() : model::PositionState();
    state.FullMove = std::max<short>(state.FullMove, 1);
    return state;
  }

  std::string FirstMovesText() const {
    std::string text;
    model::PositionState state = Start;
    for (std::size_t k = 0; k < Moves.size(); ++k) {
      if (state.ActiveColor == model::WHITE || k == 0) {
        text += (k == 0 ? "" : " ") + model::notation::MoveNumberText(state) + " ";
      } else {
        text += ' ';
      }
      text += Moves[k];
      if (state.ActiveColor == model::BLACK) {
        ++state.FullMove;
      }
      state.ActiveColor = state.ActiveColor == model::WHITE ? model::BLACK : model::WHITE;
    }
    return text;
  }

  IndexedGame& Game;
  NameTable& Names;
  std::array<std::pair<std::string, NameId>, kIndexedTagCount> LastNames{};
  model::PositionState Start;
  std::vector<std::string> Moves;
};

std::string CannotRead(const std::string& path, const std::string& reason) {
  return "The file \"" + path + "\" cannot be read: " + reason + ".";
}

}  // namespace

const char* IndexedTagName(IndexedTag tag) {
  // The order must match IndexedTag, whose values index this array. A tag added to the enum and
  // the count but not here would leave a null pointer, which IndexedTagNamed compares with a
  // string.
  static const char* const kNames[kIndexedTagCount] = {"White",  "WhiteElo", "Black",  "BlackElo",
                                                       "Result", "Date",     "Event",  "Site",
                                                       "Round",  "ECO",      "Opening"};
  return kNames[static_cast<std::size_t>(tag)];
}

bool PgnIndex::IsStale() const {
  const std::optional<FileStamp> now = FileStamp::Of(Path);
  return !now || now->Size != FileSize || now->ModifiedTime != ModifiedTime || now->Inode != Inode;
}

namespace {

using model::notation::PgnGameStart;

// Where the game the reader read last stands in the file.
void Place(IndexedGame& game, const model::notation::PgnReader& reader) {
  const PgnGameStart& start = reader.GameStart();
  game.Offset = start.Offset;
  game.Line = start.Line;
  game.AtLineStart = start.AtLineStart;
  game.TextLength = static_cast<std::uint32_t>(reader.GameTextEnd() - start.Offset);
}

// Reads the games of the file from a game's start on into the index, which holds the games
// before it, and stops before a game that starts at stopAt or beyond; answers where it
// stopped, between two games.
PgnGameStart ScanFrom(PgnIndex& index, int fd, const PgnGameStart& from, std::uint64_t stopAt,
                      const ScanProgress& progress, const FirstGames& first) {
  if (const std::optional<FileStamp> stamp = FileStamp::Of(fd)) {
    index.FileSize = stamp->Size;
    index.ModifiedTime = stamp->ModifiedTime;
    index.Inode = stamp->Inode;
  }
  if (::lseek(fd, static_cast<off_t>(from.Offset), SEEK_SET) < 0) {
    index.Error = CannotRead(index.Path, std::strerror(errno));
    return from;
  }
  FileBlocks blocks(fd, from.Offset, index.FileSize, progress);
  model::notation::PgnReader reader(blocks, from);
  reader.CountFrom(index.Games.size(), from.Line);
  IndexedGame game;
  HeadersVisitor headers(game, index.Names);
  index.Games.reserve(index.Games.size() +
                      (std::min(stopAt, index.FileSize) - from.Offset) / kLeastGameBytes);
  bool firstTold = !first;
  PgnGameStart stopped = reader.Here();
  bool more = true;
  while ((more = reader.ReadGame(headers))) {
    const PgnGameStart& start = reader.GameStart();
    if (blocks.Cancelled() || start.Offset >= stopAt) {
      break;  // a game cut short by the cancel is left out
    }
    Place(game, reader);
    index.Games.push_back(std::move(game));
    stopped = reader.Here();
    if (!firstTold && reader.Offset() >= kFirstBytes) {
      firstTold = true;
      first(index);
    }
  }
  if (!more) {
    stopped = reader.Here();  // blanks after the last game are its
  }
  index.Cancelled = blocks.Cancelled();
  if (!blocks.Error().empty()) {
    index.Error = CannotRead(index.Path, blocks.Error());
  }
  return stopped;
}

// Each game's bytes reach the next game's start; the last game's reach the end.
void MeasureLengths(PgnIndex& index, std::uint64_t end) {
  for (std::size_t k = 0; k < index.Games.size(); ++k) {
    const std::uint64_t next = k + 1 < index.Games.size() ? index.Games[k + 1].Offset : end;
    index.Games[k].Length = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(next - index.Games[k].Offset, ~std::uint32_t{0}));
  }
}

// The file opened for reading, closed at the end of the scope; the index names why it
// cannot be.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(PgnIndex& index) : Fd(::open(index.Path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (Fd < 0) {
      index.Error = CannotRead(index.Path, std::strerror(errno));
    }
  }
  ~ReadOnlyFile() {
    if (Fd >= 0) {
      ::close(Fd);
    }
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  int Fd;
};

// Where a part of the file other than the first is read from: the first line after from that
// starts with "[", as a game's tags do. Whether it is really a game's start is found when the
// parts are joined.
std::optional<PgnGameStart> PartStart(int fd, std::uint64_t from, std::uint64_t end) {
  std::vector<char> bytes(kReadSize);
  for (std::uint64_t at = from; at < end;) {
    const ssize_t count = ::pread(fd, bytes.data(), bytes.size(), static_cast<off_t>(at));
    if (count <= 0) {
      return std::nullopt;
    }
    const std::string_view block(bytes.data(), static_cast<std::size_t>(count));
    for (std::size_t line = block.find("\n["); line != std::string_view::npos;
         line = block.find("\n[", line + 1)) {
      if (at + line + 1 < end) {
        return PgnGameStart{at + line + 1, 1, true};
      }
    }
    at += static_cast<std::uint64_t>(count) - 1;  // a line end at a block's end is seen again
  }
  return std::nullopt;
}

// One part of a file read on a thread of its own, its games numbered, lines counted and names
// kept as if the file started there.
struct ScannedPart {
  PgnIndex Games;
  PgnGameStart Stopped;
};

ScannedPart ScanPart(const std::string& path, std::uint64_t from, std::uint64_t end,
                     const ScanProgress& progress, const FirstGames& first) {
  ScannedPart part;
  part.Games.Path = path;
  const ReadOnlyFile file(part.Games);
  if (file.Fd < 0) {
    return part;
  }
  const std::optional<PgnGameStart> start =
      from == 0 ? PgnGameStart{} : PartStart(file.Fd, from, end);
  if (start) {
    part.Stopped = ScanFrom(part.Games, file.Fd, *start, end, progress, first);
  }
  return part;
}

// The game read at a place between games, numbered and named as the index's next one; where
// the reading stopped after it.
std::optional<IndexedGame> GameAt(PgnIndex& index, int fd, const PgnGameStart& at,
                                  PgnGameStart* after) {
  *after = at;
  if (::lseek(fd, static_cast<off_t>(at.Offset), SEEK_SET) < 0) {
    return std::nullopt;
  }
  FileBlocks blocks(fd, at.Offset, index.FileSize, {});
  model::notation::PgnReader reader(blocks, at);
  reader.CountFrom(index.Games.size(), at.Line);
  IndexedGame game;
  HeadersVisitor headers(game, index.Names);
  const bool read = reader.ReadGame(headers);
  *after = reader.Here();
  if (!read) {
    return std::nullopt;
  }
  Place(game, reader);
  return game;
}

// The reader's sentence "game 3, line 17, ..." of a part, with the game's number in the file
// and its line moved by shift.
std::string Renumbered(const std::string& error, std::size_t number, std::int64_t shift) {
  unsigned long game = 0;
  unsigned long line = 0;
  int used = 0;
  if (std::sscanf(error.c_str(), "game %lu, line %lu, %n", &game, &line, &used) < 2 || used == 0) {
    return error;
  }
  return "game " + std::to_string(number) + ", line " +
         std::to_string(static_cast<std::int64_t>(line) + shift) + ", " + error.substr(used);
}

// Adds the games of a part from its game that starts at game's place on, the part's lines,
// names and errors made the file's.
void Join(PgnIndex& index, ScannedPart& part, std::size_t first, const IndexedGame& game) {
  const std::int64_t shift = static_cast<std::int64_t>(game.Line) - part.Games.Games[first].Line;
  std::vector<NameId> names(part.Games.Names.Count());
  for (NameId id = 0; id < names.size(); ++id) {
    names[id] = index.Names.Intern(part.Games.Names.Text(id));
  }
  for (std::size_t k = first; k < part.Games.Games.size(); ++k) {
    IndexedGame joined = part.Games.Games[k];
    joined.Line = static_cast<std::uint32_t>(joined.Line + shift);
    for (NameId& tag : joined.Tags) {
      tag = names[tag];
    }
    joined.FirstMoves = names[joined.FirstMoves];
    joined.Error =
        joined.Error == 0
            ? 0
            : index.Names.Intern(Renumbered(part.Games.ErrorOf(k), index.Games.size() + 1, shift));
    index.Games.push_back(joined);
  }
  part.Stopped.Line = static_cast<std::uint32_t>(part.Stopped.Line + shift);
}

// Scans a large file in parts on a few threads. Each part but the first starts at a line
// that looks like a game's start; the parts are then joined where the reading of the part
// before, gone on past its end, finds a game that the next part found at the same place, so
// that the file is divided as one reading from its start divides it.
void ScanInParts(PgnIndex& index, const ScanProgress& progress, const FirstGames& first) {
  const std::size_t threads =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostScanThreads);
  const std::optional<FileStamp> stamp = FileStamp::Of(index.Path);
  const std::uint64_t size = stamp ? stamp->Size : 0;
  std::mutex told;
  std::vector<std::uint64_t> read(threads, 0);
  std::atomic<bool> cancelled{false};
  const auto partProgress = [&](std::size_t part) -> ScanProgress {
    return [&, part](std::uint64_t done, std::uint64_t total) {
      const std::lock_guard<std::mutex> lock(told);
      read[part] = done - size * part / threads;
      std::uint64_t all = 0;
      for (const std::uint64_t bytes : read) {
        all += bytes;
      }
      if (progress && !cancelled && !progress(std::min(all, total), total)) {
        cancelled = true;
      }
      return !cancelled;
    };
  };
  std::vector<std::future<ScannedPart>> reading;
  for (std::size_t k = 0; k < threads; ++k) {
    reading.push_back(std::async(std::launch::async, ScanPart, index.Path, size * k / threads,
                                 size * (k + 1) / threads, partProgress(k),
                                 k == 0 ? first : FirstGames()));
  }
  std::vector<ScannedPart> parts;
  for (auto& part : reading) {
    parts.push_back(part.get());
  }
  const ReadOnlyFile file(index);
  index.Games = std::move(parts[0].Games.Games);
  std::size_t found = index.Games.size();
  for (const ScannedPart& part : parts) {
    found += part.Games.Games.size();
  }
  index.Games.reserve(found + found / 64);  // the joined parts, and games read between them
  index.Names = std::move(parts[0].Games.Names);
  index.Cancelled = parts[0].Games.Cancelled;
  index.Error = parts[0].Games.Error;
  PgnGameStart at = parts[0].Stopped;
  for (std::size_t k = 1; k < parts.size() && !index.Cancelled && index.Error.empty(); ++k) {
    std::vector<IndexedGame>& found = parts[k].Games.Games;
    while (!found.empty() && at.Offset <= found.back().Offset) {
      PgnGameStart after;
      const std::optional<IndexedGame> game = GameAt(index, file.Fd, at, &after);
      if (!game) {
        break;
      }
      const auto same = std::lower_bound(
          found.begin(), found.end(), game->Offset,
          [](const IndexedGame& part, std::uint64_t offset) { return part.Offset < offset; });
      if (same != found.end() && same->Offset == game->Offset &&
          same->AtLineStart == game->AtLineStart) {
        Join(index, parts[k], static_cast<std::size_t>(same - found.begin()), *game);
        at = parts[k].Stopped;
        index.Cancelled = parts[k].Games.Cancelled;
        index.Error = parts[k].Games.Error;
        break;
      }
      index.Games.push_back(*game);  // the part started in the middle of a game
      at = after;
    }
    std::vector<IndexedGame>().swap(found);  // joined: the whole index is not held twice
  }
  if (!index.Cancelled && index.Error.empty()) {
    at = ScanFrom(index, file.Fd, at, kNoEnd, {}, {});  // what no part has joined
  }
  if (stamp) {
    index.FileSize = stamp->Size;
    index.ModifiedTime = stamp->ModifiedTime;
    index.Inode = stamp->Inode;
  }
  MeasureLengths(index, at.Offset);
}

}  // namespace

PgnIndex ScanPgnFile(const std::string& path, const ScanProgress& progress,
                     const FirstGames& first) {
  PgnIndex index;
  index.Path = path;
  const ReadOnlyFile file(index);
  if (file.Fd >= 0) {
    const std::optional<FileStamp> stamp = FileStamp::Of(file.Fd);
    if (stamp && stamp->Size >= kSharedScanBytes) {
      ScanInParts(index, progress, first);
    } else {
      MeasureLengths(index, ScanFrom(index, file.Fd, {}, kNoEnd, progress, first).Offset);
    }
  }
  return index;
}

PgnIndex ScanAppended(PgnIndex index, const ScanProgress& progress, const FirstGames& first) {
  PgnGameStart from;
  if (!index.Games.empty()) {
    // The last game may go on in what was added: it is read again.
    from = index.Games.back().Start();
    index.Games.pop_back();
  }
  const ReadOnlyFile file(index);
  if (file.Fd >= 0) {
    MeasureLengths(index, ScanFrom(index, file.Fd, from, kNoEnd, progress, first).Offset);
  }
  return index;
}

}  // namespace tarnel
