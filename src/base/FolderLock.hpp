#pragma once

#include <boost/filesystem/path.hpp>

namespace tarnel {

// An exclusive lock on a folder, held from construction to destruction, so that processes
// (or threads) working on the folder's files take turns. It waits for the lock; the system
// drops it with the process, however that ends. A folder that cannot be opened is not
// locked, and the work goes on without it.
class FolderLock {
 public:
  explicit FolderLock(const boost::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Whether the lock is held on the folder that path names now: false once the folder
  // locked has been moved or removed, or when it could not be locked.
  bool Holds(const boost::filesystem::path& folder) const;

 private:
  int Fd;
};

}  // namespace tarnel
