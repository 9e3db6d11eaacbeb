#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <boost/process/exception.hpp>
#include <chrono>
#include <thread>
#include <utility>

#include "EngineTestSupport.hpp"
#include "engine/UCIProc.hpp"
#include "support/TempDirectory.hpp"

namespace tarnel::engine {
namespace {

using boost::log::trivial::error;
using boost::log::trivial::info;
using boost::log::trivial::warning;
using namespace test;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

const std::string kFailedToInit = "Failed to init engine: \"" + kScriptedEngine + "\"";

TEST(UCIProcStartUp, RecordsIdentityAndOptions) {
  SetEngineScript(kNormalScript);
  LogCapture log;
  UCIProc engine(kScriptedEngine);
  engine.AwaitStartUp();

  EXPECT_TRUE(engine.IsAlive());
  EXPECT_EQ(engine.GetEngineId(), "Alpha Beta");
  EXPECT_EQ(engine.GetIds(),
            (std::map<std::string, std::string>{{"author", "A B"}, {"name", "Alpha Beta"}}));
  ASSERT_EQ(engine.GetOptions().size(), 3u);
  EXPECT_EQ(engine.GetOptions()[1].name, "Clear Hash");
  EXPECT_EQ(engine.GetOptions()[2].choices, (std::vector<std::string>{"Solid", "Normal", "Risky"}));

  engine.DumpStatus();
  EXPECT_THAT(
      log.Program(info),
      ElementsAre("----- Engine Informations -----", "author: A B", "name: Alpha Beta",
                  "----- Engine Options -----", "Hash: value=16 (type=spin, min=1, max=1024, var=)",
                  "Clear Hash: value= (type=button, min=, max=, var=)",
                  "Style: value=Normal (type=combo, min=, max=, var=Solid Normal Risky)"));
  // Every line read from the engine is traced with the engine's path, and nothing else is.
  const std::vector<CapturedRecord> records = log.Records();
  EXPECT_EQ(std::count_if(records.begin(), records.end(),
                          [](const CapturedRecord& r) { return r.enginePath == kScriptedEngine; }),
            6);
  EXPECT_THAT(log.Trace(), Contains("uciok"));
  EXPECT_THAT(log.Trace(), Not(Contains("uci")));
}

TEST(UCIProcStartUp, NamesAnEngineWithoutANameUnknown) {
  SetEngineScript("uci: id name\nuci: id author Someone\nuci: uciok\n");
  UCIProc engine(kScriptedEngine);
  engine.AwaitStartUp();
  EXPECT_TRUE(engine.IsAlive());
  EXPECT_EQ(engine.GetEngineId(), "Unknown");
}

TEST(UCIProcStartUp, UnderstandsLinesEndingInCarriageReturn) {
  SetEngineScript("uci: !crlf\n" + kNormalScript + "go: info depth 1\ngo: bestmove e2e4\n");
  LogCapture log;
  UCIProc engine(kScriptedEngine);
  engine.AwaitStartUp();
  ASSERT_TRUE(engine.IsAlive());
  EXPECT_EQ(engine.GetEngineId(), "Alpha Beta");
  EXPECT_EQ(engine.GetOptions()[0].max, 1024);

  engine.Execute("go");
  engine.Sync();
  EXPECT_TRUE(engine.IsAlive());
  EXPECT_THAT(engine.GetInfos(), ElementsAre("info depth 1"));
  for (const std::string& line : log.Trace()) {
    EXPECT_EQ(line.find('\r'), std::string::npos) << line;
  }
}

TEST(UCIProcStartUp, DrainsAFloodOnStandardErrorIntoTheTrace) {
  // Far more than a pipe holds: an engine whose standard error is not read would stall.
  constexpr int kFloodBytes = 1 << 20;
  constexpr int kPipeBytes = 1 << 16;
  SetEngineScript("uci: !stderr " + std::to_string(kFloodBytes) + "\n" + kNormalScript);
  LogCapture log;
  UCIProc engine(kScriptedEngine);
  engine.AwaitStartUp();
  EXPECT_TRUE(engine.IsAlive());
  // All of it is traced in lines of 100 bytes, but for what may still wait in the pipe.
  const std::vector<std::string> trace = log.Trace();
  EXPECT_GE(std::count(trace.begin(), trace.end(), std::string(99, 'x')),
            (kFloodBytes - kPipeBytes) / 100);
}

// A program that cannot be run is refused before it is started, with the reason as the
// user can act on it: a missing file is not told as a permission.
TEST(UCIProcStartUp, RefusesAProgramThatCannotRunSayingWhy) {
  tarnel::test::TempDirectory folder;
  tarnel::test::WriteFile(folder.Path() / "plain", "uciok\n");
  const std::vector<std::pair<boost::filesystem::path, std::string>> cases = {
      {"/nonexistent/engine", "there is no such file"},
      {folder.Path(), "it is a folder, not a program"},
      {folder.Path() / "plain", "it is not marked executable"},
  };
  for (const auto& [program, reason] : cases) {
    try {
      UCIProc engine(program);
      ADD_FAILURE() << program << " was started";
    } catch (const std::exception& refusal) {
      EXPECT_EQ(refusal.what(), "The engine " + program.string() + " cannot be started: " + reason);
    }
  }
  EXPECT_TRUE(ChildPids().empty());
}

struct FailingStartUp {
  const char* name;
  std::string script;
  std::string failure;
};

void PrintTo(const FailingStartUp& startUp, std::ostream* out) { *out << startUp.name; }

class UCIProcFailingStartUp : public testing::TestWithParam<FailingStartUp> {};

// Each failure is told as what happened; the engine is ended at once.
TEST_P(UCIProcFailingStartUp, GivesADeadEngineThatSaysWhy) {
  SetEngineScript(GetParam().script);
  LogCapture log;
  EngineLimits limits;
  limits.startUp = std::chrono::milliseconds(400);
  UCIProc engine(kScriptedEngine, limits);
  engine.AwaitStartUp();

  EXPECT_FALSE(engine.IsAlive());
  EXPECT_EQ(engine.GetFailure(), GetParam().failure);
  EXPECT_THAT(log.Program(error), Contains(kFailedToInit));
  EXPECT_THAT(ChildPids(), IsEmpty()) << "a failed engine is ended at once";
}

INSTANTIATE_TEST_SUITE_P(
    Engines, UCIProcFailingStartUp,
    testing::Values(FailingStartUp{"Silent", "", "did not answer 'uci' within 0.4 s"},
                    FailingStartUp{"SlowToSendUciOk",
                                   "uci: id name Slow\nuci: !sleep 60000\nuci: uciok\n",
                                   "did not answer 'uci' within 0.4 s"},
                    FailingStartUp{"TalkingWithoutUciOk",
                                   "*: info 1\n*: !sleep 100\n*: info 2\n*: !sleep 60000\n",
                                   "did not answer 'uci' within 0.4 s"},
                    FailingStartUp{"ExitingBeforeUciOk", "uci: id name Quitter\nuci: !exit 1\n",
                                   "ended during start-up (exit status 1)"},
                    FailingStartUp{"CrashingBeforeUciOk", "uci: id name Crasher\nuci: !crash\n",
                                   "ended during start-up (killed by signal 9)"},
                    FailingStartUp{"RefusingTheCommand", "uci: Illegal move: uci\n",
                                   "is not a UCI engine: it answered 'Illegal move: uci'"},
                    FailingStartUp{"WritingABannerAndEnding", "uci: Chess 2.0\nuci: !exit 0\n",
                                   "is not a UCI engine: it answered 'Chess 2.0'"},
                    FailingStartUp{"WritingABannerAndWaiting", "uci: Chess 2.0\n",
                                   "is not a UCI engine: it answered 'Chess 2.0'"}),
    [](const testing::TestParamInfo<FailingStartUp>& param) { return param.param.name; });

// The limit is held against the clock the engine is given: at 29.9 s an engine that answers
// still starts, at 30 s a silent one is given up, whatever the real time taken.
TEST(UCIProcStartUpLimit, IsThirtySecondsOnTheEnginesClock) {
  const std::pair<std::chrono::milliseconds, bool> cases[] = {
      {std::chrono::milliseconds(29900), true}, {std::chrono::milliseconds(30000), false}};
  for (const auto& [elapsed, starts] : cases) {
    SCOPED_TRACE(elapsed.count());
    SetEngineScript(starts ? kNormalScript : "");
    const auto start = std::chrono::steady_clock::now();
    auto now = start;
    EngineLimits limits;
    limits.now = [&] { return now; };
    UCIProc engine(kScriptedEngine, limits);
    now = start + elapsed;
    engine.AwaitStartUp();
    EXPECT_EQ(engine.IsAlive(), starts);
    EXPECT_EQ(engine.GetFailure(), starts ? "" : "did not answer 'uci' within 30 s");
  }
}

TEST(UCIProcSync, CollectsInfoLines) {
  SetEngineScript(kNormalScript +
                  "go: info depth 1\ngo: information\ngo: bestmove a2a3\n"
                  "go: id name Late\n");
  UCIProc engine(kScriptedEngine);
  engine.AwaitStartUp();
  engine.Execute("go");
  engine.Sync();
  engine.Execute("go");
  engine.Sync();
  EXPECT_TRUE(engine.IsAlive());
  EXPECT_THAT(engine.GetInfos(),
              ElementsAre("info depth 1", "information", "info depth 1", "information"));
  EXPECT_EQ(engine.GetEngineId(), "Alpha Beta") << "identity is final after start-up";

  LogCapture log;
  engine.DumpInfos();
  EXPECT_EQ(log.Program(info), engine.GetInfos());
}

// Limits read on the test's clock: a start-up that never runs out, and the given wait for
// "readyok".
EngineLimits ReadyOkLimitOn(SteppingClock& clock, std::chrono::milliseconds readyOk) {
  EngineLimits limits;
  limits.startUp = std::chrono::hours(1000);
  limits.readyOk = readyOk;
  limits.now = clock.Reader();
  return limits;
}

// The limit is held on the engine's clock: 20 s on a clock that moves on by 5 s at each
// reading run out at the fourth reading, however long a busy machine takes for them.
TEST(UCIProcSync, GivesUpAnEngineThatNeverAnswersReadyOk) {
  const std::pair<const char*, const char*> engines[] = {
      {"silent", "uci: uciok\n"},
      {"flooding standard error instead", "uci: uciok\nisready: !stderr 300000000\n"},
  };
  for (const auto& [what, script] : engines) {
    SCOPED_TRACE(what);
    SetEngineScript(script);
    LogCapture log;
    SteppingClock clock(std::chrono::seconds(5));
    const EngineLimits limits = ReadyOkLimitOn(clock, std::chrono::seconds(20));
    UCIProc engine(kScriptedEngine, limits);
    engine.AwaitStartUp();
    ASSERT_TRUE(engine.IsAlive());

    const auto asked = clock.Elapsed();
    engine.Sync();
    EXPECT_GE((clock.Elapsed() - asked).count(), limits.readyOk.count())
        << "given up before its limit";
    EXPECT_FALSE(engine.IsAlive());
    EXPECT_THAT(ChildPids(), IsEmpty());
    EXPECT_THAT(log.Program(error),
                ElementsAre("Engine \"" + kScriptedEngine +
                            "\" did not answer \"readyok\" within 20 s and is ended."));
    engine.Sync();
    EXPECT_FALSE(engine.IsAlive());
    EXPECT_EQ(log.Program(error).size(), 1u) << "a dead engine is not given up twice";
  }
}

// An ended engine is seen at once, long before its limit: the clock moves on by a minute at
// each reading, so waiting for the hour's limit would give the engine up as silent instead.
TEST(UCIProcSync, ReturnsAtOnceFromAnEngineThatHasEnded) {
  for (const char* ending : {"!exit 3", "!crash"}) {
    SCOPED_TRACE(ending);
    SetEngineScript(kNormalScript + "go: info last words\ngo: " + ending + "\n");
    LogCapture log;
    SteppingClock clock(std::chrono::minutes(1));
    const EngineLimits limits = ReadyOkLimitOn(clock, std::chrono::hours(1));
    UCIProc engine(kScriptedEngine, limits);
    engine.AwaitStartUp();
    engine.Execute("go");
    engine.Sync();
    EXPECT_FALSE(engine.IsAlive());
    EXPECT_THAT(log.Trace(), Contains("info last words"));
    EXPECT_THAT(log.Program(error), ElementsAre("Engine \"" + kScriptedEngine + "\" has ended."));
  }
}

TEST(UCIProcSync, SurvivesWritingToAnEngineThatNoLongerReads) {
  SetEngineScript(kNormalScript + "go: !closein\n");
  LogCapture log;
  UCIProc engine(kScriptedEngine);
  engine.AwaitStartUp();
  engine.Execute("go");
  const std::set<int> children = ChildPids();
  ASSERT_EQ(children.size(), 1u);
  const std::string input = "/proc/" + std::to_string(*children.begin()) + "/fd/0";
  struct stat status;
  const auto start = std::chrono::steady_clock::now();
  while (::stat(input.c_str(), &status) == 0 && SecondsSince(start) < 60) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  engine.Execute("position startpos");
  EXPECT_FALSE(engine.IsAlive());
  EXPECT_THAT(ChildPids(), IsEmpty());
  EXPECT_THAT(log.Program(error), ElementsAre("Engine \"" + kScriptedEngine +
                                              "\" no longer reads its input and is ended."));
}

TEST(UCIProcSync, GivesUpAnEngineWhoseInputIsFull) {
  // The engine answers, then stops reading for a while: a command larger than a pipe holds
  // cannot be written. A write that waited would go through once the engine reads again, and
  // the engine would live on.
  SetEngineScript(kNormalScript + "isready: !sleep 20000\n");
  LogCapture log;
  UCIProc engine(kScriptedEngine);
  engine.AwaitStartUp();
  engine.Execute("position startpos moves " + std::string(1 << 18, 'x'));
  engine.Sync();
  EXPECT_FALSE(engine.IsAlive());
  EXPECT_THAT(log.Program(error), ElementsAre("Engine \"" + kScriptedEngine +
                                              "\" no longer reads its input and is ended."));
}

// An engine that obeys is not killed, however long a busy machine takes to end it.
TEST(UCIProcShutdown, QuitsAnEngineThatObeys) {
  SetEngineScript(kNormalScript);
  LogCapture log;
  EngineLimits limits;
  limits.quit = std::chrono::minutes(1);
  { UCIProc engine(kScriptedEngine, limits); }
  EXPECT_THAT(ChildPids(), IsEmpty());
  EXPECT_THAT(log.Program(warning), IsEmpty());
}

// Killed once the quit limit has passed on the engine's clock, and not before; the wait sleeps
// on the pipes, reading the clock a few times per poll, instead of spinning on it.
TEST(UCIProcShutdown, EndsAnEngineThatIgnoresQuitOnceItsLimitHasPassed) {
  SetEngineScript(kNormalScript + "quit: !ignore\n");
  LogCapture log;
  std::vector<std::chrono::steady_clock::time_point> readings;
  EngineLimits limits;
  limits.now = [&readings] { return readings.emplace_back(std::chrono::steady_clock::now()); };
  auto engine = std::make_unique<UCIProc>(kScriptedEngine, limits);
  engine->AwaitStartUp();
  ASSERT_TRUE(engine->IsAlive());
  readings.clear();
  engine.reset();
  ASSERT_FALSE(readings.empty());
  EXPECT_GE(
      std::chrono::duration_cast<std::chrono::milliseconds>(readings.back() - readings.front())
          .count(),
      limits.quit.count());
  EXPECT_LT(readings.size(), 1000u) << "the wait must not spin";
  EXPECT_THAT(ChildPids(), IsEmpty());
  EXPECT_THAT(log.Program(warning), ElementsAre("Killing engine!"));
}

}  // namespace
}  // namespace tarnel::engine

