#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/GameMoves.hpp"

namespace tarnel::engine {
namespace {

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Both sides may castle either way, but for Black towards a8: a white pawn on b7 guards c8,
// and may take on a8 or step to b8.
constexpr const char* kCastling = "r3k2r/pPpppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1";

void Play(model::Game& game, const std::vector<std::string>& moves) {
  for (const std::string& move : moves) {
    const auto named = ReadEngineMove(game, move);
    ASSERT_TRUE(named) << move;
    ASSERT_TRUE(game.Play(*named)) << move;
  }
}

TEST(PositionCommand, GivesTheGameFromItsFirstPosition) {
  model::Game start(kStart);
  EXPECT_EQ(PositionCommand(start, false), "position startpos");
  Play(start, {"e2e4", "e7e5", "g1f3"});
  EXPECT_EQ(PositionCommand(start, false), "position startpos moves e2e4 e7e5 g1f3");
  start.Previous();
  EXPECT_EQ(PositionCommand(start, false), "position startpos moves e2e4 e7e5")
      << "up to the position shown";

  model::Game setUp(kCastling);
  Play(setUp, {"e1g1", "e8g8", "b7a8n"});
  EXPECT_EQ(PositionCommand(setUp, false),
            std::string("position fen ") + kCastling + " moves e1g1 e8g8 b7a8n");
  EXPECT_EQ(PositionCommand(setUp, true),
            std::string("position fen ") + kCastling + " moves e1h1 e8h8 b7a8n")
      << "Chess960 castling is the king taking its own rook";
}

TEST(ReadEngineMove, NamesALegalMoveOrNone) {
  struct Case {
    const char* fen;
    const char* text;
    std::optional<std::string> move;  // as the model would write it
  };
  const Case cases[] = {
      {kStart, "e2e4", "e2e4"},
      {kStart, "g1f3", "g1f3"},
      {kStart, "e2e5", std::nullopt},
      {kStart, "e7e5", std::nullopt},  // not White's piece
      {kStart, "e2e4q", std::nullopt},
      {kStart, "e2e", std::nullopt},
      {kStart, "e2e4qq", std::nullopt},
      {kStart, "i2i4", std::nullopt},
      {kStart, "0000", std::nullopt},
      {kStart, "(none)", std::nullopt},
      {kStart, "E2E4", std::nullopt},
      {kCastling, "b7a8q", "b7a8q"},
      {kCastling, "b7b8N", "b7b8n"},
      {kCastling, "b7a8", std::nullopt},  // a promotion names its piece
      {kCastling, "b7a8k", std::nullopt},
      {kCastling, "e1g1", "e1g1"},
      {kCastling, "e1h1", "e1g1"},  // castling as the king taking its rook
      {kCastling, "e1a1", "e1c1"},
      {kCastling, "e1b1", std::nullopt},
      {"r3k2r/8/8/8/8/8/8/R3K1R1 w Qkq - 0 1", "e1g1", std::nullopt},  // no right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fen) + " " + c.text);
    model::Game game(c.fen);
    const auto move = ReadEngineMove(game, c.text);
    ASSERT_EQ(move.has_value(), c.move.has_value());
    if (move) {
      EXPECT_EQ(MoveText(game.GetPosition(), *move, false), *c.move);
    }
  }
}

}  // namespace
}  // namespace tarnel::engine
