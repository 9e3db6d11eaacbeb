#include <gtest/gtest.h>
#include <stdlib.h>

#include <boost/filesystem/operations.hpp>
#include <thread>

#include "EngineTestSupport.hpp"
#include "engine/Engine.hpp"
#include "support/FileLines.hpp"

namespace tarnel::engine {
namespace {

using namespace test;

TEST(EngineBestMove, IsFoundOnceTheEngineAnswersAndStaysUntilTheNextSearch) {
  SetEngineScript(kNormalScript + "go depth 1: bestmove e2e4 ponder e7e5\n");
  Engine engine(kScriptedEngine);
  ASSERT_TRUE(engine.IsAlive());
  EXPECT_FALSE(engine.IsBestMoveFound());
  EXPECT_EQ(engine.GetBestMove(), "");

  GoArguments depth1;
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
  GoArguments search;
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

namespace tarnel::engine {
namespace {

using namespace test;
using std::chrono::milliseconds;

// Short limits: "stop" 100 ms after the move time, given up 200 ms after "stop".
EngineLimits ShortLimits() {
  EngineLimits limits;
  limits.stopDelay = milliseconds(100);
  limits.stopGrace = milliseconds(200);
  return limits;
}

// The lines the scripted engine read, which it records in a file.
class EngineSearch : public testing::Test {
 protected:
  std::vector<std::string> Received() const { return Record.Lines(); }

  EngineRecord Record;
};

TEST_F(EngineSearch, SendsPositionAndGoWithoutWaitingAndTakesTheAnswerWhenItComes) {
  SetEngineScript(kNormalScript + "go: info depth 1\ngo: !sleep 300\ngo: bestmove e7e5\n");
  // A clock that stands still: however slowly the engine answers, no "stop" is due.
  EngineLimits limits = ShortLimits();
  const auto start = std::chrono::steady_clock::now();
  limits.now = [start] { return start; };
  Engine engine(kScriptedEngine, limits);
  engine.StartSearch("startpos", milliseconds(250));
  // Had either call waited for the answer, the poll would have it.
  EXPECT_NE(engine.Poll(), SEARCH_STATE::ANSWERED);
  EXPECT_EQ(PollToTheEnd(engine), SEARCH_STATE::ANSWERED);
  EXPECT_EQ(engine.GetBestMove(), "e7e5");
  EXPECT_EQ(engine.GetInfos(), std::vector<std::string>{"info depth 1"});
  EXPECT_FALSE(engine.IsSearching());
  EXPECT_EQ(engine.Poll(), SEARCH_STATE::IDLE);
  const auto received = Received();
  ASSERT_GE(received.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(received.end() - 2, received.end()),
            (std::vector<std::string>{"position startpos", "go movetime 250"}));

  // The next search keeps only its own output.
  engine.StartSearch("startpos", milliseconds(1));
  EXPECT_TRUE(engine.GetInfos().empty());
}

// However slowly a busy machine lets the engine answer "stop", an hour's grace is not spent.
TEST_F(EngineSearch, LateSearchIsStoppedAndItsAnswerTaken) {
  SetEngineScript(kNormalScript + "stop: bestmove a7a6\n");
  LogCapture log;
  EngineLimits limits = ShortLimits();
  limits.stopGrace = std::chrono::hours(1);
  Engine engine(kScriptedEngine, limits);
  engine.StartSearch("startpos", milliseconds(1));
  EXPECT_EQ(PollToTheEnd(engine), SEARCH_STATE::ANSWERED);
  EXPECT_EQ(engine.GetBestMove(), "a7a6");
  EXPECT_EQ(Received().back(), "stop");
  EXPECT_TRUE(engine.IsAlive());
}

// A crash is seen whatever the limits: they are an hour there, so that a busy machine cannot
// let them run out first.
TEST_F(EngineSearch, EngineThatFailsInItsSearchIsLost) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "gave no move in time and is ended"},
      {"go: !crash\n", "has ended"},
      {"go: !answers !mute\n", "gave no move in time and is ended"},
  };
  for (const auto& [script, failure] : cases) {
    SCOPED_TRACE(script);
    SetEngineScript(kNormalScript + script);
    EngineLimits limits = ShortLimits();
    if (std::string(failure) == "has ended") {
      limits.stopDelay = limits.stopGrace = std::chrono::hours(1);
    }
    Engine engine(kScriptedEngine, limits);
    engine.StartSearch("startpos", milliseconds(1));
    EXPECT_EQ(PollToTheEnd(engine), SEARCH_STATE::LOST);
    EXPECT_EQ(engine.GetFailure(), failure);
    EXPECT_FALSE(engine.IsAlive());
    EXPECT_TRUE(ChildPids().empty());
  }
}

TEST_F(EngineSearch, AnswerOfAnAbandonedSearchIsDropped) {
  SetEngineScript(kNormalScript + "go: !answers - b7b6\nstop: !sleep 100\nstop: bestmove a7a6\n");
  Engine engine(kScriptedEngine, ShortLimits());
  ASSERT_EQ(PollToTheEnd(engine), SEARCH_STATE::IDLE);
  engine.StartSearch("startpos", milliseconds(10000));
  engine.AbandonSearch();
  EXPECT_FALSE(engine.IsSearching());
  engine.StartSearch("startpos moves e2e4", milliseconds(10000));
  EXPECT_EQ(PollToTheEnd(engine), SEARCH_STATE::ANSWERED);
  EXPECT_EQ(engine.GetBestMove(), "b7b6");
}

}  // namespace
}  // namespace tarnel::engine

namespace tarnel::engine {
namespace {

using namespace test;

// A Chess960 game is announced before the first search, and the engine's castling as the
// king taking its rook is the model's castling.
TEST(EngineChess960, IsToldAndCastlesAsTheKingTakingItsRook) {
  const auto record = boost::filesystem::temp_directory_path() /
                      boost::filesystem::unique_path("tarnel-960-%%%%%%%%");
  ::setenv("TARNEL_ENGINE_RECORD", record.c_str(), 1);
  SetEngineScript("uci: option name UCI_Chess960 type check default false\n" + kNormalScript +
                  "go: bestmove e1h1\n");
  Engine engine(kScriptedEngine);
  engine.SetChess960(true);
  model::Game game("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1");
  SearchLimits limits;
  limits.moveTime = std::chrono::milliseconds(100);
  engine.StartSearch(game, limits);
  ASSERT_EQ(PollToTheEnd(engine), SEARCH_STATE::ANSWERED);
  const auto castling = engine.AnswerIn(game);
  ASSERT_TRUE(castling);
  EXPECT_EQ(castling->To, model::Coord("g1"));

  const std::vector<std::string> received = tarnel::test::FileLines(record);
  ::unsetenv("TARNEL_ENGINE_RECORD");
  boost::filesystem::remove(record);
  ASSERT_GE(received.size(), 2u);
  EXPECT_EQ(received[1], "setoption name UCI_Chess960 value true");
}

}  // namespace
}  // namespace tarnel::engine
