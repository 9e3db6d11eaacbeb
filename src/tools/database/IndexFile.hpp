#pragma once

#include <boost/filesystem/path.hpp>
#include <optional>
#include <string>

#include "tools/PgnIndex.hpp"
#include "tools/database/IndexBytes.hpp"

namespace tarnel {

// The index of a PGN file kept on disk, so that the file opens again without a scan: in a
// folder of the cache, under a name made from the file's path.
boost::filesystem::path IndexFileOf(const boost::filesystem::path& cache, const std::string& pgn);

// What the files of the cache hold after their first bytes: their version, the machine's byte
// order, and the PGN file's path, size, time and inode as the index has them.
void PutFileStamp(ByteWriter& out, std::uint32_t version, const PgnIndex& index);

// Writes the index (a complete one, not cancelled); nothing on success, else the sentence
// naming the file.
std::optional<std::string> SaveIndexFile(const PgnIndex& index,
                                         const boost::filesystem::path& file);

// The index in the file when it is one of this program's, of this version, whole, and of
// the PGN file at pgn; nothing otherwise (missing, cut short, changed, foreign). What it
// says of the PGN file's size, time and inode is not yet compared with the file on disk.
std::optional<PgnIndex> LoadIndexFile(const boost::filesystem::path& file, const std::string& pgn);

// How an index kept on disk stands to its PGN file as it is now.
enum class IndexFit {
  Same,      // nothing changed: the index holds
  Appended,  // bytes were added at its end, those indexed are as they were
  Changed    // anything else: the file is read again
};
IndexFit FitOf(const PgnIndex& index);

// The index of the PGN file: the one kept in the cache when it still fits, brought up to
// date when the file has only grown, else a scan of the whole file; the index kept is
// replaced by the new one. progress and first are those of ScanPgnFile.
PgnIndex IndexPgnFile(const std::string& pgn, const boost::filesystem::path& cache,
                      const ScanProgress& progress = {}, const FirstGames& first = {});

}  // namespace tarnel
