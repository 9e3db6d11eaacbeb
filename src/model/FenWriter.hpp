#pragma once

#include <cstdint>
#include <string>

#include "model/Castling.hpp"
#include "model/position/Position.hpp"
#include "model/position/PositionState.hpp"

namespace tarnel::model {

// Whether a FEN text ends with the half-move clock and the move number, or stops before them.
enum class FenCounters { Written, Left };

// The fields after the placement: side to move, castling, en passant square and counters,
// each preceded by a space.
void AppendStateFields(std::string& text, const PositionState& state, const BackRank& white,
                       const BackRank& black, CastlingLetters letters, FenCounters counters);

// A whole FEN text from the occupied squares (bit i * 8 + j for row i, file j) and the
// letter on each of them.
template <typename LetterAt>
std::string WriteFen(std::uint64_t occupied, const LetterAt& letterAt, const PositionState& state,
                     CastlingLetters letters, FenCounters counters = FenCounters::Written) {
  char placement[72];
  std::size_t size = 0;
  BackRank white;
  BackRank black;
  for (short i = 0; i < 8; ++i) {
    unsigned row = static_cast<unsigned>(occupied >> (8 * i)) & 0xFF;
    int file = 0;
    while (row != 0) {
      const int j = __builtin_ctz(row);
      row &= row - 1;
      if (j > file) {
        placement[size++] = static_cast<char>('0' + j - file);
      }
      const char letter = letterAt(i, static_cast<short>(j));
      placement[size++] = letter;
      if (i == 7) {
        NoteBackRankPiece(white, letter, 'K', 'R', j);
      } else if (i == 0) {
        NoteBackRankPiece(black, letter, 'k', 'r', j);
      }
      file = j + 1;
    }
    if (file < 8) {
      placement[size++] = static_cast<char>('0' + 8 - file);
    }
    if (i != 7) {
      placement[size++] = '/';
    }
  }
  std::string text;
  text.reserve(size + 24);
  text.assign(placement, size);
  AppendStateFields(text, state, white, black, letters, counters);
  return text;
}

// The FEN of a position, its castling rights in X-FEN unless asked otherwise.
std::string FenText(const Position& position, CastlingLetters letters = CastlingLetters::XFen);
// The FEN's placement, side to move, castling and en passant fields, the square written only
// when it counts: equal texts are the same position for the repetition rule.
std::string RepetitionText(const Position& position, bool enPassantCounts);

}  // namespace tarnel::model
