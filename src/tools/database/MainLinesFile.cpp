/*
 * Keeps an index's packed main lines in a cache file and takes them back only while they still
 * belong to that index. A file holds the magic bytes, a stamp, then the lines, and Seal finishes
 * it. KeptMainLines tries the file first and reads the games only when loading gives nothing.
 * Saving and loading build the stamp with the same function, so comparing bytes settles whether
 * the file fits.
 */
#include "tools/database/MainLinesFile.hpp"

#include <boost/filesystem/operations.hpp>
#include <cstring>

#include "base/AtomicFile.hpp"
#include "base/log.hpp"
#include "tools/database/IndexBytes.hpp"
#include "tools/database/IndexFile.hpp"

namespace tarnel {

namespace {

// The first bytes of every file of main lines, then its version.
constexpr char kMagic[8] = {'t', 'a', 'r', 'n', 'e', 'l', 'm', 'l'};
// Part of the stamp: raising it makes files written under the old number fail the comparison, and
// their games are read anew.
constexpr std::uint32_t kVersion = 1;

// One number for where every game of the index starts: the lines belong to these games.
std::uint64_t PlacesOf(const PgnIndex& index) {
  // The raw offsets are joined in game order, so the number depends on the order of the games as
  // well as on their places.
  std::string offsets;
  offsets.reserve(index.Games.size() * sizeof(std::uint64_t));
  for (const IndexedGame& game : index.Games) {
    offsets.append(reinterpret_cast<const char*>(&game.Offset), sizeof game.Offset);
  }
  return HashOf(offsets.data(), offsets.size());
}

void PutStamp(ByteWriter& out, const PgnIndex& index) {
  PutFileStamp(out, kVersion, index);
  out.Put(static_cast<std::uint64_t>(index.Games.size()));
  out.Put(PlacesOf(index));
}

}  // namespace

boost::filesystem::path MainLinesFileOf(const boost::filesystem::path& cache,
                                        const std::string& pgn) {
  return IndexFileOf(cache, pgn).replace_extension(".lines");
}

std::optional<std::string> SaveMainLines(const MainLines& lines, const PgnIndex& index,
                                         const boost::filesystem::path& file) {
  boost::system::error_code error;
  boost::filesystem::create_directories(file.parent_path(), error);
  AtomicFile written(file.string());
  ByteWriter out(written);
  // The magic goes first and the stamp right after it, because LoadMainLines looks for them in
  // that order.
  out.PutBytes({kMagic, sizeof kMagic});
  PutStamp(out, index);
  lines.WriteTo(out);
  return out.Seal(file.string());
}

std::optional<MainLines> LoadMainLines(const boost::filesystem::path& file, const PgnIndex& index) {
  MappedFile mapped(file.string());
  const std::optional<std::string_view> body =
      mapped.Checked(std::string_view(kMagic, sizeof kMagic));
  if (!body) {
    return std::nullopt;
  }
  ByteWriter expected;
  PutStamp(expected, index);
  // A body shorter than the stamp gives a shorter piece and fails here too, so the substr below
  // never starts past the end.
  if (body->substr(0, expected.Bytes.size()) != expected.Bytes) {
    return std::nullopt;  // of another file, another version or another index of the file
  }
  ByteReader in(body->substr(expected.Bytes.size()));
  // The reader counts from the end of the stamp, so the lengths of magic and stamp are added to
  // get the place in the whole file.
  std::optional<MainLines> lines = MainLines::ReadFrom(
      in, [&](std::size_t read) { mapped.Done(sizeof kMagic + expected.Bytes.size() + read); });
  // The count must agree because lines and index are looked up by the same game number.
  if (!lines || !in.Ok() || in.Left() != 0 || lines->Count() != index.Games.size()) {
    return std::nullopt;
  }
  return lines;
}

MainLines KeptMainLines(const PgnIndex& index, const boost::filesystem::path& cache,
                        std::atomic<std::uint64_t>& done, const std::atomic<bool>& cancel) {
  const boost::filesystem::path file = MainLinesFileOf(cache, index.Path);
  if (std::optional<MainLines> kept = LoadMainLines(file, index)) {
    done = index.Games.size();
    return std::move(*kept);
  }
  MainLines lines = MainLines::Read(index, done, cancel);
  // Lines cut short by a cancel, or read under a stale index, are still returned but not kept. A
  // failed save costs only a warning.
  if (!lines.Cancelled() && !index.IsStale()) {
    if (const std::optional<std::string> problem = SaveMainLines(lines, index, file)) {
      BOOST_LOG_TRIVIAL(warning) << "The main lines of \"" << index.Path
                                 << "\" are not kept: " << *problem;
    }
  }
  return lines;
}

}  // namespace tarnel
