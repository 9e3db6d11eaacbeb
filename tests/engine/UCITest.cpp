/*
 * Drives the engine wrapper against a scripted engine that writes back each line it reads, then
 * compares the echoes with the exact text and order expected. Each command must arrive after an
 * "isready" of its own, and "quit" must end the process.
 */
#include <gtest/gtest.h>

#include <thread>

#include "EngineTestSupport.hpp"
#include "engine/UCI.hpp"

namespace tarnel::engine {
namespace {

using namespace test;

const std::string kReceived = "info received ";

// What the engine was sent, as it echoed it back.
std::vector<std::string> Received(const UCI& engine) {
  // Keeps the order of arrival, on which the comparison in the test rests. The match is at
  // position 0 only, so the info line "info received go" yields "go".
  std::vector<std::string> lines;
  for (const std::string& info : engine.GetInfos()) {
    if (info.rfind(kReceived, 0) == 0) {
      lines.push_back(info.substr(kReceived.size()));
    }
  }
  return lines;
}

TEST(UCICommands, ReachTheEngineAsTextEachAfterASynchronisation) {
  // The "*" rule stands first because rules run in script order: a line is echoed before a later
  // rule answers it or, for "quit", ends the process.
  SetEngineScript("*: " + kReceived + "$LINE\n" + kNormalScript + "quit: !exit 0\n");
  UCI engine(kScriptedEngine);
  ASSERT_TRUE(engine.IsAlive());
  GoArguments args;
  args.movestogo = "20";
  args.wtime = "60000";

  engine.ucinewgame();
  engine.position("startpos");
  engine.position("startpos", "e2e4 e7e5");
  engine.go(true, false, args);
  engine.go(false, false);
  engine.stop();
  engine.ponderhit();
  engine.debug(true);
  engine.debug(false);
  engine.setoption("Hash", "64");
  engine.setoption("Clear Hash");
  // Gives the last "isready" of the expected list.
  engine.Sync();

  EXPECT_EQ(Received(engine),
            (std::vector<std::string>{"isready", "ucinewgame",
                                      "isready", "position startpos",
                                      "isready", "position startpos moves e2e4 e7e5",
                                      "isready", "go ponder wtime 60000 movestogo 20",
                                      "isready", "go",
                                      "isready", "stop",
                                      "isready", "ponderhit",
                                      "isready", "debug on",
                                      "isready", "debug off",
                                      "isready", "setoption name Hash value 64",
                                      "isready", "setoption name Clear Hash",
                                      "isready"}));

  engine.quit();
  const auto start = std::chrono::steady_clock::now();
  // The process ends on its own time, so it is polled; the 60 second limit turns a disobeyed quit
  // into a failure rather than a hang.
  while (engine.IsAlive() && SecondsSince(start) < 60) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(engine.IsAlive()) << "the engine obeyed quit";
}

}  // namespace
}  // namespace tarnel::engine
