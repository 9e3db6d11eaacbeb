#pragma once

#include <atomic>
#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "tools/PgnIndex.hpp"
#include "tools/database/MainLines.hpp"

namespace tarnel {

// The main lines of a PGN file's games kept on disk beside its index, so that the first
// search after the file opens again reads no game: in the same folder of the cache, under
// the index's name.
boost::filesystem::path MainLinesFileOf(const boost::filesystem::path& cache,
                                        const std::string& pgn);

// Writes the lines of the index's games (all of them, not cancelled); nothing on success,
// else the sentence naming the file.
std::optional<std::string> SaveMainLines(const MainLines& lines, const PgnIndex& index,
                                         const boost::filesystem::path& file);

// The lines in the file when it is one of this program's, of this version, whole, and
// written for this index of the file as it is (its size, time, inode and every game's
// place); nothing otherwise.
std::optional<MainLines> LoadMainLines(const boost::filesystem::path& file, const PgnIndex& index);

// The main lines of the index's games: those kept in the cache when they fit, else read
// from the file (done counts the games read) and kept for the next time.
MainLines KeptMainLines(const PgnIndex& index, const boost::filesystem::path& cache,
                        std::atomic<std::uint64_t>& done, const std::atomic<bool>& cancel);

}  // namespace tarnel
