/*
 * Decides whether an open file is UTF-8 or Latin-1 and converts a game's text to match.
 * HoldsLatin1 checks the file block by block, with WholeCharacters holding back a character that a
 * block cuts in two. InFileEncoding asks it only when the text has non-ASCII characters and there
 * is a file to match.
 */
#include "tools/database/FileEncoding.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "model/notation/TextEncoding.hpp"

namespace tarnel {

namespace {

constexpr std::size_t kBlock = 1 << 20;

// Where the last whole UTF-8 character of the bytes ends: a character cut by the block's end
// is checked with the next block.
std::size_t WholeCharacters(std::string_view bytes) {
  // Looking back three bytes is enough, as a UTF-8 character has at most four: a cut one shows
  // three at most.
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) != 0x80) {  // the start of the last character
      const std::size_t length = model::notation::SequenceLength(byte);
      // A block ending in C3 has one byte of a two-byte character, so the end moves back by one;
      // ending in C3 A9 it is whole and stays.
      return length > back ? bytes.size() - back : bytes.size();
    }
  }
  return bytes.size();
}

}  // namespace

bool HoldsLatin1(int fd) {
  // The three extra bytes leave room for the longest cut character, carried in front of the next
  // full block.
  std::vector<char> block(kBlock + 3);
  std::size_t carried = 0;
  off_t offset = 0;
  for (;;) {
    const ssize_t count = ::pread(fd, block.data() + carried, kBlock, offset);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return carried > 0;  // a character cut short by the file's end
    }
    offset += count;
    const std::string_view bytes(block.data(), carried + static_cast<std::size_t>(count));
    const std::size_t whole = WholeCharacters(bytes);
    if (!model::notation::IsUtf8(bytes.substr(0, whole))) {
      return true;
    }
    carried = bytes.size() - whole;
    // Moves the cut character's bytes to the front, where the next read continues right behind
    // them.
    std::copy(block.begin() + static_cast<long>(whole),
              block.begin() + static_cast<long>(bytes.size()), block.begin());
  }
}

std::optional<std::string> InFileEncoding(int fd, const std::string& utf8, std::string* why) {
  const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; });
  if (ascii || fd < 0 || !HoldsLatin1(fd)) {  // ASCII reads alike in both
    return utf8;
  }
  std::string latin1;
  latin1.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = model::notation::SequenceLength(lead);
    if (lead < 0x80) {
      latin1 += utf8[at];
    } else if (length == 2 && (lead == 0xC2 || lead == 0xC3)) {
      // C2 and C3 lead the characters U+0080 to U+00FF, which are the Latin-1 byte values. For C3
      // A9, 03 shifted by six is C0, and with 29 from the second byte gives E9.
      latin1 +=
          static_cast<char>((lead & 0x03) << 6 | (static_cast<unsigned char>(utf8[at + 1]) & 0x3F));
    } else {
      *why = "the game holds \"" + utf8.substr(at, length) +
             "\", which the file's encoding, Latin-1, cannot write";
      return std::nullopt;
    }
    at += length;
  }
  return latin1;
}

}  // namespace tarnel
