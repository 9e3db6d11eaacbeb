#include "tools/PgnIndex.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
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
  const ScanProgress& Progress;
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
      Game.Tags[static_cast<std::size_t>(*tag)] = Names.Intern(value);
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
  model::PositionState Start;
  std::vector<std::string> Moves;
};

std::string CannotRead(const std::string& path, const std::string& reason) {
  return "The file \"" + path + "\" cannot be read: " + reason + ".";
}

}  // namespace

const char* IndexedTagName(IndexedTag tag) {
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

// Reads the games of the file from a game's start on into the index, which holds the games
// before it.
void ScanFrom(PgnIndex& index, int fd, const model::notation::PgnGameStart& from,
              const ScanProgress& progress, const FirstGames& first) {
  if (const std::optional<FileStamp> stamp = FileStamp::Of(fd)) {
    index.FileSize = stamp->Size;
    index.ModifiedTime = stamp->ModifiedTime;
    index.Inode = stamp->Inode;
  }
  if (::lseek(fd, static_cast<off_t>(from.Offset), SEEK_SET) < 0) {
    index.Error = CannotRead(index.Path, std::strerror(errno));
    return;
  }
  FileBlocks blocks(fd, from.Offset, index.FileSize, progress);
  model::notation::PgnReader reader(blocks, from);
  reader.CountFrom(index.Games.size(), from.Line);
  IndexedGame game;
  HeadersVisitor headers(game, index.Names);
  index.Games.reserve(index.Games.size() + (index.FileSize - from.Offset) / kLeastGameBytes);
  bool firstTold = !first;
  while (reader.ReadGame(headers)) {
    if (blocks.Cancelled()) {
      break;  // the game cut short by the cancel is left out
    }
    const model::notation::PgnGameStart& start = reader.GameStart();
    game.Offset = start.Offset;
    game.Line = start.Line;
    game.AtLineStart = start.AtLineStart;
    game.TextLength = static_cast<std::uint32_t>(reader.GameTextEnd() - start.Offset);
    game.Length = reader.Offset() - start.Offset;  // until the next game is found
    if (!index.Games.empty()) {
      index.Games.back().Length = start.Offset - index.Games.back().Offset;
    }
    index.Games.push_back(std::move(game));
    if (!firstTold && reader.Offset() >= kFirstBytes) {
      firstTold = true;
      first(index);
    }
  }
  index.Cancelled = blocks.Cancelled();
  if (!blocks.Error().empty()) {
    index.Error = CannotRead(index.Path, blocks.Error());
  }
  if (!index.Games.empty()) {
    index.Games.back().Length = reader.Offset() - index.Games.back().Offset;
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

}  // namespace

PgnIndex ScanPgnFile(const std::string& path, const ScanProgress& progress,
                     const FirstGames& first) {
  PgnIndex index;
  index.Path = path;
  const ReadOnlyFile file(index);
  if (file.Fd >= 0) {
    ScanFrom(index, file.Fd, {}, progress, first);
  }
  return index;
}

PgnIndex ScanAppended(PgnIndex index, const ScanProgress& progress, const FirstGames& first) {
  model::notation::PgnGameStart from;
  if (!index.Games.empty()) {
    // The last game may go on in what was added: it is read again.
    from = index.Games.back().Start();
    index.Games.pop_back();
  }
  const ReadOnlyFile file(index);
  if (file.Fd >= 0) {
    ScanFrom(index, file.Fd, from, progress, first);
  }
  return index;
}

}  // namespace tarnel
