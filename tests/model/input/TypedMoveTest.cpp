/*
 * Tests moves typed by the player, and the sound that belongs to a played move. A typed text is
 * read against the current game and gives either a move or a sentence for the player, and reading
 * alone never plays it.
 */
#include <gtest/gtest.h>

#include "model/input/MoveSound.hpp"
#include "model/input/TypedMove.hpp"
#include "model/notation/San.hpp"

namespace tarnel::model {
namespace {

// What each text plays in a position, or the sentence that refuses it.
TEST(TypedMoveTest, PlaysSanOrLongAlgebraicAndSaysWhyNot) {
  struct Case {
    const char* fen;
    const char* typed;
    const char* move;  // in long algebraic notation; empty when refused
    // Empty when the move is accepted, so a row fills one of the two last fields.
    const char* refusal;
  };
  const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  // The pawn on e7 is one step from promotion: a text without a piece letter is refused, and the
  // sentence shows how to write it.
  const char* promotion = "8/4P3/8/8/8/8/k7/4K3 w - - 0 1";
  const char* castling = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
  const Case cases[] = {
      {start, "Nf3", "g1f3", ""},
      {start, " g1f3 ", "g1f3", ""},
      {start, "e4", "e2e4", ""},
      {castling, "O-O-O", "e1c1", ""},
      {castling, "e1g1", "e1g1", ""},
      {promotion, "e8=N", "e7e8n", ""},
      {promotion, "e7e8q", "e7e8q", ""},
      {promotion, "e7e8", "",
       "\"e7e8\" cannot be played: name the piece the pawn becomes, as in "
       "\"e7e8q\"."},
      {start, "e2e5", "", "Illegal move: a pawn does not move like that"},
      {start, "e3e4", "", "Illegal move: there is no piece on e3"},
      {start, "Qh5", "", "\"Qh5\" cannot be played: illegal, no legal move matches."},
      {start, "hello", "", "\"hello\" cannot be played: malformed, not a move."},
      {start, "  ", "", "Type a move, such as \"Nf3\" or \"g1f3\", then Enter."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Game game(c.fen);
    const TypedMove typed = ReadTypedMove(game, c.typed);
    EXPECT_EQ(typed.Move ? notation::ToLan(*typed.Move) : "", c.move);
    EXPECT_EQ(typed.Refusal, c.refusal);
    // Neither an accepted nor a refused text may change the position.
    EXPECT_EQ(game.GetFen(), c.fen);
  }
}

TEST(MoveSoundTest, ChecksThenCapturesSoundAsSuch) {
  // Set up for three sounds in a row: the pawn captures on d5, the king steps quietly to d7, and
  // the rook on a7 then checks it along the empty seventh rank.
  Game game("4k3/8/8/3p4/4P3/8/8/R3K3 w - - 0 1");
  game.Play(*notation::ReadLan("e4d5"));
  EXPECT_EQ(MoveSound(game.Current()), SOUND::CAPTURE);
  game.Play(*notation::ReadLan("e8d7"));
  EXPECT_EQ(MoveSound(game.Current()), SOUND::MOVE);
  game.Play(*notation::ReadLan("a1a7"));
  EXPECT_EQ(MoveSound(game.Current()), SOUND::CHECK);
}

}  // namespace
}  // namespace tarnel::model
