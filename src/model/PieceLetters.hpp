#pragma once

#include <cstdint>

#include "model/Color.hpp"

namespace tarnel::model {

enum Kind : std::uint8_t { PAWN, KNIGHT, BISHOP, ROOK, QUEEN, KING, NO_KIND };

// FEN names a piece by one letter: upper case for White, lower case for Black.
constexpr char kKindLetters[] = "pnbrqk";

constexpr char UpperLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char LowerLetter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr COLOR ColorOfLetter(char letter) {
  return letter >= 'A' && letter <= 'Z' ? WHITE : BLACK;
}

// The letter of a piece of a kind (not NO_KIND) in its colour's case.
constexpr char LetterOf(Kind kind, COLOR c) {
  return c == WHITE ? UpperLetter(kKindLetters[kind]) : kKindLetters[kind];
}

// The kind of a FEN letter of either case; a queen for any other letter.
constexpr Kind KindOfLetter(char letter) {
  for (int kind = PAWN; kind <= KING; ++kind) {
    if (kKindLetters[kind] == LowerLetter(letter)) {
      return static_cast<Kind>(kind);
    }
  }
  return QUEEN;
}

// Whether a FEN letter of either case names a piece of that kind.
constexpr bool IsKind(char letter, Kind kind) { return LowerLetter(letter) == kKindLetters[kind]; }

}  // namespace tarnel::model
