#pragma once

#include <array>

#include "model/PieceLetters.hpp"

namespace tarnel::model {

// The pieces a pawn may become, by their lower-case FEN letters.
constexpr std::array<char, 4> kPromotionLetters = {'q', 'r', 'b', 'n'};

// Whether a letter, in either case, names a piece a pawn may become.
constexpr bool IsPromotionLetter(char letter) {
  for (char piece : kPromotionLetters) {
    if (LowerLetter(letter) == piece) {
      return true;
    }
  }
  return false;
}

// The lower-case letter of a kind a pawn may become; 0 for any other kind.
constexpr char PromotionLetter(Kind kind) {
  return kind >= KNIGHT && kind <= QUEEN ? kKindLetters[kind] : 0;
}

}  // namespace tarnel::model
