/*
 * Makes valid UTF-8 of any bytes by walking them once: SequenceLength measures a valid sequence,
 * which is copied whole, and where it finds none a single byte is converted from Latin-1.
 */
#include "engine/EngineText.hpp"

namespace tarnel::engine {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `at`, or 0 when none starts there. Overlong
// forms, surrogates and code points past U+10FFFF are not valid.
std::size_t SequenceLength(const std::string& bytes, std::size_t at) {
  const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(bytes[at + n]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // 0xC0 and 0xC1 could only begin overlong forms, and bytes from 0xF5 on lie past U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The second byte's narrower range shuts out overlong forms after 0xE0 and surrogates after
    // 0xED.
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  // The length is tested first, so a sequence cut off by the end is never read past it.
  if (at + length > bytes.size() || byte(1) < low || byte(1) > high) {
    return 0;
  }
  for (std::size_t n = 2; n < length; ++n) {
    if (!IsContinuation(byte(n))) {
      return 0;
    }
  }
  return length;
}

// For bytes from 0x80 on: 0xE9 gives 0xC3 0xA9.
void AppendLatin1(std::string& text, unsigned char byte) {
  text += static_cast<char>(0xC0 | (byte >> 6));
  text += static_cast<char>(0x80 | (byte & 0x3F));
}

}  // namespace

std::string Utf8FromEngine(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = SequenceLength(bytes, at);
    if (length == 0) {
      AppendLatin1(text, static_cast<unsigned char>(bytes[at]));
      // Only one byte is given up, so a valid sequence may start at the very next.
      ++at;
    } else {
      text.append(bytes, at, length);
      at += length;
    }
  }
  return text;
}

}  // namespace tarnel::engine
