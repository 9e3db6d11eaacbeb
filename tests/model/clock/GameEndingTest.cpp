/*
 * Checks the endings that come from the clock or the players, not from mate on the board: a fallen
 * flag, a resignation, and draws agreed, offered or claimed. Positions are set up from FEN or
 * reached by playing SAN moves, and the ending that comes back is compared by its result, message
 * and termination. The material table asks the position whether White can checkmate, then expects
 * the flag fall to agree. The tests share no state.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "model/clock/GameEnding.hpp"
#include "model/notation/San.hpp"

namespace tarnel::model {
namespace {

// The material of the side that still has time against the flagged side's, with whether
// a checkmate by the first is possible at all. White has the time in every position.
TEST(GameEndingTest, AFlagFallDrawsOnlyWhenTheOtherSideCannotCheckmate) {
  struct Case {
    const char* material;
    const char* fen;
    bool canMate;
  };
  // A lone knight counts as able to mate only when the other side has a knight, bishop, rook or
  // pawn, and not against queens alone. A lone bishop needs an enemy knight, pawn or bishop on the
  // other colour: c1 and e3 are both dark, f3 is light. Two own bishops on a1 and c1 share a
  // colour, so they do not suffice.
  const Case cases[] = {
      {"K v K+Q", "4k3/8/8/8/8/8/3q4/4K3 w - - 0 1", false},
      {"K+N v K", "4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", false},
      {"K+B v K", "4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", false},
      {"K+N v K+Q", "4k3/8/8/8/8/8/3q4/1N2K3 w - - 0 1", false},
      {"K+N v K+Q+Q", "4k3/8/8/8/8/8/2qq4/1N2K3 w - - 0 1", false},
      {"K+N v K+N", "4k3/8/8/8/8/5n2/8/1N2K3 w - - 0 1", true},
      {"K+N v K+B", "4k3/8/8/8/8/5b2/8/1N2K3 w - - 0 1", true},
      {"K+N v K+R", "4k3/8/8/8/8/5r2/8/1N2K3 w - - 0 1", true},
      {"K+N v K+P", "4k3/5p2/8/8/8/8/8/1N2K3 w - - 0 1", true},
      {"K+B v K+R", "4k3/8/8/8/8/5r2/8/2B1K3 w - - 0 1", false},
      {"K+B v K+Q", "4k3/8/8/8/8/5q2/8/2B1K3 w - - 0 1", false},
      {"K+B v K+B on the same colour", "4k3/8/8/8/8/4b3/8/2B1K3 w - - 0 1", false},
      {"K+B v K+B on the other colour", "4k3/8/8/8/8/5b2/8/2B1K3 w - - 0 1", true},
      {"K+B v K+N", "4k3/8/8/8/8/5n2/8/2B1K3 w - - 0 1", true},
      {"K+B v K+P", "4k3/5p2/8/8/8/8/8/2B1K3 w - - 0 1", true},
      {"K+B+B on one colour v K", "4k3/8/8/8/8/8/8/B1B1K3 w - - 0 1", false},
      {"K+B+B v K", "4k3/8/8/8/8/8/8/2BBK3 w - - 0 1", true},
      {"K+N+N v K", "4k3/8/8/8/8/8/8/1N1NK3 w - - 0 1", true},
      {"K+P v K", "4k3/8/8/8/8/8/3P4/4K3 w - - 0 1", true},
      {"K+R v K", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", true},
  };
  for (const Case& c : cases) {
    Game game(c.fen);
    EXPECT_EQ(game.GetPosition().CanCheckmate(WHITE), c.canMate) << c.material;
    // The colour passed is the side whose time ran out, so White's material decides between 1-0
    // and a draw.
    const GameEnding ending = FlagFall(game, BLACK);
    EXPECT_EQ(ending.Result, c.canMate ? "1-0" : "1/2-1/2") << c.material;
    EXPECT_EQ(ending.Termination, "time forfeit");
  }
}

TEST(GameEndingTest, TheEndingsAreToldInTheirOwnWords) {
  Game game("4k3/8/8/8/8/8/8/4K2R w - - 0 1");
  // Black has a bare king here, so White's fallen flag only draws, while White's rook makes
  // Black's a loss.
  EXPECT_EQ(FlagFall(game, WHITE).Message, "Draw: White's time ran out but Black cannot checkmate");
  EXPECT_EQ(FlagFall(game, BLACK).Message, "Black lost on time");
  EXPECT_EQ(Resignation(WHITE), (GameEnding{"0-1", "White resigned", "normal"}));
  EXPECT_EQ(DrawAgreed(), (GameEnding{"1/2-1/2", "Draw by agreement", "normal"}));
}

TEST(GameEndingTest, TheEngineTakesADrawWhenLevelAfterMoveThirty) {
  // Both limits are checked on either side: a level score is refused at move 30 and taken at 31,
  // and 25 is still level in both directions while 26 is not.
  EXPECT_FALSE(AcceptsDrawOffer(0, 30));
  EXPECT_TRUE(AcceptsDrawOffer(0, 31));
  EXPECT_TRUE(AcceptsDrawOffer(-25, 31));
  EXPECT_TRUE(AcceptsDrawOffer(25, 40));
  EXPECT_FALSE(AcceptsDrawOffer(26, 40));
  EXPECT_FALSE(AcceptsDrawOffer(-26, 40));
}

void PlaySan(Game& game, const std::string& moves) {
  std::istringstream in(moves);
  std::string san;
  while (in >> san) {
    // SAN is read against the current position, so each move has to be played before the next is
    // read. A failed ASSERT leaves only this helper, not the test that called it.
    const auto reading = notation::ReadSan(game.GetPosition(), san);
    ASSERT_TRUE(reading.Move) << san;
    ASSERT_TRUE(game.Play(*reading.Move)) << san;
  }
}

// Knights out and back twice: the third time the start position comes with White's next
// Ng1, which White may announce; the history stays as it was.
TEST(GameEndingTest, ADrawIsClaimedWithTheMoveThatRepeatsThePositionAThirdTime) {
  Game game("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  // Seven plies leave Black to move. The start position stood at ply 0 and again after ply 4, so
  // Ng8 as ply 8 would bring it a third time.
  PlaySan(game, "Nf3 Nf6 Ng1 Ng8 Nf3 Nf6 Ng1");
  const auto claiming = DrawClaimingMoves(game);
  ASSERT_EQ(claiming.size(), 1u);
  EXPECT_EQ(notation::ToLan(claiming[0]), "f6g8");
  EXPECT_EQ(DrawClaim(game, claiming[0])->Message, "Draw claimed: threefold repetition");
  // Asking for a claim must not leave the tried move in the game: still seven plies, and not over.
  EXPECT_EQ(game.Depth(), 7u);
  EXPECT_EQ(game.Result().Reason, NOT_OVER);
  // The first move is legal but repeats nothing, the second is not legal at all; neither gives a
  // claim.
  EXPECT_FALSE(DrawClaim(game, *notation::ReadLan("e7e5")));
  EXPECT_FALSE(DrawClaim(game, *notation::ReadLan("e7e4")));
}

TEST(GameEndingTest, ADrawIsClaimedWithTheMoveThatCompletesFiftyMoves) {
  // The half-move count starts at 99, so a quiet rook move makes it 100, fifty moves by each side.
  // The pawn move sets it back to 0 and gives no claim.
  Game game("4k3/8/8/8/8/8/4P3/R3K3 w - - 99 80");
  EXPECT_EQ(DrawClaim(game, *notation::ReadLan("a1a2"))->Message, "Draw claimed: fifty-move rule");
  EXPECT_FALSE(DrawClaim(game, *notation::ReadLan("e2e4")));
}

}  // namespace
}  // namespace tarnel::model
