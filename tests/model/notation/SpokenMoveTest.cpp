/*
 * Checks the sentences that describe a move and a position. SpokenMove works from the node a move
 * led to, so each case plays its move first and then asks about the current node.
 */
#include <gtest/gtest.h>

#include "model/Game.hpp"
#include "model/notation/San.hpp"
#include "model/notation/SpokenMove.hpp"

namespace tarnel::model::notation {
namespace {

struct SpokenCase {
  const char* fen;
  const char* lan;
  const char* words;
};

// For en passant the sentence names d6, where the capturing pawn lands, although the captured pawn
// stood on d5.
const SpokenCase kCases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1f3",
     "White knight moves from g1 to f3"},
    {"4k3/8/8/3p4/4P3/8/8/4K3 b - - 0 1", "d5e4", "Black pawn on d5 takes white pawn on e4"},
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "White pawn on e5 takes black pawn on d6"},
    {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "White castles on the king's side, check"},
    {"r3k3/8/8/8/8/8/8/4K3 b q - 0 1", "e8c8", "Black castles on the queen's side"},
    {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8n",
     "White pawn on a7 takes black knight on b8 and becomes a knight"},
    {"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2", "d8h4",
     "Black queen moves from d8 to h4, checkmate"},
};

TEST(SpokenMoveTest, TellsEachKindOfMoveInWordsOrInSan) {
  for (const SpokenCase& c : kCases) {
    SCOPED_TRACE(c.lan);
    Game game(c.fen);
    ASSERT_TRUE(game.Play(ReadLan(c.lan).value()));
    EXPECT_EQ(SpokenMove(game.Current(), SPOKEN_FORMAT::WORDS), c.words);
    // The SAN format must match SanOf for the same node.
    EXPECT_EQ(SpokenMove(game.Current(), SPOKEN_FORMAT::SAN), SanOf(game.Current()));
  }
  const Game fresh("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_EQ(SpokenMove(fresh.Root(), SPOKEN_FORMAT::WORDS), "") << "no move leads there";
}

TEST(SpokenMoveTest, TellsWherePiecesStandKingFirst) {
  // Three pawns on two ranks test the plural, the order of the squares and the "and" before the
  // last one. Black's lone king tests the singular.
  const Game game("4k3/8/8/8/8/7P/PP6/3QK2R w K - 0 1");
  EXPECT_EQ(SpokenPlacement(game.GetPosition()),
            "White: king on e1, queen on d1, rook on h1, pawns on a2, b2 and h3. Black: king "
            "on e8.");
  // A default Position gives an empty text, not two empty lists.
  EXPECT_EQ(SpokenPlacement(Position()), "");
}

}  // namespace
}  // namespace tarnel::model::notation
