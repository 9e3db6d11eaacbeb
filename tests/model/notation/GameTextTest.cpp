/*
 * Checks what ReadPastedText makes of pasted text: a lone FEN becomes a game marked as a position,
 * PGN text becomes its first game, and anything else comes back with no game and an error saying
 * why.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/notation/GameText.hpp"

namespace tarnel::model::notation {
namespace {

TEST(GameTextTest, AFenSetsUpAPositionAndAPgnGivesItsFirstGame) {
  const std::string fen = "4k3/8/8/8/8/8/4P3/4K3 b - - 0 30";
  // The blanks and the line break around the FEN must be ignored: the game's FEN is compared with
  // the bare string.
  const GameReading position = ReadPastedText("  " + fen + "\n");
  ASSERT_TRUE(position.Game) << position.Error;
  EXPECT_TRUE(position.Position);
  EXPECT_EQ(position.Game->GetGame().GetFen(), fen);

  const GameReading game =
      ReadPastedText("[White \"Anna\"]\n\n1. e4 e5 2. Nf3 *\n\n[White \"Bert\"]\n\n1. d4 *\n");
  ASSERT_TRUE(game.Game) << game.Error;
  EXPECT_FALSE(game.Position);
  EXPECT_EQ(game.Game->TagValue("White"), "Anna");
  // One child under the root shows that the second game's 1. d4 was not added beside 1. e4.
  EXPECT_EQ(game.Game->GetGame().Root().NextStates.size(), 1u);
}

TEST(GameTextTest, AnythingElseIsRefusedSayingWhy) {
  struct Case {
    std::string text;
    std::string error;
  };
  for (const Case& c : std::vector<Case>{
           {"", "The clipboard holds no text to paste."},
           {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",
            "The pasted position is not a valid FEN: Bad active color field."},
           {"1. e4 e5 2. Ke3 *",
            "The pasted text is neither a FEN position nor a PGN game: game 1, line 1, move 2. "
            "Ke3: illegal, no legal move matches."},
           {"8/8/8/8/8/8/8/8 w - - 0 1",
            "The pasted position cannot be played: White has no king."},
           {"hello world", "The pasted text is neither a FEN position nor a PGN game"},
       }) {
    const GameReading reading = ReadPastedText(c.text);
    EXPECT_FALSE(reading.Game) << c.text;
    // Only the start of the message is compared, so the "hello world" row leaves the reader's
    // detail after it open.
    EXPECT_EQ(reading.Error.substr(0, c.error.size()), c.error) << reading.Error;
  }
}

}  // namespace
}  // namespace tarnel::model::notation
