#include "tools/database/IndexFile.hpp"

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <cstring>
#include <fstream>
#include <vector>

#include "base/AtomicFile.hpp"
#include "base/log.hpp"
#include "tools/FileStamp.hpp"

namespace tarnel {

namespace {

// The first bytes of every index file, then its version: a file of another version is
// read as no index, and the PGN file scanned again.
constexpr char kMagic[8] = {'t', 'a', 'r', 'n', 'e', 'l', 'i', 'x'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kByteOrder = 0x01020304;
// The bytes of the PGN file's start and of its end that tell whether they are still those
// indexed.
constexpr std::uint64_t kSampleBytes = 1 << 16;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
  hash ^= word * 0x9E3779B97F4A7C15ull;
  hash = (hash << 31) | (hash >> 33);
  return hash * 0xBF58476D1CE4E5B9ull;
}

std::uint64_t HashOf(const char* bytes, std::size_t count) {
  std::uint64_t hash = count;
  std::size_t k = 0;
  for (; k + 8 <= count; k += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + k, 8);
    hash = Mix(hash, word);
  }
  std::uint64_t rest = 0;
  std::memcpy(&rest, bytes + k, count - k);
  return Mix(hash, rest);
}

// A hash of the first and the last bytes of the file's first size bytes; nothing when
// they cannot be read.
std::optional<std::uint64_t> Fingerprint(const std::string& path, std::uint64_t size) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes(2 * kSampleBytes);
  const std::uint64_t head = std::min(size, kSampleBytes);
  const std::uint64_t tailStart = size > kSampleBytes ? size - kSampleBytes : 0;
  in.read(bytes.data(), static_cast<std::streamsize>(head));
  in.seekg(static_cast<std::streamoff>(tailStart));
  in.read(bytes.data() + head, static_cast<std::streamsize>(size - tailStart));
  if (!in) {
    return std::nullopt;
  }
  return HashOf(bytes.data(), head + size - tailStart);
}

// The index's numbers, one after the other in the machine's order.
class Writer {
 public:
  template <typename Number>
  void Put(Number number) {
    Bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
  }
  void PutText(const std::string& text) {
    Put(static_cast<std::uint32_t>(text.size()));
    Bytes += text;
  }
  std::string Bytes;
};

// Reads what Writer wrote, never past the end: a read past it makes the whole reading fail.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : Bytes(bytes) {}

  template <typename Number>
  Number Get() {
    Number number{};
    if (Bytes.size() - At < sizeof number) {
      Failed = true;
      At = Bytes.size();
      return number;
    }
    std::memcpy(&number, Bytes.data() + At, sizeof number);
    At += sizeof number;
    return number;
  }
  std::string_view GetText() {
    const auto size = Get<std::uint32_t>();
    if (Bytes.size() - At < size) {
      Failed = true;
      At = Bytes.size();
      return {};
    }
    const std::string_view text = Bytes.substr(At, size);
    At += size;
    return text;
  }
  bool Ok() const { return !Failed; }
  std::size_t Left() const { return Bytes.size() - At; }

 private:
  std::string_view Bytes;
  std::size_t At = 0;
  bool Failed = false;
};

constexpr std::size_t kGameBytes = 8 + 8 + 4 + 4 + 4 + 4 * kIndexedTagCount + 4 + 4 + 1;

void PutGame(Writer& out, const IndexedGame& game) {
  out.Put(game.Offset);
  out.Put(game.Length);
  out.Put(game.TextLength);
  out.Put(game.Line);
  out.Put(game.PlyCount);
  for (const NameId tag : game.Tags) {
    out.Put(tag);
  }
  out.Put(game.FirstMoves);
  out.Put(game.Error);
  out.Put(static_cast<std::uint8_t>(game.AtLineStart ? 1 : 0));
}

IndexedGame GetGame(Reader& in) {
  IndexedGame game;
  game.Offset = in.Get<std::uint64_t>();
  game.Length = in.Get<std::uint64_t>();
  game.TextLength = in.Get<std::uint32_t>();
  game.Line = in.Get<std::uint32_t>();
  game.PlyCount = in.Get<std::uint32_t>();
  for (NameId& tag : game.Tags) {
    tag = in.Get<NameId>();
  }
  game.FirstMoves = in.Get<NameId>();
  game.Error = in.Get<NameId>();
  game.AtLineStart = in.Get<std::uint8_t>() != 0;
  return game;
}

// Whether the game's numbers can be those of a game of the file, after the one before it.
bool Plausible(const IndexedGame& game, std::uint64_t expectedOffset, const PgnIndex& index) {
  const std::size_t names = index.Names.Count();
  for (const NameId tag : game.Tags) {
    if (tag >= names) {
      return false;
    }
  }
  return game.FirstMoves < names && game.Error < names && game.Line >= 1 &&
         game.Offset >= expectedOffset && game.TextLength <= game.Length &&
         game.Length <= index.FileSize && game.Offset <= index.FileSize - game.Length;
}

// The whole file in one read; empty when it cannot be read.
std::string Contents(const boost::filesystem::path& file) {
  std::ifstream in(file.string(), std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    return {};
  }
  return bytes;
}

}  // namespace

