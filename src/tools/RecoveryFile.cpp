/*
 * Keeps one game per slot on disk and finds those that ended processes left behind. An flock on a
 * hidden lock file beside the slot's .pgn marks the slot as in use for as long as the descriptor
 * stays open. Keep and Clear put a request in Next under Guard; WriteInTurn takes it up and
 * touches the disk with Guard released. Done signals both ways: new work to the writer, finished
 * work to Flush. Guard does not cover File, Slot and LockFd, so a request carries its own copy of
 * the path.
 */
#include "tools/RecoveryFile.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "base/AtomicFile.hpp"

namespace fs = boost::filesystem;

namespace tarnel {

namespace {

// More windows than this on one home share the last file.
constexpr int kRecoverySlots = 16;
constexpr std::size_t kReadBlock = 1 << 16;

std::string SlotName(int slot) {
  return slot == 1 ? "recovery" : "recovery-" + std::to_string(slot);
}

fs::path SlotFile(const fs::path& folder, int slot) { return folder / (SlotName(slot) + ".pgn"); }

// The slot's lock, taken when no running window holds it; -1 otherwise. Sets *opened to
// false when the lock file cannot even be made.
int TakeLock(const fs::path& folder, int slot, bool* opened) {
  // The lock has a file of its own (".recovery-2.lock" for slot 2) because Remove may unlink the
  // .pgn while the slot stays held.
  const fs::path lock = folder / ("." + SlotName(slot) + ".lock");
  // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, which would
  // hold the lock after this process ends.
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  *opened = fd >= 0;
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string CannotRestore(const fs::path& file, const std::string& reason) {
  return "The game kept in \"" + file.string() + "\" cannot be restored: " + reason;
}

std::string ErrnoSentence() { return std::string(std::strerror(errno)) + "."; }

// The file's bytes, read without waiting on a pipe or a device; nothing and the reason when
// it is no plain file or a read fails. A missing file holds nothing.
std::optional<std::string> ReadPlainFile(const fs::path& file, std::string* problem) {
  // O_NONBLOCK lets the open of a pipe without a writer return at once, so that the type check
  // below can refuse it.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) {
      *problem = ErrnoSentence();
    }
    return std::nullopt;
  }
  std::string bytes;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    *problem = ErrnoSentence();
  } else if (!S_ISREG(status.st_mode)) {
    *problem = "it is not a file.";
  }
  std::vector<char> block(kReadBlock);
  // The reason doubles as the loop's condition: one found above skips the reading, so *problem
  // must come in empty.
  while (problem->empty()) {
    const ssize_t got = ::read(fd, block.data(), block.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      *problem = ErrnoSentence();
    } else if (got == 0) {
      break;
    } else {
      bytes.append(block.data(), static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  if (!problem->empty()) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

LeftGame::LeftGame(fs::path file, int lockFd) : File(std::move(file)), LockFd(lockFd) {}

LeftGame::~LeftGame() {
  if (LockFd >= 0) {
    ::close(LockFd);
  }
}

model::notation::GameReading LeftGame::Read() const {
  model::notation::GameReading reading;
  std::string problem;
  const std::optional<std::string> bytes = ReadPlainFile(File, &problem);
  // No bytes and no problem means a missing file, which leaves both Game and Error unset.
  if (!bytes) {
    if (!problem.empty()) {
      reading.Error = CannotRestore(File, problem);
    }
    return reading;
  }
  std::istringstream in(*bytes);
  model::notation::ReadGames(in, [&](model::notation::PgnGame& game, const std::string& error) {
    if (error.empty()) {
      reading.Game = std::make_unique<model::notation::PgnGame>(std::move(game));
    } else {
      reading.Error = CannotRestore(File, model::notation::Sentence(error));
    }
    return false;
  });
  return reading;
}

void LeftGame::Remove() const {
  struct stat status {};
  // lstat looks at a link itself, so a link to a folder is unlinked while a real folder stays.
  if (::lstat(File.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) {
    ::unlink(File.c_str());
  }
}

RecoveryFile::RecoveryFile(const fs::path& folder) : Folder(folder) {
  for (Slot = 1; Slot <= kRecoverySlots; ++Slot) {
    File = SlotFile(folder, Slot);
    bool opened = false;
    LockFd = TakeLock(folder, Slot, &opened);
    if (!opened || LockFd >= 0) {
      return;  // a folder that cannot be written: Keep will say so
    }
  }
  // With every slot locked the loop ends at 17; Slot goes back to 16, whose path File already
  // holds, and LockFd stays -1.
  Slot = kRecoverySlots;
}

RecoveryFile::~RecoveryFile() {
  {
    // Set under Guard, so that the writer cannot miss it between testing its condition and going
    // to sleep.
    const std::lock_guard<std::mutex> lock(Guard);
    Ending = true;
  }
  Done.notify_all();
  if (Writer.joinable()) {
    Writer.join();  // what was asked last is done first
  }
  // Released only after the writer has joined: until then a last write may still go to this slot's
  // file.
  if (LockFd >= 0) {
    ::close(LockFd);
  }
}

model::notation::GameReading RecoveryFile::Restore() const { return LeftGame(File, -1).Read(); }

std::vector<std::unique_ptr<LeftGame>> RecoveryFile::LeftGames() const {
  std::vector<std::unique_ptr<LeftGame>> games;
  boost::system::error_code error;
  // symlink_status counts a dangling link as present, and the error code keeps a failed look from
  // throwing.
  if (fs::exists(fs::symlink_status(File, error))) {
    games.push_back(std::make_unique<LeftGame>(File, -1));
  }
  for (int slot = 1; slot <= kRecoverySlots; ++slot) {
    const fs::path file = SlotFile(Folder, slot);
    if (slot == Slot || !fs::exists(fs::symlink_status(file, error))) {
      continue;
    }
    bool opened = false;
    const int lock = TakeLock(Folder, slot, &opened);
    if (lock >= 0) {
      // The lock passes to the LeftGame, which holds the slot until it is destroyed.
      games.push_back(std::make_unique<LeftGame>(file, lock));
    }
  }
  return games;
}

std::optional<std::string> RecoveryFile::Keep(const model::notation::PgnGame& game) {
  Ask(Wanted{File, model::notation::PgnText(game)});
  // This write has usually not ended yet, so its failure shows in a later Keep or in Flush.
  const std::lock_guard<std::mutex> lock(Guard);
  return Problem;
}

void RecoveryFile::Clear() { Ask(Wanted{File, std::nullopt}); }

std::optional<std::string> RecoveryFile::Flush() {
  std::unique_lock<std::mutex> lock(Guard);
  // Next is already empty while the writer works on the text it took, so testing it alone would
  // return in the middle of a write.
  Done.wait(lock, [this] { return !Next && !Writing; });
  return Problem;
}

void RecoveryFile::Ask(Wanted wanted) {
  {
    const std::lock_guard<std::mutex> lock(Guard);
    Next = std::move(wanted);  // an older text not yet written is outdated
    if (!Writer.joinable()) {
      Writer = std::thread(&RecoveryFile::WriteInTurn, this);
    }
  }
  Done.notify_all();
}

void RecoveryFile::WriteInTurn() {
  std::unique_lock<std::mutex> lock(Guard);
  while (true) {
    Done.wait(lock, [this] { return Next || Ending; });
    // Next is tested before Ending counts, so a request still pending at the end is carried out
    // before the thread returns.
    if (!Next) {
      return;
    }
    const Wanted wanted = std::move(*Next);
    Next.reset();
    // Set before Guard is released, so that Flush sees no gap between the request taken and its
    // write.
    Writing = true;
    lock.unlock();
    std::optional<std::string> problem;
    if (wanted.Text) {
      problem = WriteFileAtomically(wanted.File.string(), *wanted.Text);
    } else {
      LeftGame(wanted.File, -1).Remove();
    }
    lock.lock();
    Writing = false;
    // A removal leaves Problem as the last write of a text set it.
    if (wanted.Text) {
      Problem = problem;
    }
    Done.notify_all();
  }
}

void RecoveryFile::StepAside() {
  boost::system::error_code error;
  for (int slot = 1; slot <= kRecoverySlots; ++slot) {
    // A slot with a file is passed over even when unlocked, since that file may hold a game still
    // to be restored.
    if (slot == Slot || fs::exists(fs::symlink_status(SlotFile(Folder, slot), error))) {
      continue;
    }
    bool opened = false;
    const int lock = TakeLock(Folder, slot, &opened);
    if (lock >= 0) {
      // The old lock goes only once the new one is held; from then on another window can offer the
      // game left in the old file.
      if (LockFd >= 0) {
        ::close(LockFd);
      }
      LockFd = lock;
      Slot = slot;
      File = SlotFile(Folder, slot);
      return;
    }
  }
}

}  // namespace tarnel
