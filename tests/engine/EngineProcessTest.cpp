#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <boost/filesystem/operations.hpp>
#include <memory>
#include <string>
#include <thread>

#include "EngineTestSupport.hpp"
#include "base/log.hpp"
#include "engine/Engine.hpp"
#include "engine/EngineGroups.hpp"
#include "support/TempDirectory.hpp"

namespace tarnel::engine {
namespace {

using namespace test;

// Waits, for at most a minute, until no process has the id.
bool AwaitEnd(int pid) {
  const auto start = std::chrono::steady_clock::now();
  while (::kill(pid, 0) == 0 && SecondsSince(start) < 60) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return ::kill(pid, 0) != 0;
}

// The process the scripted engine started, which it names in an "info" line.
int HelperOf(Engine& engine) {
  for (int poll = 0; poll < 100000 && engine.GetInfos().empty(); ++poll) {
    engine.Poll();
  }
  const std::string prefix = "info string helper ";
  return engine.GetInfos().empty() ? 0 : std::stoi(engine.GetInfos().front().substr(prefix.size()));
}

// However the engine ends, a process it started ends with it.
TEST(EngineProcessGroup, EndsWithTheEngine) {
  const char* const endings[] = {"quit", "quit ignored", "given up", "at the program's end"};
  for (const std::string ending : endings) {
    SCOPED_TRACE(ending);
    SetEngineScript(kNormalScript + (ending == "quit ignored" ? "quit: !ignore\n" : "") +
                    "go: !helper\n");
    auto engine = std::make_unique<Engine>(kScriptedEngine);
    ASSERT_EQ(PollToTheEnd(*engine), SEARCH_STATE::IDLE);
    engine->StartSearch("startpos", std::chrono::milliseconds(100000));
    const int helper = HelperOf(*engine);
    ASSERT_GT(helper, 0);
    if (ending == "given up") {
      engine->Kill();
    } else if (ending == "at the program's end") {
      EndEveryEngine();
    }
    engine.reset();
    EXPECT_TRUE(AwaitEnd(helper));
  }
}

// An engine that closes its standard error, as "exec engine 2>/dev/null" does, is watched
// on its output alone from the next poll on.
TEST(EngineOutput, APipeThatEndsIsNoLongerOffered) {
  SetEngineScript("uci: !closeerr\n" + kNormalScript);
  Engine engine(kScriptedEngine);
  ASSERT_EQ(engine.GetOutputFds().size(), 2u);
  ASSERT_EQ(PollToTheEnd(engine), SEARCH_STATE::IDLE);
  EXPECT_EQ(engine.GetOutputFds().size(), 1u);
  EXPECT_TRUE(engine.IsAlive());
}

// The trace file holds at most its budget, time stamps and paths included, however short
// the engine's lines and however long its path.
TEST(EngineTrace, TheFileStaysWithinItsBudget) {
  tarnel::test::TempDirectory home;
  const boost::filesystem::path logs = home.Path() / "logs";
  boost::filesystem::create_directories(logs);
  TN_INIT_LOG(logs);
  const boost::filesystem::path engine = home.Path() / std::string(200, 'd') / "engine";
  boost::filesystem::create_directories(engine.parent_path());
  boost::filesystem::create_symlink(kScriptedEngine, engine);
  constexpr std::size_t kBudget = 64 << 10;
  UCIProc::SetTraceBudget(kBudget);
  std::string lines;
  for (int n = 0; n < 5000; ++n) {
    lines += "go: x\n";
  }
  SetEngineScript(kNormalScript + lines + "go: bestmove e2e4\n");
  {
    Engine traced(engine);
    traced.StartSearch("startpos", std::chrono::milliseconds(100000));
    ASSERT_EQ(PollToTheEnd(traced), SEARCH_STATE::ANSWERED);
  }
  boost::log::core::get()->flush();
  const std::string trace = tarnel::test::ReadFile(logs / "engines_traces.txt");
  EXPECT_LE(trace.size(), kBudget);
  EXPECT_GT(trace.size(), kBudget / 2) << "the budget is not spent on the path alone";
  EXPECT_THAT(trace, testing::HasSubstr("The engine trace is full"));
}

}  // namespace
}  // namespace tarnel::engine
