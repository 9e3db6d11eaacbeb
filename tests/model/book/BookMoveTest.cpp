#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../TestSupport.hpp"
#include "model/Fen.hpp"
#include "model/Game.hpp"
#include "model/book/BookMove.hpp"

namespace tarnel::model {
namespace {

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

ChessMove MoveOf(const std::string& text) {
  return {Coord(text.substr(0, 2)), Coord(text.substr(2, 2)),
          text.size() > 4 ? text[4] : static_cast<char>(0)};
}

struct CodeCase {
  const char* fen;
  const char* move;  // as the game gives it
  std::uint16_t code;
};

// Squares counted from a1; castling as the king taking its rook; the promotion piece in the
// high bits.
const CodeCase kCodes[] = {
    {kStart, "e2e4", 0x031c},
    {kStart, "g1f3", 0x0195},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", 0x0107},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", 0x0100},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", 0x0f3f},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8f8", 0x0f3d},
    {"1r4k1/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8q", 0x4c38},
    {"1r4k1/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8n", 0x1c39},
    // Chess960: the king on b1 castles with the rook beside it, written as it is played.
    {"1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1", "e1g1", 0x0106},
};

TEST(BookMoveTest, CodesAMoveAsPolyglotBooksDo) {
  for (const CodeCase& c : kCodes) {
    Game game(c.fen);
    const ChessMove move = MoveOf(c.move);
    ASSERT_TRUE(game.CanMove(move.From, move.To)) << c.fen << " " << c.move;
    EXPECT_EQ(BookMoveCode(game.GetPosition(), move), c.code) << c.fen << " " << c.move;
    // The position's own list gives the same code for the move it names.
    const std::vector<BookMove> listed = BookMovesOf(game.GetPosition(), {{0, c.code, 1, 0}});
    ASSERT_EQ(listed.size(), 1u) << c.move;
    EXPECT_EQ(listed[0].Move, move) << c.move;
  }
}

TEST(BookMoveTest, ListsTheLegalMovesWithTheirShares) {
  const Position start = Fen(kStart).GetPosition();
  const std::vector<BookEntry> entries = {
      {start.Key(), 0x031c, 6, 0},  // e2e4
      {start.Key(), 0x0d24, 9, 0},  // e7e5: Black's, not legal here
      {start.Key(), 0x02db, 2, 0},  // d2d4
      {start.Key(), 0x0195, 0, 0},  // g1f3, never to be played
  };
  const std::vector<BookMove> moves = BookMovesOf(start, entries);
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0].Move, MoveOf("e2e4"));
  EXPECT_DOUBLE_EQ(moves[0].Percent, 75);
  EXPECT_EQ(moves[1].Move, MoveOf("d2d4"));
  EXPECT_DOUBLE_EQ(moves[1].Percent, 25);
  EXPECT_EQ(moves[2].Move, MoveOf("g1f3"));
  EXPECT_DOUBLE_EQ(moves[2].Percent, 0);
}

std::vector<BookMove> Weighted(const std::vector<std::uint16_t>& weights) {
  std::vector<BookMove> moves;
  const char* const names[] = {"e2e4", "d2d4", "c2c4", "g1f3"};
  for (std::size_t k = 0; k < weights.size(); ++k) {
    moves.push_back({MoveOf(names[k]), weights[k], 0});
  }
  return moves;
}

TEST(BookMoveTest, PlaysTheHeaviestMoveWithinItsDepth) {
  const BookPolicy best{BookChoice::BEST, 10};
  EXPECT_EQ(ChooseBookMove(Weighted({1, 5, 5, 2}), best, 0, 0), MoveOf("d2d4"));
  EXPECT_EQ(ChooseBookMove(Weighted({1, 5, 5, 2}), best, 9, 0), MoveOf("d2d4"));
  EXPECT_EQ(ChooseBookMove(Weighted({1, 5, 5, 2}), best, 10, 0), boost::none);
  EXPECT_EQ(ChooseBookMove(Weighted({0, 0}), best, 0, 0), boost::none);
  EXPECT_EQ(ChooseBookMove({}, best, 0, 0), boost::none);
}

// Drawn over many seeds, each move comes as often as its weight says; a weight of 0 never.
TEST(BookMoveTest, DrawsMovesByTheirWeights) {
  const BookPolicy weighted{BookChoice::WEIGHTED, 10};
  const std::vector<BookMove> moves = Weighted({6, 0, 3, 1});
  std::vector<int> drawn(moves.size(), 0);
  constexpr int kDraws = 20000;
  for (std::uint64_t seed = 0; seed < kDraws; ++seed) {
    const auto move = ChooseBookMove(moves, weighted, 3, seed);
    ASSERT_TRUE(move);
    for (std::size_t k = 0; k < moves.size(); ++k) {
      drawn[k] += moves[k].Move == *move ? 1 : 0;
    }
  }
  EXPECT_NEAR(drawn[0], kDraws * 0.6, kDraws * 0.02);
  EXPECT_EQ(drawn[1], 0);
  EXPECT_NEAR(drawn[2], kDraws * 0.3, kDraws * 0.02);
  EXPECT_NEAR(drawn[3], kDraws * 0.1, kDraws * 0.02);
  EXPECT_EQ(ChooseBookMove(moves, weighted, 3, 42), ChooseBookMove(moves, weighted, 3, 42));
}

}  // namespace
}  // namespace tarnel::model
