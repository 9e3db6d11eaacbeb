/*
 * Tells whether bytes are valid UTF-8 and converts or cuts text accordingly. SequenceLength judges
 * a sequence by its first byte alone, ValidSequence checks the rest of it, and IsUtf8 steps
 * through a text from one valid sequence to the next. AsUtf8 decides for the text as a whole: a
 * single invalid byte makes every byte Latin-1.
 */
#include "model/notation/TextEncoding.hpp"

namespace tarnel::model::notation {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid sequence at the start of text, or 0.
std::size_t ValidSequence(std::string_view text) {
  // The text must not be empty; IsUtf8 sees to that.
  const auto first = static_cast<unsigned char>(text[0]);
  const std::size_t length = SequenceLength(first);
  if (length == 1) {
    return first < 0x80 ? 1 : 0;
  }
  if (text.size() < length) {
    return 0;
  }
  // The mask keeps the payload bits of the first byte, 0x0F for length 3. For E2 80 A6 the code
  // goes 0x2, 0x80, 0x2026.
  unsigned code = first & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(text[k]);
    if (!IsContinuation(c)) {
      return 0;
    }
    code = (code << 6) | (c & 0x3F);
  }
  // The smallest code that needs each length, indexed by length; it refuses overlong forms such as
  // E0 80 80, which would give 0.
  const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return code >= smallest[length] && code <= 0x10FFFF && !surrogate ? length : 0;
}

}  // namespace

std::size_t SequenceLength(unsigned char first) {
  // 0xC0 and 0xC1 could only start overlong forms, and bytes above 0xF4 only codes beyond
  // 0x10FFFF.
  if (first >= 0xC2 && first <= 0xDF) {
    return 2;
  }
  if (first >= 0xE0 && first <= 0xEF) {
    return 3;
  }
  if (first >= 0xF0 && first <= 0xF4) {
    return 4;
  }
  return 1;
}

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = ValidSequence(text);
    if (length == 0) {
      return false;
    }
    text.remove_prefix(length);
  }
  return true;
}

std::string AsUtf8(std::string text) {
  if (IsUtf8(text)) {
    return text;
  }
  std::string utf8;
  utf8.reserve(text.size() + text.size() / 4);
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      // Latin-1 codes equal Unicode's, so two bytes are enough: 0xE9 becomes C3 A9.
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

std::string Excerpt(std::string_view text, std::size_t most) {
  if (text.size() <= most) {
    return std::string(text);
  }
  std::size_t end = most;
  // The text is longer than most, so text[end] exists. If it continues a character, the cut moves
  // back to that character's first byte and leaves it out whole.
  while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) {
    --end;
  }
  return std::string(text.substr(0, end)) + "\u2026";
}

}  // namespace tarnel::model::notation
