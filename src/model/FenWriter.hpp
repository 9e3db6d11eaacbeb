#pragma once

#include <string>

#include "model/Castling.hpp"
#include "model/Fen.hpp"

namespace tarnel::model {

// The fields after the placement: side to move, castling, en passant square and counters,
// each preceded by a space.
void AppendStateFields(std::string& text, const FenState& state, const BackRank& white,
                       const BackRank& black, CastlingLetters letters);

// A whole FEN text from the letter on each square (0 for an empty one), asked in grid order:
// row 0 (rank 8) first, file a first.
template <typename LetterAt>
std::string WriteFen(const LetterAt& letterAt, const FenState& state, CastlingLetters letters) {
  std::string text;
  text.reserve(96);
  BackRank white;
  BackRank black;
  for (short i = 0; i < 8; ++i) {
    int empty = 0;
    for (short j = 0; j < 8; ++j) {
      const char letter = letterAt(i, j);
      if (letter == 0) {
        ++empty;
        continue;
      }
      if (empty > 0) {
        text += static_cast<char>('0' + empty);
        empty = 0;
      }
      text += letter;
      BackRank* rank = i == 7 && letter <= 'Z'   ? &white
                       : i == 0 && letter >= 'a' ? &black
                                                 : nullptr;
      if (rank != nullptr && (letter == 'K' || letter == 'k') && rank->KingFile < 0) {
        rank->KingFile = j;
      }
      if (rank != nullptr && (letter == 'R' || letter == 'r')) {
        rank->RookFiles = static_cast<std::uint8_t>(rank->RookFiles | (1u << j));
      }
    }
    if (empty > 0) {
      text += static_cast<char>('0' + empty);
    }
    if (i != 7) {
      text += '/';
    }
  }
  AppendStateFields(text, state, white, black, letters);
  return text;
}

}  // namespace tarnel::model
