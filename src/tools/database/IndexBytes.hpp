#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/AtomicFile.hpp"

namespace tarnel {

// A hash of bytes given a part at a time.
class ByteHash {
 public:
  explicit ByteHash(std::uint64_t seed = 0) : Hash(seed) {}
  void Add(std::string_view bytes);
  std::uint64_t Value() const;

 private:
  std::uint64_t Hash;
  char Rest[8] = {};  // the bytes of a word not yet whole
  std::size_t RestCount = 0;
};

// The hash that names the files kept in the cache (seeded with the count of bytes); the
// files end with the hash of what they hold, seeded with 0.
std::uint64_t HashOf(const char* bytes, std::size_t count);

// A file of the cache mapped for reading once from its start to its end: what has been read
// is given back as the reading goes on, so that a large file is never held whole. The cache's
// files are replaced by a rename, never cut short in place, so the mapping stays whole.
class MappedFile {
 public:
  explicit MappedFile(const std::string& file);  // empty when it cannot be read
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view Bytes() const { return {Data, Size}; }
  // The bytes before offset are read: their pages may go.
  void Done(std::size_t offset);
  // What stands between the magic bytes the file starts with and the hash it ends with, when
  // it starts with them and the hash holds; nothing otherwise.
  std::optional<std::string_view> Checked(std::string_view magic);

 private:
  std::uint64_t HashOfFirst(std::size_t count);

  const char* Data = nullptr;
  std::size_t Size = 0;
  std::size_t Released = 0;
};

// The numbers of a file kept in the cache, one after the other in the machine's order: into
// Bytes, or, given a file, into it a few mebibytes at a time, so that a large file is never
// held whole.
class ByteWriter {
 public:
  ByteWriter() = default;
  explicit ByteWriter(AtomicFile& file) : File(&file) {}

  template <typename Number>
  void Put(Number number) {
    PutBytes({reinterpret_cast<const char*>(&number), sizeof number});
  }
  template <typename Number>
  void PutAll(const Number* numbers, std::size_t count) {
    PutBytes({reinterpret_cast<const char*>(numbers), count * sizeof(Number)});
  }
  void PutText(const std::string& text) {
    Put(static_cast<std::uint32_t>(text.size()));
    PutBytes(text);
  }
  void PutBytes(std::string_view bytes);
  // Ends the file given with the hash of all put into it and puts it in place of the one named
  // path; nothing on success, else the sentence naming it.
  std::optional<std::string> Seal(const std::string& path);

  std::string Bytes;  // those not yet written

 private:
  void Spill();

  AtomicFile* File = nullptr;
  ByteHash Hash;
};

// Reads what ByteWriter wrote, never past the end: a read past it makes the whole reading
// fail.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : Bytes(bytes) {}

  template <typename Number>
  Number Get() {
    Number number{};
    GetAll(&number, 1);
    return number;
  }
  // Reads count numbers into numbers, or none when fewer are left.
  template <typename Number>
  bool GetAll(Number* numbers, std::size_t count) {
    if ((Bytes.size() - At) / sizeof(Number) < count) {
      Fail();
      return false;
    }
    std::memcpy(static_cast<void*>(numbers), Bytes.data() + At, count * sizeof(Number));
    At += count * sizeof(Number);
    return true;
  }
  std::string_view GetText() {
    const auto size = Get<std::uint32_t>();
    if (Bytes.size() - At < size) {
      Fail();
      return {};
    }
    const std::string_view text = Bytes.substr(At, size);
    At += size;
    return text;
  }
  bool Ok() const { return !Failed; }
  std::size_t Left() const { return Bytes.size() - At; }
  std::size_t Read() const { return At; }

 private:
  void Fail() {
    Failed = true;
    At = Bytes.size();
  }

  std::string_view Bytes;
  std::size_t At = 0;
  bool Failed = false;
};

}  // namespace tarnel
