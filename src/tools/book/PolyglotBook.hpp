#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/book/BookMove.hpp"
#include "model/position/Position.hpp"

namespace tarnel {

// A Polyglot opening book read from its file: entries of 16 bytes (key, move, weight,
// learn; the highest byte first), sorted by key. The file is mapped into memory, so that
// opening a large book reads only its keys once, to check their order, and a probe is a
// binary search over the pages it touches.
class PolyglotBook {
 public:
  // The book in a file; none for a file that cannot be read or is no Polyglot book, with
  // the sentence that says so and names the file in *problem.
  static std::unique_ptr<PolyglotBook> Open(const std::string& path, std::string* problem);
  ~PolyglotBook();
  PolyglotBook(const PolyglotBook&) = delete;
  PolyglotBook& operator=(const PolyglotBook&) = delete;

  const std::string& Path() const { return File; }
  std::size_t size() const { return Count; }
  model::BookEntry EntryAt(std::size_t k) const;
  // The entries of one key, in the file's order.
  std::vector<model::BookEntry> EntriesOf(std::uint64_t key) const;
  // The book's moves for the position that are legal there, the heaviest first.
  std::vector<model::BookMove> MovesFor(const model::Position& position) const;

 private:
  PolyglotBook(std::string path, const unsigned char* bytes, std::size_t size);
  std::uint64_t KeyAt(std::size_t k) const;

  std::string File;
  const unsigned char* Bytes;
  std::size_t MappedSize;
  std::size_t Count;
};

// Writes the entries, sorted by key, as a Polyglot book, in one step: nothing on success,
// else the sentence naming the file.
std::optional<std::string> WriteBook(const std::string& path,
                                     const std::vector<model::BookEntry>& entries);

}  // namespace tarnel
