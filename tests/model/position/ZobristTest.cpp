#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/Fen.hpp"
#include "model/FenWriter.hpp"
#include "model/position/MoveGenerator.hpp"
#include "model/position/Position.hpp"
#include "support/FileLines.hpp"
#include "support/SourceDirectory.hpp"

namespace tarnel::model {
namespace {

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Plays a move in long algebraic notation; castling may be written as the king's move of two
// files or as the king taking its rook. False, and nothing changes, for a move not legal here.
bool PlayLongAlgebraic(Position& position, const std::string& text) {
  const int from = SquareOf(Coord(text.substr(0, 2)));
  const int to = SquareOf(Coord(text.substr(2, 2)));
  const Kind promotion = text.size() > 4 ? KindOfLetter(text[4]) : NO_KIND;
  PositionMoves moves;
  LegalMoves(position, moves);
  const PositionMove* castling = nullptr;
  for (const PositionMove& move : moves) {
    if (move.From != from || move.Promotion != promotion) {
      continue;
    }
    if (!move.Castling && move.To == to) {
      position.Play(move);
      return true;
    }
    if (move.Castling && (move.To == to || Position::CastlingKingTarget(move) == to)) {
      castling = &move;
    }
  }
  if (castling != nullptr) {
    position.Play(*castling);
  }
  return castling != nullptr;
}

struct PublishedKey {
  const char* moves;
  std::uint64_t key;
};

// The examples of the Polyglot book format's description: the en passant file counts after
// 3... f5 and 5. c4, where a pawn stands beside the one that has made its double step, and not
// after 1. e4; the king's walk takes both of its side's castling rights.
const PublishedKey kPublishedKeys[] = {
    {"", 0x463b96181691fc9c},
    {"e2e4", 0x823c9b50fd114196},
    {"e2e4 d7d5", 0x0756b94461c50fb0},
    {"e2e4 d7d5 e4e5", 0x662fafb965db29d4},
    {"e2e4 d7d5 e4e5 f7f5", 0x22a48b5a8e47ff78},
    {"e2e4 d7d5 e4e5 f7f5 e1e2", 0x652a607ca3f242c1},
    {"e2e4 d7d5 e4e5 f7f5 e1e2 e8f7", 0x00fdd303c946bdd9},
    {"a2a4 b7b5 h2h4 b5b4 c2c4", 0x3c8123ea7b067637},
    {"a2a4 b7b5 h2h4 b5b4 c2c4 b4c3 a1a3", 0x5c3f9b829b279560},
};

TEST(ZobristTest, KeysArePolyglotsPublishedOnes) {
  for (const PublishedKey& example : kPublishedKeys) {
    Position position = Fen(kStart).GetPosition();
    std::istringstream moves(example.moves);
    for (std::string move; moves >> move;) {
      ASSERT_TRUE(PlayLongAlgebraic(position, move)) << move << " after " << example.moves;
    }
    EXPECT_EQ(position.Key(), example.key) << example.moves;
    EXPECT_EQ(Fen(FenText(position)).GetPosition().Key(), example.key) << FenText(position);
  }
}

struct Corpus {
  const char* name;
  // The first position of each game that does not start from the usual one.
  std::map<std::size_t, std::string> setUp;
};

// The games of the repository's PGN files in long algebraic notation, each line one game,
// with the position each ends in beside them.
const Corpus kCorpora[] = {
    {"selfplay", {}},
    {"server", {{1, "8/8/8/8/8/4k3/4P3/4K3 w - - 0 1"}}},
    {"chess960", {{0, "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1"}}},
};

TEST(ZobristTest, KeysFollowEveryMoveOfTheCorpus) {
  const auto fixtures = test::SourceDirectory() / "tests" / "pgn" / "fixtures";
  int moves = 0;
  for (const Corpus& corpus : kCorpora) {
    const std::string name = corpus.name;
    const std::vector<std::string> games = test::FileLines(fixtures / (name + ".uci"));
    const std::vector<std::string> ends = test::FileLines(fixtures / (name + ".fen"));
    ASSERT_EQ(games.size(), ends.size()) << name;
    for (std::size_t g = 0; g < games.size(); ++g) {
      const auto setUp = corpus.setUp.find(g);
      Position position = Fen(setUp != corpus.setUp.end() ? setUp->second : kStart).GetPosition();
      std::istringstream line(games[g]);
      for (std::string move; line >> move; ++moves) {
        ASSERT_TRUE(PlayLongAlgebraic(position, move)) << name << " game " << g + 1 << " " << move;
        ASSERT_EQ(position.Key(), position.KeyFromScratch())
            << name << " game " << g + 1 << " after " << move << ": " << FenText(position);
      }
      EXPECT_EQ(FenText(position), ends[g]) << name << " game " << g + 1;
    }
  }
  EXPECT_GT(moves, 1500);
}

}  // namespace
}  // namespace tarnel::model
