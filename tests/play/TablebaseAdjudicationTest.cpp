/*
 * Checks that the verdict of a tablebase becomes the result of a game, first as a conversion on
 * its own and then in a game being played. TablebaseEnding turns an outcome and the side to move
 * into a result, a message and a termination. GameSession comes to the same ending after a move
 * once AdjudicateBy has given it the opened tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/GameSession.hpp"
#include "play/TablebaseAdjudication.hpp"
#include "tools/tablebase/Tablebases.hpp"

namespace tarnel::play {
namespace {

using model::DistanceKind;
using model::TablebaseOutcome;

TEST(TablebaseEnding, TheSideTheTablesGiveTheWinWins) {
  struct Case {
    // The outcome is told from the side to move: LOSS with White to move gives 0-1.
    TablebaseOutcome Outcome;
    model::COLOR ToMove;
    const char* Result;
    const char* Message;
  };
  const Case cases[] = {
      {TablebaseOutcome::WIN, model::WHITE, "1-0", "White wins by the tablebase"},
      {TablebaseOutcome::LOSS, model::WHITE, "0-1", "Black wins by the tablebase"},
      {TablebaseOutcome::WIN, model::BLACK, "0-1", "Black wins by the tablebase"},
      {TablebaseOutcome::LOSS, model::BLACK, "1-0", "White wins by the tablebase"},
      {TablebaseOutcome::DRAW, model::BLACK, "1/2-1/2", "Draw by the tablebase"},
  };
  for (const Case& c : cases) {
    const model::GameEnding ending = TablebaseEnding({c.Outcome, DistanceKind::MATE, 7}, c.ToMove);
    EXPECT_EQ(ending, (model::GameEnding{c.Result, c.Message, "adjudication"}));
  }
}

// A move into a position of the tables ends the game; without the option it goes on.
TEST(TablebaseAdjudication, AMoveIntoTheTablesEndsTheGame) {
  Tablebases tables;
  std::vector<std::string> problems;
  tables.Open({"/usr/share/gaviotatb/gtb4", ""}, &problems);
  ASSERT_TRUE(problems.empty());

  // Rook takes the knight: king and rook against king, a win for White.
  const char* const fen = "4k3/8/8/8/8/8/3n4/3RK3 w - - 0 1";
  GameSession on(engine::EngineLimits(), fen);
  // The session is handed a pointer, so the tables are declared first and outlive it.
  on.AdjudicateBy(&tables);
  ASSERT_TRUE(on.Move(model::Coord("d1"), model::Coord("d2")));
  ASSERT_TRUE(on.GetEnding().has_value());
  // After Rxd2 Black is to move, so the tables' loss is Black's and the result is 1-0.
  EXPECT_EQ(*on.GetEnding(),
            (model::GameEnding{"1-0", "White wins by the tablebase", "adjudication"}));

  GameSession off(engine::EngineLimits(), fen);
  ASSERT_TRUE(off.Move(model::Coord("d1"), model::Coord("d2")));
  EXPECT_FALSE(off.GetEnding().has_value());
}

}  // namespace
}  // namespace tarnel::play
