/*
 * Makes outside text fit to show by decoding it one UTF-8 sequence at a time and copying or
 * replacing each. DecodeAt judges the bytes, Unprintable the code point, and ThemeName passes its
 * finished name through the same filter.
 */
#include "base/DisplayText.hpp"

#include <algorithm>
#include <boost/filesystem/path.hpp>
#include <cstdint>

namespace tarnel {

namespace {

const std::string REPLACEMENT = "\xEF\xBF\xBD";

// The code point of the UTF-8 sequence at text[at], and its length; a length of 0 when no
// valid, shortest sequence starts there.
struct Decoded {
  std::uint32_t codePoint;
  std::size_t length;
};

Decoded DecodeAt(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(text[at + n]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    return {lead, 1};
  }
  const std::size_t length = lead >= 0xF5   ? 0
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 0;
  // Checked before the following bytes are read, so a sequence cut off at the end stays within the
  // text.
  if (length == 0 || at + length > text.size()) {
    return {0, 0};
  }
  // The mask keeps the lead's payload bits: for E2 82 AC it is 0x0F, leaving 2, and the two
  // following bytes make it 0x20AC.
  std::uint32_t codePoint = lead & (0x7F >> length);
  for (std::size_t n = 1; n < length; ++n) {
    if ((byte(n) & 0xC0) != 0x80) {
      return {0, 0};
    }
    codePoint = (codePoint << 6) | (byte(n) & 0x3F);
  }
  // Indexed by length; C0 80 decodes to 0, below 0x80, and is refused as overlong.
  const std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool valid = codePoint >= shortest[length] && codePoint <= 0x10FFFF &&
                     !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
  return {codePoint, valid ? length : 0};
}

bool Unprintable(std::uint32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
         c == 0x200F || c == 0x061C;
}

}  // namespace

std::string PrintableText(const std::string& bytes) {
  std::string text;
  for (std::size_t at = 0; at < bytes.size();) {
    const Decoded decoded = DecodeAt(bytes, at);
    if (decoded.length == 0) {
      text += REPLACEMENT;
      // Only one byte is passed over, so a valid character right after a broken lead is still
      // found.
      ++at;
      continue;
    }
    text += Unprintable(decoded.codePoint) ? REPLACEMENT : bytes.substr(at, decoded.length);
    at += decoded.length;
  }
  return text;
}

std::string ThemeName(const std::string& path) {
  const boost::filesystem::path file = boost::filesystem::path(path).filename();
  std::string name = file.stem().string();
  std::replace(name.begin(), name.end(), '_', ' ');
  // A stem of blanks alone would show as nothing: "_.png" keeps its whole file name.
  if (name.find_first_not_of(' ') == std::string::npos) {
    name = file.string();
  }
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') {
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
  }
  return PrintableText(name);
}

}  // namespace tarnel
