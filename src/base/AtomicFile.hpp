#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The system calls a file is written through; a test hands in ones that fail as a full
// disk does.
struct FileCalls {
  ssize_t (*Write)(int fd, const void* bytes, size_t count);
  int (*Sync)(int fd);
};
const FileCalls& SystemFileCalls();

// A file replaced in one step: the bytes go to a temporary of a unique name in the same
// folder, reach the disk and are renamed over the file, so a reader sees the old file or
// the new one, never a part. A file given by a symbolic link is written where the link
// leads and the link stays; the permissions (and, where allowed, the owner) of the file
// replaced are kept. A file of several names (hard links) is rewritten in its own bytes once
// the new text is on disk, so that every name reads it. A read-only file is refused. Until
// Commit succeeds the old file is untouched; a file dropped without a Commit leaves no
// temporary behind.
class AtomicFile {
 public:
  explicit AtomicFile(const std::string& path, const FileCalls& calls = SystemFileCalls());
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Appends bytes to the new content; false once anything has failed.
  bool Write(std::string_view bytes);
  // Puts the new content in place of the file. Nothing on success, else the reason as the
  // system words it ("No space left on device"); the file is then as it was.
  std::optional<std::string> Commit();

 private:
  void Fail(const std::string& reason);
  void Discard();

  FileCalls Calls;
  std::string Target;     // the file written, the links leading to it followed
  std::string Temporary;  // empty when none is open
  int Fd = -1;
  std::optional<std::string> Problem;
};

// Replaces the file by text through an AtomicFile. Nothing on success, else the sentence
// naming the file: "The file "/home/anna/games.pgn" cannot be written: No space left on
// device."
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view text);

// The sentence for a file that cannot be written, for the reason given.
std::string CannotWrite(const std::string& path, const std::string& reason);

}  // namespace tarnel
