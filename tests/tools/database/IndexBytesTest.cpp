/*
 * Writes a file through ByteWriter and AtomicFile, maps it again and checks that the body comes
 * back only with the right magic and undamaged content. The same fixed pseudo-random bytes are
 * made on each run, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/TempDirectory.hpp"
#include "tools/database/IndexBytes.hpp"

namespace tarnel {
namespace {

// Bytes of no pattern a word would repeat, count of them.
std::string Bytes(std::size_t count) {
  std::string bytes(count, '\0');
  std::uint32_t state = 12345;
  for (char& byte : bytes) {
    // The unsigned product wraps at 32 bits, as the generator needs. The top byte is taken because
    // the low bits of such a generator repeat after short periods.
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

TEST(IndexBytesTest, AFileWrittenInPartsReadsBackWithItsHashWhateverItsSize) {
  const test::TempDirectory directory;
  const std::string path = (directory.Path() / "cache.file").string();
  // Around the writer's and the reader's blocks of a few mebibytes, in odd pieces.
  for (const std::size_t size : {std::size_t{0}, std::size_t{13}, std::size_t{(4 << 20) - 3},
                                 std::size_t{(8 << 20) + 5}, std::size_t{(17 << 20) + 1}}) {
    SCOPED_TRACE(size);
    const std::string bytes = Bytes(size);
    {
      // The inner scope ends the writer and the file before the path is mapped.
      AtomicFile file(path);
      ByteWriter out(file);
      out.PutBytes("magic!!!");
      for (std::size_t at = 0; at < size; at += 1001) {
        out.PutBytes(std::string_view(bytes).substr(at, 1001));
      }
      ASSERT_FALSE(out.Seal(path));
    }
    MappedFile mapped(path);
    const std::optional<std::string_view> body = mapped.Checked("magic!!!");
    // For size 0 the body is an empty view, which still counts as present.
    ASSERT_TRUE(body);
    EXPECT_TRUE(*body == bytes);
    EXPECT_FALSE(mapped.Checked("magic!!?")) << "another file's magic";

    std::string damaged = test::ReadFile(path);
    // One flipped bit must be enough for refusal.
    damaged[damaged.size() / 2] ^= 1;
    test::WriteFile(path, damaged);
    EXPECT_FALSE(MappedFile(path).Checked("magic!!!"));
  }
  EXPECT_EQ(HashOf("abcdefghij", 10), HashOf("abcdefghij", 10));
  EXPECT_NE(HashOf("abcdefghij", 10), HashOf("abcdefghik", 10));
}

}  // namespace
}  // namespace tarnel
