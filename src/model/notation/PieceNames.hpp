#pragma once

#include <array>
#include <string>

namespace tarnel::model::notation {

// How the move list names the pieces of its moves: SAN's own letters ("Nf3"), figurines
// ("♘f3"), or the letters of the reader's language ("Sf3" in German). PGN files always hold
// SAN's letters.
enum class PIECE_NAMES { LETTERS, FIGURINES, LANGUAGE };

// The names of the king, queen, rook, bishop and knight, in that order.
using PieceNameSet = std::array<std::string, 5>;
PieceNameSet NamesOf(PIECE_NAMES names);

// A move's text (a SAN move, with its number and glyphs) with each piece letter, K, Q, R, B
// or N, written as names gives it; castling and the squares stay as they are.
std::string WithPieceNames(const std::string& move, const PieceNameSet& names);

}  // namespace tarnel::model::notation
