#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/position/PositionState.hpp"

namespace tarnel::model {

// How castling rights are written: X-FEN keeps "KQkq" for the outermost rooks and names an
// inner rook by its file; Shredder-FEN names every rook by its file ("HAha").
enum class CastlingLetters { XFen, Shredder };

// Where a side's king and rooks stand on its first row: what the letters of a castling field
// are read and written against.
struct BackRank {
  int KingFile = -1;           // -1 when the side's king is not on that row
  std::uint8_t RookFiles = 0;  // bit j for a rook of the side on file j
};

// Notes a piece of the row's side standing on file j.
inline void NoteBackRankPiece(BackRank& rank, char letter, char king, char rook, int file) {
  if (letter == king && rank.KingFile < 0) {
    rank.KingFile = file;
  } else if (letter == rook) {
    rank.RookFiles = static_cast<std::uint8_t>(rank.RookFiles | (1u << file));
  }
}

// The row of a placement field (eight squares of FEN letters) as the back rank of the side
// whose king and rook have the given letters.
BackRank BackRankOfRow(std::string_view row, char king, char rook);

// "-", or castling letters: "KQkq" for the outermost rook on each side of the king, or the
// file of the rook, upper case for White; White's before Black's, "K" before "Q".
bool IsCastlingField(std::string_view field);
// Sets the four rights and their rooks' files from a field IsCastlingField accepts. A file on
// the king's own square grants nothing.
void ReadCastlingField(std::string_view field, const BackRank& white, const BackRank& black,
                       PositionState& state);
void AppendCastlingField(std::string& text, const PositionState& state, const BackRank& white,
                         const BackRank& black, CastlingLetters letters);

}  // namespace tarnel::model