boost::filesystem::path IndexFileOf(const boost::filesystem::path& cache, const std::string& pgn) {
  const boost::filesystem::path absolute = boost::filesystem::absolute(pgn);
  char name[32];
  std::snprintf(
      name, sizeof name, "%016llx.index",
      static_cast<unsigned long long>(HashOf(absolute.string().data(), absolute.string().size())));
  return cache / "indexes" / name;
}

std::optional<std::string> SaveIndexFile(const PgnIndex& index,
                                         const boost::filesystem::path& file) {
  const std::optional<std::uint64_t> fingerprint = Fingerprint(index.Path, index.FileSize);
  if (!fingerprint) {
    return CannotWrite(file.string(), "the PGN file cannot be read again");
  }
  Writer out;
  out.Bytes.append(kMagic, sizeof kMagic);
  out.Put(kVersion);
  out.Put(kByteOrder);
  out.PutText(index.Path);
  out.Put(index.FileSize);
  out.Put(index.ModifiedTime);
  out.Put(index.Inode);
  out.Put(*fingerprint);
  out.Put(static_cast<std::uint32_t>(index.Names.Count()));
  for (NameId id = 0; id < index.Names.Count(); ++id) {
    out.PutText(index.Names.Text(id));
  }
  out.Put(static_cast<std::uint64_t>(index.Games.size()));
  out.Bytes.reserve(out.Bytes.size() + index.Games.size() * kGameBytes + 8);
  for (const IndexedGame& game : index.Games) {
    PutGame(out, game);
  }
  out.Put(HashOf(out.Bytes.data(), out.Bytes.size()));
  boost::system::error_code error;
  boost::filesystem::create_directories(file.parent_path(), error);
  return WriteFileAtomically(file.string(), out.Bytes);
}

std::optional<PgnIndex> LoadIndexFile(const boost::filesystem::path& file, const std::string& pgn) {
  const std::string bytes = Contents(file);
  if (bytes.size() < sizeof kMagic + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    return std::nullopt;
  }
  const std::size_t body = bytes.size() - 8;
  std::uint64_t stored;
  std::memcpy(&stored, bytes.data() + body, 8);
  if (stored != HashOf(bytes.data(), body)) {
    return std::nullopt;  // cut short or changed
  }
  Reader in(std::string_view(bytes).substr(sizeof kMagic, body - sizeof kMagic));
  if (in.Get<std::uint32_t>() != kVersion || in.Get<std::uint32_t>() != kByteOrder ||
      in.GetText() != pgn) {
    return std::nullopt;
  }
  PgnIndex index;
  index.Path = pgn;
  index.FileSize = in.Get<std::uint64_t>();
  index.ModifiedTime = in.Get<std::int64_t>();
  index.Inode = in.Get<std::uint64_t>();
  index.Fingerprint = in.Get<std::uint64_t>();
  const auto names = in.Get<std::uint32_t>();
  for (std::uint32_t k = 0; k < names && in.Ok(); ++k) {
    index.Names.Intern(in.GetText());
  }
  const auto games = in.Get<std::uint64_t>();
  if (!in.Ok() || index.Names.Count() != names || games > in.Left() / kGameBytes) {
    return std::nullopt;  // a name twice, or fewer games than said
  }
  index.Games.reserve(games);
  std::uint64_t next = 0;
  for (std::uint64_t k = 0; k < games; ++k) {
    index.Games.push_back(GetGame(in));
    if (!Plausible(index.Games.back(), next, index)) {
      return std::nullopt;
    }
    next = index.Games.back().Offset + index.Games.back().Length;
  }
  if (!in.Ok() || in.Left() != 0) {
    return std::nullopt;
  }
  return index;
}

IndexFit FitOf(const PgnIndex& index) {
  const std::optional<FileStamp> now = FileStamp::Of(index.Path);
  if (!now) {
    return IndexFit::Changed;
  }
  if (*now == FileStamp{index.FileSize, index.ModifiedTime, index.Inode}) {
    return IndexFit::Same;
  }
  if (now->Inode != index.Inode || now->Size <= index.FileSize) {
    return IndexFit::Changed;
  }
  return Fingerprint(index.Path, index.FileSize) == index.Fingerprint ? IndexFit::Appended
                                                                      : IndexFit::Changed;
}

PgnIndex IndexPgnFile(const std::string& pgn, const boost::filesystem::path& cache,
                      const ScanProgress& progress, const FirstGames& first) {
  const boost::filesystem::path file = IndexFileOf(cache, pgn);
  std::optional<PgnIndex> kept = LoadIndexFile(file, pgn);
  const IndexFit fit = kept ? FitOf(*kept) : IndexFit::Changed;
  if (fit == IndexFit::Same) {
    return std::move(*kept);
  }
  PgnIndex index = fit == IndexFit::Appended ? ScanAppended(std::move(*kept), progress, first)
                                             : ScanPgnFile(pgn, progress, first);
  if (index.Error.empty() && !index.Cancelled && !index.IsStale()) {
    if (const std::optional<std::string> problem = SaveIndexFile(index, file)) {
      BOOST_LOG_TRIVIAL(warning) << "The index of \"" << pgn << "\" is not kept: " << *problem;
    }
  }
  return index;
}

}  // namespace tarnel
