#pragma once

#include <array>
#include <cctype>

namespace tarnel::model {

// The pieces a pawn may become, by their lower-case FEN letters.
constexpr std::array<char, 4> kPromotionLetters = {'q', 'r', 'b', 'n'};

// Whether a letter, in either case, names a piece a pawn may become.
inline bool IsPromotionLetter(char letter) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  for (char piece : kPromotionLetters) {
    if (lower == piece) {
      return true;
    }
  }
  return false;
}

}  // namespace tarnel::model
