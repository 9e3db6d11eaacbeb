#include "tools/database/IndexBytes.hpp"

#include <algorithm>
#include <fstream>

namespace tarnel {

namespace {

std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
  hash ^= word * 0x9E3779B97F4A7C15ull;
  hash = (hash << 31) | (hash >> 33);
  return hash * 0xBF58476D1CE4E5B9ull;
}

}  // namespace

std::uint64_t HashOf(const char* bytes, std::size_t count) {
  std::uint64_t hash = count;
  std::size_t k = 0;
  for (; k + 8 <= count; k += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + k, 8);
    hash = Mix(hash, word);
  }
  std::uint64_t rest = 0;
  std::memcpy(&rest, bytes + k, count - k);
  return Mix(hash, rest);
}

std::string FileContents(const std::string& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    return {};
  }
  return bytes;
}

}  // namespace tarnel
