#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tarnel::model::notation {

namespace detail {

enum PgnCharClass : std::uint8_t { kBlank = 1, kSymbol = 2, kTagName = 4 };

constexpr std::array<std::uint8_t, 257> PgnCharClasses() {
  std::array<std::uint8_t, 257> classes{};
  for (const char c : std::string_view(" \t\n\r\f\v")) {
    classes[static_cast<unsigned char>(c) + 1] = kBlank;
  }
  for (int c = 0; c < 256; ++c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (letter || digit || c == '_') {
      classes[c + 1] |= kSymbol | kTagName;
    }
  }
  for (const char c : std::string_view("+#=:-/.")) {
    classes[static_cast<unsigned char>(c) + 1] |= kSymbol;
  }
  return classes;
}

// By character, the end of the text (-1) first.
inline constexpr std::array<std::uint8_t, 257> kPgnCharClasses = PgnCharClasses();

}  // namespace detail

// The characters and symbols that divide a PGN text; each takes a byte as an unsigned
// char, or the text's end.
inline bool IsPgnBlank(int c) { return detail::kPgnCharClasses[c + 1] & detail::kBlank; }
// A character of a symbol: a move, a move number, a result.
inline bool IsSymbolChar(int c) { return detail::kPgnCharClasses[c + 1] & detail::kSymbol; }
inline bool IsTagNameChar(int c) { return detail::kPgnCharClasses[c + 1] & detail::kTagName; }
bool IsResult(std::string_view symbol);
// "12", "12." and "12..." stand before moves and give nothing; "12...Nf6" gives "Nf6".
std::string_view WithoutMoveNumber(std::string_view symbol);

inline constexpr int kPgnEnd = -1;

}  // namespace tarnel::model::notation
