/*
 * Both overloads of Of ask the system for a file's status, by path or by open descriptor, and give
 * nothing when that fails.
 */
#include "tools/FileStamp.hpp"

#include <sys/stat.h>

namespace tarnel {

namespace {

FileStamp StampOf(const struct stat& status) {
  FileStamp stamp;
  stamp.Size = static_cast<std::uint64_t>(status.st_size);
  // Widened to 64 bits before multiplying: 2 seconds and 5 nanoseconds give 2000000005.
  stamp.ModifiedTime =
      static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  stamp.Inode = static_cast<std::uint64_t>(status.st_ino);
  return stamp;
}

}  // namespace

std::optional<FileStamp> FileStamp::Of(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    return std::nullopt;
  }
  return StampOf(status);
}

std::optional<FileStamp> FileStamp::Of(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    return std::nullopt;
  }
  return StampOf(status);
}

}  // namespace tarnel
