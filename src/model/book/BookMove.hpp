#pragma once

#include <boost/optional.hpp>
#include <cstdint>
#include <vector>

#include "model/ChessMove.hpp"
#include "model/position/Position.hpp"

namespace tarnel::model {

// One entry of a Polyglot opening book: the key of a position, a move played there, the
// move's weight and a learning field that some programs keep.
struct BookEntry {
  std::uint64_t Key = 0;
  std::uint16_t Move = 0;
  std::uint16_t Weight = 0;
  std::uint32_t Learn = 0;

  bool operator==(const BookEntry& other) const {
    return Key == other.Key && Move == other.Move && Weight == other.Weight && Learn == other.Learn;
  }
};

// The 16 bits a book writes a move in: the target square (bits 0-5) and the origin (bits
// 6-11), each as rank * 8 + file from a1, and the piece a pawn becomes (bits 12-14: 1 for a
// knight up to 4 for a queen). Castling is the king's move onto its own rook, in the usual
// game too.
std::uint16_t BookMoveCode(const PositionMove& move);
// The code of a legal move of the position as the game gives it, the castling of the usual
// game as the king's move of two files.
std::uint16_t BookMoveCode(const Position& position, const ChessMove& move);

// A move a book gives for a position, with its weight and its share of the weights of all
// the position's book moves, in per cent.
struct BookMove {
  ChessMove Move;
  std::uint16_t Weight = 0;
  double Percent = 0;
};

// The moves of the entries that are legal in the position, in the entries' order (books
// put the heaviest first). Entries whose move is not legal there are left out.
std::vector<BookMove> BookMovesOf(const Position& position, const std::vector<BookEntry>& entries);

enum class BookChoice { BEST, WEIGHTED };

// How a book plays: its heaviest move, or one drawn by the weights, while the game has had
// fewer half-moves than MaxPly.
struct BookPolicy {
  BookChoice Choice = BookChoice::BEST;
  int MaxPly = 1024;
};

// The move the book plays after ply half-moves of the game: none beyond the depth or when no
// move has a weight. The heaviest move is the first of the heaviest; the same seed draws the
// same move.
boost::optional<ChessMove> ChooseBookMove(const std::vector<BookMove>& moves,
                                          const BookPolicy& policy, int ply, std::uint64_t seed);

}  // namespace tarnel::model
