/*
 * Keeps the index of a PGN file on disk and decides whether a kept one can serve again.
 * IndexPgnFile finds the cache file by IndexFileOf, loads it, and asks FitOf how it stands to the
 * PGN file on disk; the answer leads to returning it, scanning only what was appended, or scanning
 * everything, and a good new index is saved. Writing and reading must name the fields in the same
 * order and with the same widths, since the file holds bare numbers without labels; a change there
 * needs another kVersion.
 */
#include "tools/database/IndexFile.hpp"

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <cstring>
#include <fstream>
#include <vector>

#include "base/AtomicFile.hpp"
#include "base/log.hpp"
#include "tools/FileStamp.hpp"
#include "tools/database/IndexBytes.hpp"

namespace tarnel {

namespace {

// The first bytes of every index file, then its version: a file of another version is
// read as no index, and the PGN file scanned again.
constexpr char kMagic[8] = {'t', 'a', 'r', 'n', 'e', 'l', 'i', 'x'};
constexpr std::uint32_t kVersion = 2;
constexpr std::uint32_t kByteOrder = 0x01020304;
// The bytes of the PGN file's start and of its end that tell whether they are still those
// indexed.
constexpr std::uint64_t kSampleBytes = 1 << 16;

// A hash of the first and the last bytes of the file's first size bytes; nothing when
// they cannot be read.
std::optional<std::uint64_t> Fingerprint(const std::string& path, std::uint64_t size) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes(2 * kSampleBytes);
  // Head and tail may overlap: 100,000 bytes give a head of 65,536 and a tail from 34,464 on, and
  // 1,000 bytes are taken twice whole. Either way the two fit the buffer.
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

// The width of a game in the file, the sum of the fields PutGame puts: it sizes the row there and
// bounds the count of games in LoadIndexFile, so a new field must be added here too.
constexpr std::size_t kGameBytes = 8 + 4 + 4 + 4 + 4 + 4 * kIndexedTagCount + 4 + 4 + 1;

// A game's numbers put together first, so that the writer takes a row at a time.
void PutGame(ByteWriter& out, const IndexedGame& game) {
  char row[kGameBytes];
  std::size_t at = 0;
  const auto put = [&row, &at](const auto number) {
    std::memcpy(row + at, &number, sizeof number);
    at += sizeof number;
  };
  put(game.Offset);
  put(game.Length);
  put(game.TextLength);
  put(game.Line);
  put(game.PlyCount);
  for (const NameId tag : game.Tags) {
    put(tag);
  }
  put(game.FirstMoves);
  put(game.Error);
  put(static_cast<std::uint8_t>(game.AtLineStart ? 1 : 0));
  out.PutBytes({row, at});
}

IndexedGame GetGame(ByteReader& in) {
  IndexedGame game;
  game.Offset = in.Get<std::uint64_t>();
  game.Length = in.Get<std::uint32_t>();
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
  // Length is held to the file's size first, so that the subtraction cannot go below zero, and no
  // sum of offset and length is made that could wrap round. With 1,000 bytes and a length of 300
  // the offset is 700 at most.
  return game.FirstMoves < names && game.Error < names && game.Line >= 1 &&
         game.Offset >= expectedOffset && game.TextLength <= game.Length &&
         game.Length <= index.FileSize && game.Offset <= index.FileSize - game.Length;
}

}  // namespace

void PutFileStamp(ByteWriter& out, std::uint32_t version, const PgnIndex& index) {
  out.Put(version);
  out.Put(kByteOrder);
  out.PutText(index.Path);
  out.Put(index.FileSize);
  out.Put(index.ModifiedTime);
  out.Put(index.Inode);
}

boost::filesystem::path IndexFileOf(const boost::filesystem::path& cache, const std::string& pgn) {
  // The name is made from the absolute path, so that the same relative path in two folders gives
  // two files.
  const boost::filesystem::path absolute = boost::filesystem::absolute(pgn);
  char name[32];
  std::snprintf(
      name, sizeof name, "%016llx.index",
      static_cast<unsigned long long>(HashOf(absolute.string().data(), absolute.string().size())));
  return cache / "indexes" / name;
}

std::optional<std::string> SaveIndexFile(const PgnIndex& index,
                                         const boost::filesystem::path& file) {
  // Read before anything is written, so that a PGN file gone or cut short leaves an index already
  // kept as it was.
  const std::optional<std::uint64_t> fingerprint = Fingerprint(index.Path, index.FileSize);
  if (!fingerprint) {
    return CannotWrite(file.string(), "the PGN file cannot be read again");
  }
  boost::system::error_code error;
  boost::filesystem::create_directories(file.parent_path(), error);
  AtomicFile written(file.string());
  ByteWriter out(written);
  out.PutBytes({kMagic, sizeof kMagic});
  PutFileStamp(out, kVersion, index);
  out.Put(*fingerprint);
  out.Put(static_cast<std::uint32_t>(index.Names.Count()));
  for (NameId id = 0; id < index.Names.Count(); ++id) {
    out.PutText(index.Names.Text(id));
  }
  out.Put(static_cast<std::uint64_t>(index.Games.size()));
  for (const IndexedGame& game : index.Games) {
    PutGame(out, game);
  }
  return out.Seal(file.string());
}

std::optional<PgnIndex> LoadIndexFile(const boost::filesystem::path& file, const std::string& pgn) {
  MappedFile mapped(file.string());
  const std::optional<std::string_view> body =
      mapped.Checked(std::string_view(kMagic, sizeof kMagic));
  if (!body) {
    return std::nullopt;
  }
  ByteReader in(*body);
  // The tests run from left to right, and each read moves the reader on, so their order is the
  // order PutFileStamp writes in.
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
  // The count is held against the bytes left before memory is reserved for it.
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
    // The reader counts from after the magic bytes, Done from the start of the file.
    mapped.Done(sizeof kMagic + in.Read());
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
  // A file of another inode, or no larger than before, cannot have merely grown, so it is not read
  // for a fingerprint.
  if (now->Inode != index.Inode || now->Size <= index.FileSize) {
    return IndexFit::Changed;
  }
  // Over the old size, the fingerprint of a file grown from 1,000 to 1,200 bytes takes in just the
  // first 1,000; one that cannot be read equals no number and counts as Changed.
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
    // A failed save costs only the keeping: it is logged, and the caller gets the index all the
    // same.
    if (const std::optional<std::string> problem = SaveIndexFile(index, file)) {
      BOOST_LOG_TRIVIAL(warning) << "The index of \"" << pgn << "\" is not kept: " << *problem;
    }
  }
  return index;
}

}  // namespace tarnel
