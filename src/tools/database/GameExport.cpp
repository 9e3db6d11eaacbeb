/*
 * Copies the chosen games' bytes from the indexed file into "<path>.part", then renames that over
 * path. On failure after the part file is opened, the error returns remove it and leave path as it
 * was.
 */
#include "tools/database/GameExport.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace tarnel {

namespace {

std::string Failure(const char* what, const std::string& path) {
  return std::string("The file \"") + path + "\" cannot be " + what + ": " + std::strerror(errno) +
         ".";
}

// The line end the game's own text uses, for the blank line after it.
const char* LineEndOf(const std::string& text) {
  // The first line end closes the game's last line, the second makes the blank one.
  return text.find("\r\n") != std::string::npos ? "\r\n\r\n" : "\n\n";
}

}  // namespace

std::string ExportGames(const PgnIndex& index, const std::vector<std::size_t>& games,
                        const std::string& path) {
  std::ifstream source(index.Path, std::ios::binary);
  if (!source) {
    return Failure("read", index.Path);
  }
  const std::string part = path + ".part";
  std::ofstream target(part, std::ios::binary | std::ios::trunc);
  if (!target) {
    return Failure("written", path);
  }
  std::string text;
  for (const std::size_t game : games) {
    const IndexedGame& indexed = index.Games.at(game);
    text.resize(indexed.TextLength);
    source.seekg(static_cast<std::streamoff>(indexed.Offset));
    if (!source.read(text.data(), static_cast<std::streamsize>(text.size()))) {
      std::remove(part.c_str());
      return "The file \"" + index.Path + "\" has changed since it was opened: open it again.";
    }
    target << text << LineEndOf(text);
  }
  // Closing writes out what is still buffered, so the check below also sees a failure of the last
  // write.
  target.close();
  if (!target || std::rename(part.c_str(), path.c_str()) != 0) {
    // The sentence is built before the removal, which could change errno.
    const std::string failure = Failure("written", path);
    std::remove(part.c_str());
    return failure;
  }
  return "";
}

}  // namespace tarnel
