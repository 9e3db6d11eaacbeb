#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The hash that the files kept in the cache end with, and that names them.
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

// The numbers of a file kept in the cache, one after the other in the machine's order.
class ByteWriter {
 public:
  template <typename Number>
  void Put(Number number) {
    Bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
  }
  template <typename Number>
  void PutAll(const Number* numbers, std::size_t count) {
    Bytes.append(reinterpret_cast<const char*>(numbers), count * sizeof(Number));
  }
  void PutText(const std::string& text) {
    Put(static_cast<std::uint32_t>(text.size()));
    Bytes += text;
  }
  std::string Bytes;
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
