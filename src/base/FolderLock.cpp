/*
 * Holds an exclusive flock on a descriptor of the folder itself, so no separate lock file is
 * needed; closing the descriptor releases the lock.
 */
#include "base/FolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace tarnel {

FolderLock::FolderLock(const boost::filesystem::path& folder)
    : Fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (Fd >= 0 && ::flock(Fd, LOCK_EX) != 0) {
    ::close(std::exchange(Fd, -1));
  }
}

FolderLock::~FolderLock() {
  if (Fd >= 0) {
    ::close(Fd);
  }
}

bool FolderLock::Holds(const boost::filesystem::path& folder) const {
  // Device and inode are compared because the descriptor stays with the locked folder when its
  // path comes to name another.
  struct stat locked {};
  struct stat named {};
  return Fd >= 0 && ::fstat(Fd, &locked) == 0 && ::stat(folder.c_str(), &named) == 0 &&
         locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

}  // namespace tarnel
