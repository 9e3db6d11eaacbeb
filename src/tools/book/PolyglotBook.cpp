/*
 * Reads and writes books of fixed-size entries. Open lets a book out only after checking that it
 * is a regular file, holds whole entries and has keys that do not decrease; EntriesOf relies on
 * that order to bisect the mapped bytes. The object owns the mapping until its destructor, while
 * the entries it returns are decoded copies. WriteBook keeps the order it is given, so its caller
 * must sort.
 */
#include "tools/book/PolyglotBook.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/AtomicFile.hpp"

namespace tarnel {

namespace {

constexpr std::size_t kEntrySize = 16;

// Built by shifts, so the host's byte order and alignment do not matter: bytes 01 02 give 1 * 256
// + 2 = 258. A count above 8 would push the first bytes out.
std::uint64_t BigEndian(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int k = 0; k < count; ++k) {
    value = value << 8 | bytes[k];
  }
  return value;
}

void PutBigEndian(std::uint64_t value, int count, std::string& out) {
  for (int k = count - 1; k >= 0; --k) {
    out += static_cast<char>(value >> (8 * k) & 0xFF);
  }
}

std::string Refusal(const std::string& path, const std::string& reason) {
  return "The book \"" + path + "\" " + reason + ".";
}

// Equal neighbours pass, since a key has one entry for each of its moves; a book of no entries or
// one passes too.
bool SortedByKey(const PolyglotBook& book) {
  for (std::size_t k = 1; k < book.size(); ++k) {
    if (book.EntryAt(k).Key < book.EntryAt(k - 1).Key) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<PolyglotBook> PolyglotBook::Open(const std::string& path, std::string* problem) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    // Opening a folder read-only succeeds and leaves no errno to report, so the reason is supplied
    // here.
    const int error = fd < 0 ? errno : EISDIR;
    if (fd >= 0) {
      ::close(fd);
    }
    *problem = Refusal(path, std::string("cannot be read: ") + std::strerror(error));
    return nullptr;
  }
  const auto size = static_cast<std::size_t>(status.st_size);
  if (size % kEntrySize != 0) {
    ::close(fd);
    *problem = Refusal(path, "is not a Polyglot book: its size, " + std::to_string(size) +
                                 " bytes, is not a whole number of 16-byte entries");
    return nullptr;
  }
  // mmap refuses a length of zero, so an empty file keeps a null pointer and becomes a book
  // without entries.
  void* mapped = size == 0 ? nullptr : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  // Saved before close, which may change errno; the mapping itself outlives the descriptor.
  const int error = errno;
  ::close(fd);
  if (mapped == MAP_FAILED) {
    *problem = Refusal(path, std::string("cannot be read: ") + std::strerror(error));
    return nullptr;
  }
  // From here the book owns the mapping, so the refusal below unmaps it too.
  std::unique_ptr<PolyglotBook> book(
      new PolyglotBook(path, static_cast<const unsigned char*>(mapped), size));
  if (!SortedByKey(*book)) {
    *problem = Refusal(path, "is not a Polyglot book: its entries are not sorted by key");
    return nullptr;
  }
  return book;
}

PolyglotBook::PolyglotBook(std::string path, const unsigned char* bytes, std::size_t size)
    : File(std::move(path)), Bytes(bytes), MappedSize(size), Count(size / kEntrySize) {}

PolyglotBook::~PolyglotBook() {
  if (Bytes != nullptr) {
    ::munmap(const_cast<unsigned char*>(Bytes), MappedSize);
  }
}

// Nothing checks k here or in EntryAt: it must be below Count.
std::uint64_t PolyglotBook::KeyAt(std::size_t k) const {
  return BigEndian(Bytes + k * kEntrySize, 8);
}

model::BookEntry PolyglotBook::EntryAt(std::size_t k) const {
  const unsigned char* entry = Bytes + k * kEntrySize;
  return {BigEndian(entry, 8), static_cast<std::uint16_t>(BigEndian(entry + 8, 2)),
          static_cast<std::uint16_t>(BigEndian(entry + 10, 2)),
          static_cast<std::uint32_t>(BigEndian(entry + 12, 4))};
}

// The first entry of the key by bisection, then the run of entries that share it.
std::vector<model::BookEntry> PolyglotBook::EntriesOf(std::uint64_t key) const {
  std::size_t low = 0;
  std::size_t high = Count;
  // Entries before low have smaller keys, those from high on do not. For key 5 in 3, 5, 5, 9, high
  // drops to 2, then 1, and low rises to 1, the first match. An absent key yields an empty run.
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (KeyAt(middle) < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  std::vector<model::BookEntry> entries;
  for (std::size_t k = low; k < Count && KeyAt(k) == key; ++k) {
    entries.push_back(EntryAt(k));
  }
  return entries;
}

std::vector<model::BookMove> PolyglotBook::MovesFor(const model::Position& position) const {
  return model::BookMovesOf(position, EntriesOf(position.Key()));
}

std::optional<std::string> WriteBook(const std::string& path,
                                     const std::vector<model::BookEntry>& entries) {
  std::string bytes;
  bytes.reserve(entries.size() * kEntrySize);
  for (const model::BookEntry& entry : entries) {
    PutBigEndian(entry.Key, 8, bytes);
    PutBigEndian(entry.Move, 2, bytes);
    PutBigEndian(entry.Weight, 2, bytes);
    PutBigEndian(entry.Learn, 4, bytes);
  }
  return WriteFileAtomically(path, bytes);
}

}  // namespace tarnel
