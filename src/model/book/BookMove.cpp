/*
 * Translates between the game's moves and the 16-bit codes of an opening book, and picks the move
 * to play. BookMovesOf matches entries to legal moves by comparing codes, then works out their
 * shares; ChooseBookMove takes such a list and returns the heaviest move or a weighted draw.
 */
#include "model/book/BookMove.hpp"

#include <cstdlib>
#include <random>

#include "model/Game.hpp"
#include "model/position/MoveForms.hpp"

namespace tarnel::model {

namespace {

// A book counts the squares from a1, the grid from a8.
std::uint16_t Code(int from, int to, Kind promotion) {
  // The kind's own number goes into the code, so NO_KIND is turned into 0 explicitly. Flipping the
  // rank with 56 makes e2-e4, 52 to 36 on the grid, 12 to 28, hence 12 * 64 + 28 = 796.
  const int piece = promotion == NO_KIND ? 0 : promotion;
  return static_cast<std::uint16_t>(piece << 12 | (from ^ 56) << 6 | (to ^ 56));
}

std::uint32_t TotalWeight(const std::vector<BookMove>& moves) {
  std::uint32_t total = 0;
  for (const BookMove& move : moves) {
    total += move.Weight;
  }
  return total;
}

const BookMove& Heaviest(const std::vector<BookMove>& moves) {
  const BookMove* heaviest = &moves.front();
  for (const BookMove& move : moves) {
    if (move.Weight > heaviest->Weight) {
      heaviest = &move;
    }
  }
  return *heaviest;
}

// Walks the weights as adjoining ranges: with 60, 30 and 10, a remainder of 75 passes the first,
// leaves 15 and lands in the second. A move of weight 0 is not drawn. The total must be the sum of
// these weights and not zero.
const BookMove& Drawn(const std::vector<BookMove>& moves, std::uint32_t total, std::uint64_t seed) {
  std::uint64_t left = std::mt19937_64(seed)() % total;
  for (const BookMove& move : moves) {
    if (left < move.Weight) {
      return move;
    }
    left -= move.Weight;
  }
  return moves.back();
}

}  // namespace

std::uint16_t BookMoveCode(const PositionMove& move) {
  return Code(move.From, move.To, move.Promotion);
}

// A king's move of two files onto an empty square is the castling of the usual game, with
// the rook in the corner it moves towards.
std::uint16_t BookMoveCode(const Position& position, const ChessMove& move) {
  const int from = SquareOf(move.From);
  int to = SquareOf(move.To);
  // The empty target tells this form from a king already moved onto its own rook, which is coded
  // as it stands.
  if (position.KindAt(from) == KING && position.KindAt(to) == NO_KIND &&
      std::abs(FileOf(to) - FileOf(from)) == 2) {
    to = SquareAt(RowOf(from), FileOf(to) > FileOf(from) ? 7 : 0);
  }
  return Code(from, to, move.Promotion != 0 ? KindOfLetter(move.Promotion) : NO_KIND);
}

std::vector<BookMove> BookMovesOf(const Position& position, const std::vector<BookEntry>& entries) {
  PositionMoves legal;
  LegalMoves(position, legal);
  std::vector<BookMove> moves;
  for (const BookEntry& entry : entries) {
    for (const PositionMove& move : legal) {
      if (BookMoveCode(move) == entry.Move) {
        moves.push_back({ToChessMove(move), entry.Weight, 0});
        break;
      }
    }
  }
  // Summed after the illegal entries are dropped, so the shares are of the playable moves alone.
  const std::uint32_t total = TotalWeight(moves);
  for (BookMove& move : moves) {
    move.Percent = total == 0 ? 0 : 100.0 * move.Weight / total;
  }
  return moves;
}

boost::optional<ChessMove> ChooseBookMove(const std::vector<BookMove>& moves,
                                          const BookPolicy& policy, int ply, std::uint64_t seed) {
  const std::uint32_t total = TotalWeight(moves);
  // A zero total also covers an empty list, which neither Heaviest nor Drawn can handle.
  if (ply >= policy.MaxPly || total == 0) {
    return boost::none;
  }
  return policy.Choice == BookChoice::BEST ? Heaviest(moves).Move : Drawn(moves, total, seed).Move;
}

}  // namespace tarnel::model
