#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/app.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "gui/board/EngineWatch.hpp"
#include "play/GameSession.hpp"

namespace tarnel::gui {
namespace {

using std::chrono::milliseconds;

// A controller against the scripted engine, watched as the board panel watches it, but
// with a timer that never fires within a test: only the engine's pipes wake the loop.
class EngineWatchTest : public ::testing::Test {
 protected:
  EngineWatchTest() { Controller.SetEngineMoveTime(milliseconds(50)); }

  void StartEngine(const std::string& script) {
    ::setenv("TARNEL_ENGINE_SCRIPT", script.c_str(), 1);
    Controller.StartEngine(TARNEL_SCRIPTED_ENGINE);
    Watch.Follow();
  }

  // Runs the event loop until the condition holds, for at most a minute.
  template <class Condition>
  bool RunUntil(Condition condition) {
    const auto start = std::chrono::steady_clock::now();
    while (!condition() && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
      wxTheApp->Yield(true);
      std::this_thread::sleep_for(milliseconds(1));
    }
    return condition();
  }

  play::GameSession Controller;
  int Reads = 0;
  EngineWatch Watch{Controller,
                    [this] {
                      ++Reads;
                      Controller.Poll();
                      Watch.Follow();
                    },
                    std::chrono::hours(1)};
};

const std::string kScript =
    "uci: id name Watched\nuci: uciok\nisready: readyok\ngo: bestmove e7e5\n";

TEST_F(EngineWatchTest, TheEnginesAnswerIsReadWhenItComes) {
  StartEngine(kScript);
  ASSERT_TRUE(RunUntil([&] { return !Controller.NeedsPolling(); })) << "the start was not read";
  ASSERT_TRUE(Controller.Move(model::Coord("e2"), model::Coord("e4")));
  Watch.Follow();
  EXPECT_TRUE(RunUntil([&] { return Controller.G().GetPiece(model::Coord("e5")).has_value(); }));
}

// Standard error closed at the start, as "exec engine 2>/dev/null" leaves it: once the
// engine idles, turns of the loop read nothing.
TEST_F(EngineWatchTest, AnEndedPipeDoesNotKeepWakingTheLoop) {
  StartEngine("uci: !closeerr\n" + kScript);
  ASSERT_TRUE(RunUntil([&] { return !Controller.NeedsPolling(); }));
  Controller.Poll();  // takes in the end of standard error, however it came
  Watch.Follow();
  const int readsWhenIdle = Reads;
  for (int turn = 0; turn < 200; ++turn) {
    wxTheApp->Yield(true);
  }
  EXPECT_LT(Reads - readsWhenIdle, 10);
}

// An engine that writes without pause from its start, watched with a rest: reads come once
// a rest, not at each line.
class RestingWatchTest : public EngineWatchTest {
 protected:
  void StartChattyEngine() {
    ::setenv("TARNEL_ENGINE_SCRIPT", "uci: !repeat 1000000 info string chatter #\n", 1);
    Controller.StartEngine(TARNEL_SCRIPTED_ENGINE);
  }

  std::function<void()> CountedRead() {
    return [this] {
      ++Reads;
      Controller.Poll();
    };
  }
};

TEST_F(RestingWatchTest, NoReadComesBeforeTheRestEnds) {
  StartChattyEngine();
  EngineWatch resting(Controller, CountedRead(), std::chrono::hours(1), std::chrono::hours(1));
  resting.Follow();
  ASSERT_TRUE(RunUntil([&] { return Reads > 0; }));
  for (int turn = 0; turn < 200; ++turn) {
    wxTheApp->Yield(true);
  }
  EXPECT_EQ(Reads, 1);
}

TEST_F(RestingWatchTest, ReadsGoOnAfterEachRest) {
  StartChattyEngine();
  EngineWatch resting(Controller, CountedRead(), std::chrono::hours(1), milliseconds(5));
  resting.Follow();
  EXPECT_TRUE(RunUntil([&] { return Reads >= 5; }));
}

}  // namespace
}  // namespace tarnel::gui
