#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tarnel {

// The hash that the files kept in the cache end with, and that names them.
std::uint64_t HashOf(const char* bytes, std::size_t count);

// The whole file in one read; empty when it cannot be read.
std::string FileContents(const std::string& file);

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
