#include "tools/PgnIndex.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "model/Fen.hpp"
#include "model/notation/PgnGame.hpp"
#include "model/notation/PgnTokens.hpp"
#include "model/notation/TextEncoding.hpp"
#include "tools/FileStamp.hpp"

namespace tarnel {

namespace {

using model::notation::IsPgnBlank;
using model::notation::IsResult;
using model::notation::IsSymbolChar;
using model::notation::WithoutMoveNumber;

constexpr int kEnd = model::notation::kPgnEnd;
constexpr std::size_t kReadSize = 1 << 20;
constexpr std::uint32_t kFirstMovesShown = 6;

std::optional<IndexedTag> IndexedTagNamed(const std::string& name) {
  for (std::size_t k = 0; k < kIndexedTagCount; ++k) {
    if (name == IndexedTagName(static_cast<IndexedTag>(k))) {
      return static_cast<IndexedTag>(k);
    }
  }
  return std::nullopt;
}

// The side to move and the move number of a FEN tag, enough to number the first moves.
model::PositionState StartOf(const std::string& fen) {
  model::PositionState state;
  state.FullMove = 1;
  const std::size_t side = fen.find(' ');
  if (side != std::string::npos && side + 1 < fen.size() && fen[side + 1] == 'b') {
    state.ActiveColor = model::BLACK;
  }
  const std::size_t last = fen.find_last_of(' ');
  if (last != std::string::npos && last > side) {
    const std::string number = fen.substr(last + 1);
    if (!number.empty() && number.size() < 5 &&
        number.find_first_not_of("0123456789") == std::string::npos && std::stoi(number) > 0) {
      state.FullMove = static_cast<short>(std::stoi(number));
    }
  }
  return state;
}

// The file read in large blocks, one byte at a time for the scan; the progress is told
// at each block and may stop the reading.
class ByteSource {
 public:
  ByteSource(int fd, std::uint64_t total, const ScanProgress& progress)
      : Fd(fd), Total(total), Progress(progress), Buffer(kReadSize) {}

  int Peek() {
    if (Position == Filled && !Refill()) {
      return kEnd;
    }
    return static_cast<unsigned char>(Buffer[Position]);
  }
  int Get() {
    const int c = Peek();
    if (c != kEnd) {
      ++Position;
      ++Offset;
    }
    return c;
  }
  std::uint64_t Consumed() const { return Offset; }
  bool Cancelled() const { return Stopped; }
  const std::string& Error() const { return ReadError; }

 private:
  bool Refill() {
    if (Stopped || !ReadError.empty() || AtEnd) {
      return false;
    }
    if (Progress && !Progress(Offset, Total)) {
      Stopped = true;
      return false;
    }
    ssize_t count;
    do {
      count = ::read(Fd, Buffer.data(), Buffer.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
      ReadError = std::strerror(errno);
      return false;
    }
    AtEnd = count == 0;
    Position = 0;
    Filled = static_cast<std::size_t>(count);
    return count > 0;
  }

  int Fd;
  std::uint64_t Total;
  const ScanProgress& Progress;
  std::vector<char> Buffer;
  std::size_t Position = 0;
  std::size_t Filled = 0;
  std::uint64_t Offset = 0;
  bool AtEnd = false;
  bool Stopped = false;
  std::string ReadError;
};

// Finds the games of a PGN text as the notation's reader divides it: the same tokens end
// a game (a result, or tags after moves), the same lines are skipped, so that the reader
// started at a game's offset reads that very game. Moves are counted, never played.
class TagScanner {
 public:
  explicit TagScanner(ByteSource& in) : Bytes(in), In(in) {}

  // The next game, or nothing when none is left.
  std::optional<IndexedGame> ScanGame() {
    In.SkipBom();
    IndexedGame game;
    Game = &game;
    Started = false;
    MovetextSeen = false;
    TagsSeen = false;
    Depth = 0;
    Moves.clear();
    ResultToken.clear();
    Start = model::PositionState();
    Start.FullMove = 1;
    while (Step()) {
    }
    Game = nullptr;
    // Comments after the last game are no game of their own.
    if (!Started || (!MovetextSeen && !TagsSeen)) {
      return std::nullopt;
    }
    game.TextLength = TextEnd - game.Offset;
    game.FirstMoves = FirstMovesText();
    std::string& result = game.Tags[static_cast<std::size_t>(IndexedTag::Result)];
    if (result.empty()) {
      result = ResultToken;  // a game without the tag has its result at its end
    }
    return game;
  }

 private:
  int Get() { return In.Get(); }

  void Fail(const std::string& reason) {
    if (Game->Error.empty()) {
      Game->Error = "game " + std::to_string(GameNumber) + ", line " + std::to_string(TokenLine) +
                    ", " + reason;
    }
  }

