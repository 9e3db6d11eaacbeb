#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "engine/Engine.hpp"

namespace tarnel::engine {
namespace {

using namespace test;

TEST(EngineBestMove, IsFoundOnceTheEngineAnswersAndStaysUntilTheNextSearch) {
  SetEngineScript(kNormalScript + "go depth 1: bestmove e2e4 ponder e7e5\n");
  Engine engine(kScriptedEngine);
  ASSERT_TRUE(engine.IsAlive());
  EXPECT_FALSE(engine.IsBestMoveFound());
  EXPECT_EQ(engine.GetBestMove(), "");

  GO_ARGS depth1;
  depth1.depth = "1";
  engine.go(false, false, depth1);
  for (int call = 0; call < 2; ++call) {
    EXPECT_TRUE(engine.IsBestMoveFound());
    EXPECT_EQ(engine.GetBestMove(), "e2e4");
    EXPECT_EQ(engine.GetPonderMove(), "e7e5");
  }

  // This search gets no answer: the earlier best move no longer counts.
  engine.go(false, false);
  EXPECT_FALSE(engine.IsBestMoveFound());
  EXPECT_EQ(engine.GetBestMove(), "e2e4");
}

TEST(EngineBestMove, NamesTheMoveOfTheLastAnswerLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"go: bestmove a2a3\ngo: bestmove b2b3 ponder b7b6\n", "b2b3"},
      {"go: bestmove e7e5 \n", "e7e5"},
      {"go: bestmove (none)\n", "(none)"},
      {"go: bestmove 0000\n", "0000"},
  };
  for (const auto& [answer, best] : cases) {
    SCOPED_TRACE(answer);
    SetEngineScript(kNormalScript + answer);
    Engine engine(kScriptedEngine);
    engine.go(false, false);
    EXPECT_TRUE(engine.IsBestMoveFound());
    EXPECT_EQ(engine.GetBestMove(), best);
  }
}

TEST(EngineBestMove, AnAnswerNamingNoMoveLeavesNoMove) {
  SetEngineScript(kNormalScript + "go depth 1: bestmove e2e4 ponder e7e5\ngo depth 2: bestmove\n");
  Engine engine(kScriptedEngine);
  GO_ARGS search;
  search.depth = "1";
  engine.go(false, false, search);
  ASSERT_TRUE(engine.IsBestMoveFound());
  ASSERT_EQ(engine.GetBestMove(), "e2e4");

  search.depth = "2";
  engine.go(false, false, search);
  EXPECT_TRUE(engine.IsBestMoveFound());
  EXPECT_EQ(engine.GetBestMove(), "");
  EXPECT_EQ(engine.GetPonderMove(), "");
}

TEST(EngineBestMove, IsNeverFoundWhenTheEngineDiesInTheSearch) {
  SetEngineScript(kNormalScript + "go: !crash\n");
  Engine engine(kScriptedEngine);
  engine.position("startpos");
  engine.go(false, false);
  EXPECT_FALSE(engine.IsBestMoveFound());
  EXPECT_FALSE(engine.IsAlive());
  EXPECT_FALSE(engine.IsBestMoveFound());
}

}  // namespace
}  // namespace tarnel::engine
