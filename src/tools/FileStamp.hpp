#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarnel {

// What tells one state of a file's bytes from the next without reading them: its size,
// its modification time and its inode (a file replaced by a rename has a new one).
struct FileStamp {
  std::uint64_t Size = 0;
  std::int64_t ModifiedTime = 0;  // nanoseconds since the epoch
  std::uint64_t Inode = 0;

  // Nothing when the file cannot be looked at (it is gone, say).
  static std::optional<FileStamp> Of(const std::string& path);
  static std::optional<FileStamp> Of(int fd);

  bool operator==(const FileStamp& other) const {
    return Size == other.Size && ModifiedTime == other.ModifiedTime && Inode == other.Inode;
  }
  bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

}  // namespace tarnel