namespace tarnel::engine {
namespace {

using namespace test;
using testing::ElementsAre;

// The engine's one look at its pipes, as a window's tick takes it.
struct LookingEngine : UCIProc {
  using UCIProc::ReadAvailable;
  using UCIProc::UCIProc;
};

// A line many times a read's buffer that waits whole in the pipe is taken in one look: the
// engine is not held on a full pipe while the window reads a kilobyte a tick.
TEST(UCIProcReading, TakesALongLineWaitingInThePipeInOneLook) {
  std::string line = "info depth 1 pv";
  while (line.size() < 30000) {
    line += " e2e4 e7e5";
  }
  SetEngineScript(kNormalScript + "go: " + line + "\ngo: !exit 0\n");
  LookingEngine engine(kScriptedEngine);
  engine.AwaitStartUp();
  engine.Execute("go");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (engine.IsAlive() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();  // until the engine has written all and ended
  }
  engine.ReadAvailable();
  ASSERT_EQ(engine.GetInfos().size(), 1u);
  EXPECT_EQ(engine.GetInfos().front().rfind("info depth 1 pv e2e4 e7e5 e2e4", 0), 0u);
}

TEST(UCIProcTrace, CutsALongLineWithANoteAndStopsAtTheBudget) {
  SetEngineScript(kNormalScript + "go: !long 10000000\ngo: info after\n");
  LogCapture log;
  UCIProc engine(kScriptedEngine);
  engine.AwaitStartUp();
  engine.Execute("go");
  engine.Sync();
  const std::vector<std::string> trace = log.Trace();
  const auto cut = std::find_if(trace.begin(), trace.end(),
                                [](const std::string& line) { return line.rfind("yyy", 0) == 0; });
  ASSERT_NE(cut, trace.end());
  EXPECT_EQ(*cut, std::string(UCIProc::kTraceLineLimit, 'y') + " [line cut: " +
                      std::to_string(10000000 - UCIProc::kTraceLineLimit) + " more bytes]");
  EXPECT_THAT(engine.GetInfos(), ElementsAre("info after")) << "the line after it is whole";

  UCIProc::SetTraceBudget(100);
  engine.Execute("go");
  engine.Sync();
  EXPECT_EQ(log.Trace().back(), "The engine trace is full; later engine lines are not written.");
  const std::size_t traced = log.Trace().size();
  engine.Execute("go");
  engine.Sync();
  EXPECT_EQ(log.Trace().size(), traced);
  UCIProc::SetTraceBudget(UCIProc::kTraceFileLimit);
}

}  // namespace
}  // namespace tarnel::engine
