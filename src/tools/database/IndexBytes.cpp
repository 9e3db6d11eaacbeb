/*
 * Hashes, writes and reads back the files of the cache, each ended by a hash of what stands before
 * it. ByteWriter gathers bytes, hashing and writing them out whenever enough are held, and Seal
 * adds the hash and commits. MappedFile maps a file, and Checked goes through it once to prove the
 * hash before giving out the part between, which the caller then reads a second time. ByteHash
 * underlies both and gives one value however the bytes are divided into parts.
 */
#include "tools/database/IndexBytes.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace tarnel {

namespace {

// Read bytes are given back, and bytes to write written, a few mebibytes at a time.
constexpr std::size_t kReleaseBytes = 8 << 20;
constexpr std::size_t kSpillBytes = 4 << 20;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
  hash ^= word * 0x9E3779B97F4A7C15ull;
  hash = (hash << 31) | (hash >> 33);
  return hash * 0xBF58476D1CE4E5B9ull;
}

}  // namespace

void ByteHash::Add(std::string_view bytes) {
  // With nothing waiting, 20 bytes go as 8 through Rest, 8 straight from the input, and 4 left in
  // Rest for the next call or for Value.
  while (!bytes.empty()) {
    const std::size_t taken = std::min(bytes.size(), sizeof Rest - RestCount);
    std::memcpy(Rest + RestCount, bytes.data(), taken);
    RestCount += taken;
    bytes.remove_prefix(taken);
    if (RestCount == sizeof Rest) {
      std::uint64_t word;
      std::memcpy(&word, Rest, sizeof word);
      Hash = Mix(Hash, word);
      RestCount = 0;
    }
    for (; bytes.size() >= 8 && RestCount == 0; bytes.remove_prefix(8)) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data(), sizeof word);
      Hash = Mix(Hash, word);
    }
  }
}

std::uint64_t ByteHash::Value() const {
  std::uint64_t rest = 0;
  std::memcpy(&rest, Rest, RestCount);
  return Mix(Hash, rest);
}

std::uint64_t HashOf(const char* bytes, std::size_t count) {
  // Seeding with the count tells apart inputs that differ only in zero bytes at the end, which the
  // padding in Value could make equal.
  ByteHash hash(count);
  hash.Add({bytes, count});
  return hash.Value();
}

void ByteWriter::PutBytes(std::string_view bytes) {
  Bytes.append(bytes);
  if (File != nullptr && Bytes.size() >= kSpillBytes) {
    Spill();
  }
}

void ByteWriter::Spill() {
  Hash.Add(Bytes);
  File->Write(Bytes);
  Bytes.clear();
}

std::optional<std::string> ByteWriter::Seal(const std::string& path) {
  Hash.Add(Bytes);
  // The hash is taken before it is appended, so it covers the bytes before it and not itself, as
  // Checked expects.
  const std::uint64_t hash = Hash.Value();
  Bytes.append(reinterpret_cast<const char*>(&hash), sizeof hash);
  File->Write(Bytes);
  Bytes.clear();
  if (const auto problem = File->Commit()) {
    return CannotWrite(path, *problem);
  }
  return std::nullopt;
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
  // Only whole pages go: offset 10,000,000 with pages of 4096 bytes gives an end of 9,998,336.
  const std::size_t end = std::min(offset, Size) / page * page;
  if (end >= Released + kReleaseBytes) {
    ::madvise(const_cast<char*>(Data) + Released, end - Released, MADV_DONTNEED);
    Released = end;
  }
}

std::optional<std::string_view> MappedFile::Checked(std::string_view magic) {
  // The length is tested first, so that body below cannot wrap round below zero.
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
  ByteHash hash;
  for (std::size_t at = 0; at < count; at += kReleaseBytes) {
    hash.Add(Bytes().substr(at, std::min(kReleaseBytes, count - at)));
    Done(at + kReleaseBytes);
  }
  Released = 0;  // read again from the start
  return hash.Value();
}

}  // namespace tarnel