  void Begin() {
    if (!Started) {
      Started = true;
      ++GameNumber;
      Game->Offset = TokenOffset;
      Game->Line = TokenLine;
    }
  }

  bool Step() {
    TextEnd = Bytes.Consumed();
    In.SkipBlanks();
    TokenLine = static_cast<std::uint32_t>(In.Line());
    TokenOffset = Bytes.Consumed();
    const int c = In.Peek();
    if (c == kEnd) {
      return false;
    }
    if (c == '[') {
      if (MovetextSeen) {
        return false;  // the next game's tags: this one had no result
      }
      Begin();
      ScanTag();
      return true;
    }
    Begin();
    if (c == '{') {
      ScanBraceComment();
      return true;
    }
    if (c == ';') {
      for (int next = In.Peek(); next != kEnd && next != '\n'; next = In.Peek()) {
        Get();
      }
      return true;
    }
    MovetextSeen = true;
    if (c == '(' || c == ')') {
      Get();
      Depth += c == '(' ? 1 : Depth > 0 ? -1 : 0;
      return true;
    }
    if (c == '*') {
      Get();
      ResultToken = "*";
      TextEnd = Bytes.Consumed();
      return false;
    }
    if (IsSymbolChar(c)) {
      Symbol.clear();
      while (IsSymbolChar(In.Peek())) {
        Symbol += static_cast<char>(Get());
      }
      if (IsResult(Symbol)) {
        ResultToken = Symbol;
        TextEnd = Bytes.Consumed();
        return false;
      }
      CountMove();
      return true;
    }
    Get();  // a glyph ("$1", "!?") or a character that starts no token
    return true;
  }

  void CountMove() {
    const std::string_view move = WithoutMoveNumber(Symbol);
    if (Depth > 0 || move.empty() || move == "e.p.") {
      return;
    }
    ++Game->PlyCount;
    if (Moves.size() < kFirstMovesShown) {
      Moves.emplace_back(move);
    }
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

  void ScanTag() {
    std::string name;
    std::string value;
    const std::string error = model::notation::ReadTagPair(In, &name, &value);
    if (!error.empty()) {
      Fail(error);
      return;
    }
    Keep(name, std::move(value));
  }

  void Keep(const std::string& name, std::string value) {
    TagsSeen = true;
    if (name == "FEN") {
      Start = StartOf(value);
    } else if (const auto tag = IndexedTagNamed(name)) {
      Game->Tags[static_cast<std::size_t>(*tag)] = model::notation::AsUtf8(std::move(value));
    }
  }

  void ScanBraceComment() {
    Get();  // '{'
    for (int c = Get(); c != '}'; c = Get()) {
      if (c == kEnd) {
        Fail("a comment is not closed");
        return;
      }
    }
  }

  ByteSource& Bytes;
  model::notation::PgnCursor<ByteSource> In;
  std::uint32_t TokenLine = 1;
  std::uint64_t TokenOffset = 0;
  std::uint64_t TextEnd = 0;  // where the last token read ends
  std::size_t GameNumber = 0;
  std::string Symbol;

  // The game at hand.
  IndexedGame* Game = nullptr;
  bool Started = false;
  bool MovetextSeen = false;
  bool TagsSeen = false;
  int Depth = 0;
  model::PositionState Start;
  std::vector<std::string> Moves;
  std::string ResultToken;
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

PgnIndex ScanPgnFile(const std::string& path, const ScanProgress& progress) {
  PgnIndex index;
  index.Path = path;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    index.Error = CannotRead(path, std::strerror(errno));
    return index;
  }
  if (const std::optional<FileStamp> stamp = FileStamp::Of(fd)) {
    index.FileSize = stamp->Size;
    index.ModifiedTime = stamp->ModifiedTime;
    index.Inode = stamp->Inode;
  }
  ByteSource in(fd, index.FileSize, progress);
  TagScanner scanner(in);
  while (std::optional<IndexedGame> game = scanner.ScanGame()) {
    if (in.Cancelled()) {
      break;  // the game cut short by the cancel is left out
    }
    index.Games.push_back(std::move(*game));
  }
  ::close(fd);
  index.Cancelled = in.Cancelled();
  if (!in.Error().empty()) {
    index.Error = CannotRead(path, in.Error());
  }
  for (std::size_t k = 0; k < index.Games.size(); ++k) {
    const std::uint64_t end =
        k + 1 < index.Games.size() ? index.Games[k + 1].Offset : in.Consumed();
    index.Games[k].Length = end - index.Games[k].Offset;
  }
  return index;
}

}  // namespace tarnel
