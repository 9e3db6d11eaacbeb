#include "tools/database/IndexBytes.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace tarnel {

namespace {

// Read bytes are given back a few mebibytes at a time.
constexpr std::size_t kReleaseBytes = 8 << 20;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
  hash ^= word * 0x9E3779B97F4A7C15ull;
  hash = (hash << 31) | (hash >> 33);
  return hash * 0xBF58476D1CE4E5B9ull;
}

std::uint64_t MixWords(std::uint64_t hash, const char* bytes, std::size_t words) {
  for (std::size_t k = 0; k < words; ++k) {
    std::uint64_t word;
    std::memcpy(&word, bytes + 8 * k, 8);
    hash = Mix(hash, word);
  }
  return hash;
}

std::uint64_t MixRest(std::uint64_t hash, const char* bytes, std::size_t count) {
  std::uint64_t rest = 0;
  std::memcpy(&rest, bytes, count);
  return Mix(hash, rest);
}

}  // namespace

std::uint64_t HashOf(const char* bytes, std::size_t count) {
  const std::size_t words = count / 8;
  return MixRest(MixWords(count, bytes, words), bytes + 8 * words, count % 8);
}

MappedFile::MappedFile(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return;
  }
  struct stat status {};
  if (::fstat(fd, &status) == 0 && status.st_size > 0) {
    void* data =
        ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data != MAP_FAILED) {
      Data = static_cast<const char*>(data);
      Size = static_cast<std::size_t>(status.st_size);
      ::madvise(data, Size, MADV_SEQUENTIAL);
    }
  }
  ::close(fd);
}

MappedFile::~MappedFile() {
  if (Data != nullptr) {
    ::munmap(const_cast<char*>(Data), Size);
  }
}

void MappedFile::Done(std::size_t offset) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t end = std::min(offset, Size) / page * page;
  if (end >= Released + kReleaseBytes) {
    ::madvise(const_cast<char*>(Data) + Released, end - Released, MADV_DONTNEED);
    Released = end;
  }
}

std::optional<std::string_view> MappedFile::Checked(std::string_view magic) {
  if (Size < magic.size() + 8 || Bytes().substr(0, magic.size()) != magic) {
    return std::nullopt;
  }
  const std::size_t body = Size - 8;
  std::uint64_t stored;
  std::memcpy(&stored, Data + body, 8);
  if (stored != HashOfFirst(body)) {
    return std::nullopt;  // cut short or changed
  }
  return Bytes().substr(magic.size(), body - magic.size());
}

std::uint64_t MappedFile::HashOfFirst(std::size_t count) {
  std::uint64_t hash = count;
  std::size_t at = 0;
  for (; count - at >= kReleaseBytes; at += kReleaseBytes) {
    hash = MixWords(hash, Data + at, kReleaseBytes / 8);
    Done(at + kReleaseBytes);
  }
  const std::size_t words = (count - at) / 8;
  hash = MixRest(MixWords(hash, Data + at, words), Data + at + 8 * words, (count - at) % 8);
  Released = 0;  // read again from the start
  return hash;
}

}  // namespace tarnel
