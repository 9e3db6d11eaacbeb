#include "base/AtomicFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <cstring>
#include <vector>

namespace fs = boost::filesystem;

namespace tarnel {

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMostLinksFollowed = 40;
constexpr int kTemporaryNameTries = 16;
constexpr std::size_t kRewriteBlock = 1 << 20;

// Reads errno, so it has to run before another call can change it.
std::string ErrnoText() { return std::strerror(errno); }

// The file the path leads to: each symbolic link replaced by what it points at (relative
// to the link's own folder), also when the last one points at nothing yet.
std::optional<fs::path> FollowLinks(fs::path path, std::string* problem) {
  // Forty links pass, since the last round only finds that the path is no link; a forty-first ends
  // in ELOOP.
  for (int links = 0; links <= kMostLinksFollowed; ++links) {
    boost::system::error_code error;
    // A path that is missing or cannot be examined also counts as no link; opening the temporary
    // then shows the trouble.
    if (!fs::is_symlink(fs::symlink_status(path, error))) {
      return path;
    }
    const fs::path next = fs::read_symlink(path, error);
    if (error) {
      *problem = error.message();
      return std::nullopt;
    }
    // A link /a/x that holds "b/c" leads to /a/b/c.
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  *problem = std::strerror(ELOOP);
  return std::nullopt;
}

int OpenUniqueTemporary(const fs::path& target, std::string* name) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
    const fs::path candidate =
        folder / fs::unique_path("." + target.filename().string() + ".%%%%%%%%.tmp");
    const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      *name = candidate.string();
      return fd;
    }
  }
  return -1;
}

// The old file's permissions and owner carry over to the new one; an owner the process may
// not give is left as it is.
void KeepModeAndOwner(int fd, const std::string& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) != 0) {
    return;
  }
  ::fchmod(fd, existing.st_mode & 07777);
  // Another user's file keeps at least its group; a group not the user's stays as it is.
  if (::fchown(fd, existing.st_uid, existing.st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid) != 0) {
    return;
  }
}

// A file no one may write to, or one this user may not: it is refused rather than replaced,
// since the rename would need only the folder's permission.
bool IsReadOnly(const std::string& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) != 0) {
    return false;
  }
  if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    return true;
  }
  if (existing.st_uid == ::geteuid()) {
    return (existing.st_mode & S_IWUSR) == 0;
  }
  return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0;
}

// A file of several names (hard links) keeps them all only when its own bytes are rewritten:
// a rename would give one name a new file and leave the others the old text.
bool HasOtherNames(const std::string& target) {
  struct stat existing {};
  return ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
         existing.st_nlink > 1;
}

// Copies the temporary's bytes over the file's own, once the room they need is taken, so a
// full disk refuses before a byte of the file changes. Nothing, or the reason.
std::optional<std::string> RewriteInPlace(int temporary, const std::string& target,
                                          const FileCalls& calls) {
  const off_t size = ::lseek(temporary, 0, SEEK_END);
  if (size < 0 || ::lseek(temporary, 0, SEEK_SET) < 0) {
    return ErrnoText();
  }
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    return ErrnoText();
  }
  std::optional<std::string> problem;
  if (const int error = ::posix_fallocate(fd, 0, size > 0 ? size : 1); error != 0) {
    problem = std::strerror(error);
  }
  std::vector<char> block(kRewriteBlock);
  for (off_t done = 0; !problem && done < size;) {
    const ssize_t got = ::read(temporary, block.data(), block.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      problem = got == 0 ? std::string("the new text ended early") : ErrnoText();
      break;
    }
    for (ssize_t put = 0; !problem && put < got;) {
      const ssize_t written = calls.Write(fd, block.data() + put, static_cast<size_t>(got - put));
      if (written < 0 && errno == EINTR) {
        continue;
      }
      if (written <= 0) {
        problem = written == 0 ? std::strerror(ENOSPC) : ErrnoText();
      } else {
        put += written;
      }
    }
    done += got;
  }
  if (!problem && (::ftruncate(fd, size) != 0 || calls.Sync(fd) != 0)) {
    problem = ErrnoText();
  }
  if (::close(fd) != 0 && !problem) {
    problem = ErrnoText();
  }
  return problem;
}

// The rename reaches the disk with the folder's entry.
void SyncFolder(const std::string& target) {
  const fs::path folder =
      fs::path(target).has_parent_path() ? fs::path(target).parent_path() : fs::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

const FileCalls& SystemFileCalls() {
  static const FileCalls calls{&::write, &::fsync};
  return calls;
}

AtomicFile::AtomicFile(const std::string& path, const FileCalls& calls) : Calls(calls) {
  std::string problem;
  const std::optional<fs::path> target = FollowLinks(path, &problem);
  if (!target) {
    Fail(problem);
    return;
  }
  Target = target->string();
  if (IsReadOnly(Target)) {
    Fail("it is read-only");
    return;
  }
  Fd = OpenUniqueTemporary(*target, &Temporary);
  if (Fd < 0) {
    Temporary.clear();
    Fail(ErrnoText());
    return;
  }
  KeepModeAndOwner(Fd, Target);
}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Write(std::string_view bytes) {
  while (!Problem && !bytes.empty()) {
    const ssize_t written = Calls.Write(Fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    // Zero bytes taken counts as a full disk; trying again could loop forever.
    if (written <= 0) {
      Fail(written == 0 ? std::strerror(ENOSPC) : ErrnoText());
    } else {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  return !Problem;
}

std::optional<std::string> AtomicFile::Commit() {
  if (!Problem && Calls.Sync(Fd) != 0) {
    Fail(ErrnoText());
  }
  if (!Problem) {
    if (HasOtherNames(Target)) {
      if (const auto problem = RewriteInPlace(Fd, Target, Calls)) {
        Fail(*problem);
      }
      Discard();
      return Problem;
    }
    const int fd = Fd;
    Fd = -1;
    if (::close(fd) != 0) {
      Fail(ErrnoText());
    } else if (::rename(Temporary.c_str(), Target.c_str()) != 0) {
      Fail(ErrnoText());
    } else {
      Temporary.clear();
      SyncFolder(Target);
    }
  }
  Discard();
  return Problem;
}

void AtomicFile::Fail(const std::string& reason) {
  if (!Problem) {
    Problem = reason;
  }
}

void AtomicFile::Discard() {
  if (Fd >= 0) {
    ::close(Fd);
    Fd = -1;
  }
  if (!Temporary.empty()) {
    ::unlink(Temporary.c_str());
    Temporary.clear();
  }
}

std::string CannotWrite(const std::string& path, const std::string& reason) {
  return "The file \"" + path + "\" cannot be written: " + reason + ".";
}

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view text) {
  AtomicFile file(path);
  file.Write(text);
  if (const auto problem = file.Commit()) {
    return CannotWrite(path, *problem);
  }
  return std::nullopt;
}

}  // namespace tarnel
