/*
 * Plays matches inside the test process by stepping a MatchRunner, with scripted engines as child
 * processes and the games shown in a GameSession that the test owns. A test calls Begin() once and
 * then Step() until it returns an end, or calls Stop() to break off. In between it looks at the
 * games in progress, and afterwards at the report and at what is left in the session.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>
#include <optional>
#include <sstream>
#include <string>

#include "model/clock/TimeControl.hpp"
#include "play/GameSession.hpp"
#include "play/match/MatchRunner.hpp"
#include "support/TempDirectory.hpp"

namespace tarnel::play {
namespace {

// White mates at once with Ra8.
constexpr const char* kMateInOne = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1";

// Holds the options, the report and the stop flag that a runner is given. The runner is a local of
// the test body, so it is destroyed before these members are.
class MatchRunnerTest : public ::testing::Test {
 protected:
  // Engine processes inherit the script through the environment, so it has to be set before the
  // runner starts them. Both engines share it, and a1a8 mates for whichever has White.
  MatchRunnerTest() {
    ::setenv("TARNEL_ENGINE_SCRIPT",
             "uci: id name Scripted\nuci: uciok\nisready: readyok\n"
             "go: info depth 1 score mate 1\ngo: bestmove a1a8",
             1);
    for (const char* name : {"Alpha", "Beta"}) {
      Options.engines.push_back(MatchEngine{name, engine::EngineSetup(TARNEL_SCRIPTED_ENGINE),
                                            *model::ReadSideControl("60")});
    }
    Options.games = 2;
    Options.repeat = true;
    // More than the two games, so that only showing the match in one session can hold it to one
    // game at a time.
    Options.concurrency = 4;
    Options.pgnOut = (Folder.Path() / "games.pgn").string();
  }
  // The environment belongs to the whole process; clearing it keeps the script from reaching
  // engines that later tests start.
  ~MatchRunnerTest() override { ::unsetenv("TARNEL_ENGINE_SCRIPT"); }

  tarnel::test::TempDirectory Folder;
  MatchOptions Options;
  std::ostringstream Report;
  volatile std::sig_atomic_t StopAsked = 0;
};

// A window's session shows every game of the match in turn, and is left to the user after.
TEST_F(MatchRunnerTest, AMatchIsPlayedInTheSessionShownOneGameAtATime) {
  GameSession shown;
  MatchRunner runner(Options, {MatchOpening{kMateInOne, {}}}, Report, StopAsked, &shown);
  runner.Begin();
  std::optional<MatchEnd> end;
  std::size_t mostAtOnce = 0;
  std::string whiteOfFirst;
  // Step() returns an empty optional while the match goes on, so the assignment in the condition
  // both advances it and keeps the end.
  while (!(end = runner.Step(true))) {
    mostAtOnce = std::max(mostAtOnce, runner.InProgress().size());
    for (const auto& running : runner.InProgress()) {
      EXPECT_EQ(&running->game->Session(), &shown);
    }
  }
  EXPECT_EQ(*end, MatchEnd::PLAYED);
  EXPECT_EQ(mostAtOnce, 1u);
  EXPECT_EQ(runner.FinishedGames(), 2);
  EXPECT_NE(Report.str().find("Score of Alpha vs Beta: 1 - 1 - 0"), std::string::npos)
      << Report.str();
  // The board shows the last game as it was saved, with the engine's score of its move.
  EXPECT_EQ(shown.GetRecord().TagValue("White"), "Beta");
  EXPECT_EQ(shown.GetRecord().TagValue("Result"), "1-0");
  // The engine's "score mate 1" is saved as #1, ahead of the clock.
  EXPECT_NE(shown.GetRecord().GetGame().Current().Comments.front().find("[%eval #1] [%clk"),
            std::string::npos);
  // Neither side may still be an engine, or it would go on moving in the user's session.
  EXPECT_FALSE(shown.GetPlayer(model::WHITE).MovesByItself());
  EXPECT_FALSE(shown.GetPlayer(model::BLACK).MovesByItself());
}

// Stopped, the game in progress is dropped and its engines leave the session.
TEST_F(MatchRunnerTest, AStoppedMatchLeavesTheSessionToTheUser) {
  ::setenv("TARNEL_ENGINE_SCRIPT", "uci: id name Scripted\nuci: uciok\nisready: readyok\n", 1);
  GameSession shown;
  MatchRunner runner(Options, {}, Report, StopAsked, &shown);
  runner.Begin();
  // The script now has no rule for "go", so a search goes unanswered and the game stays open. The
  // loop waits until a started engine is really thinking, since stopping sooner would not test
  // that a running search is abandoned.
  while (runner.InProgress().empty() || shown.IsEngineStarting() || !shown.IsThinking()) {
    ASSERT_FALSE(runner.Step(true).has_value());
  }
  EXPECT_EQ(runner.Stop(), MatchEnd::STOPPED);
  EXPECT_TRUE(runner.InProgress().empty());
  EXPECT_FALSE(shown.IsThinking());
  EXPECT_FALSE(shown.GetPlayer(model::WHITE).MovesByItself());
  // The dropped game counts as nothing, not even a draw.
  EXPECT_NE(Report.str().find("Score of Alpha vs Beta: 0 - 0 - 0"), std::string::npos)
      << Report.str();
}

}  // namespace
}  // namespace tarnel::play
