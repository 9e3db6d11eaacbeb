/*
 * Keeps one game on disk between runs, in a file picked by the constructor, which tries the
 * numbered lock files in turn until it gets one. The other methods work on that file, and the lock
 * is held until the object is destroyed.
 */
#include "tools/RecoveryFile.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <fstream>

#include "base/AtomicFile.hpp"

namespace fs = boost::filesystem;

namespace tarnel {

namespace {

// More windows than this on one home share the last file.
constexpr int kRecoverySlots = 16;

std::string SlotName(int slot) {
  return slot == 1 ? "recovery" : "recovery-" + std::to_string(slot);
}

}  // namespace

RecoveryFile::RecoveryFile(const fs::path& folder) {
  for (int slot = 1; slot <= kRecoverySlots; ++slot) {
    // Set before the lock is tried, so with every slot held File ends as the last one, without a
    // lock.
    File = folder / (SlotName(slot) + ".pgn");
    const fs::path lock = folder / ("." + SlotName(slot) + ".lock");
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
      return;  // a folder that cannot be written: Keep will say so
    }
    // LOCK_NB makes a held lock fail at once, and the loop goes on to the next slot. The
    // descriptor won stays open, since closing it would drop the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      LockFd = fd;
      return;
    }
    ::close(fd);
  }
}

RecoveryFile::~RecoveryFile() {
  if (LockFd >= 0) {
    ::close(LockFd);
  }
}

model::notation::GameReading RecoveryFile::Restore() const {
  model::notation::GameReading reading;
  std::ifstream in(File.string(), std::ios::binary);
  if (!in) {
    return reading;
  }
  model::notation::ReadGames(in, [&](model::notation::PgnGame& game, const std::string& error) {
    if (error.empty()) {
      reading.Game = std::make_unique<model::notation::PgnGame>(std::move(game));
    } else {
      reading.Error = "The game kept in \"" + File.string() +
                      "\" cannot be restored: " + model::notation::Sentence(error);
    }
    // Stops the reading after the first game.
    return false;
  });
  return reading;
}

std::optional<std::string> RecoveryFile::Keep(const model::notation::PgnGame& game) {
  return WriteFileAtomically(File.string(), model::notation::PgnText(game));
}

void RecoveryFile::Clear() {
  boost::system::error_code ignored;
  fs::remove(File, ignored);
}

}  // namespace tarnel
