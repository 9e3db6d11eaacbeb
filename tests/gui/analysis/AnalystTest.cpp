#include <gtest/gtest.h>
#include <stdlib.h>

#include <boost/filesystem.hpp>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gui/analysis/Analyst.hpp"
#include "model/notation/San.hpp"
#include "support/FileLines.hpp"

namespace tarnel::gui {
namespace {

using std::chrono::milliseconds;

const std::string kEngine = TARNEL_SCRIPTED_ENGINE;
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// An engine that offers two lines and answers each "go" with the lines `infos`.
std::string Script(const std::string& infos) {
  // A script line pairs what the engine reads with what it writes back. `infos` has to end with a
  // newline, or the stop rule would be glued to its last line.
  return "uci: id name Scripted\n"
         "uci: option name MultiPV type spin default 1 min 1 max 500\n"
         "uci: uciok\n"
         "isready: readyok\n" +
         infos + "stop: bestmove e2e4\n";
}

// The analyst of a game against the scripted engine, on a clock the test moves, with the
// lines the engine read recorded.
class AnalystTest : public ::testing::Test {
 protected:
  // unique_path turns each % into a random hexadecimal digit, so tests running side by side record
  // into different files.
  AnalystTest()
      : Record(boost::filesystem::temp_directory_path() /
               boost::filesystem::unique_path("tarnel-analyst-%%%%%%%%")),
        Analysis([this]() -> const model::Game& { return Game; }, Limits()) {
    ::setenv("TARNEL_ENGINE_RECORD", Record.c_str(), 1);
  }
  // The analysis is stopped first, while the record file and the variables it was started with
  // still exist.
  ~AnalystTest() override {
    Analysis.Stop();
    ::unsetenv("TARNEL_ENGINE_RECORD");
    ::unsetenv("TARNEL_ENGINE_SCRIPT");
    boost::filesystem::remove(Record);
  }

  engine::EngineLimits Limits() {
    engine::EngineLimits limits;
    limits.now = [this] { return Now; };
    return limits;
  }

  void Start(const std::string& infos) {
    ::setenv("TARNEL_ENGINE_SCRIPT", Script(infos).c_str(), 1);
    ASSERT_TRUE(Analysis.Start(kEngine));
  }

  // Polls, taking every redraw due, until the analysis shows what `shown` waits for, for at
  // most a minute of real time.
  bool PollUntil(const std::function<bool(const ShownAnalysis&)>& shown) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < end) {
      if (Analysis.Poll() && shown(Analysis.Take())) {
        return true;
      }
      Now += Analyst::kRedrawInterval;
      std::this_thread::sleep_for(milliseconds(5));
    }
    return false;
  }

  std::vector<std::string> Recorded() const { return tarnel::test::FileLines(Record); }

  // Rereads the whole record each round, because the engine writes it from its own process.
  // Polling in between lets the analyst read the replies that its next commands may wait for.
  bool WaitForRecorded(const std::string& line) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < end) {
      for (const std::string& recorded : Recorded()) {
        if (recorded == line) {
          return true;
        }
      }
      Analysis.Poll();
      std::this_thread::sleep_for(milliseconds(5));
    }
    return false;
  }

  void Play(const char* lan) { ASSERT_TRUE(Game.Play(*model::notation::ReadLan(lan))); }

  // Record, Now and Game come before Analysis, so they outlive it: its callbacks read Game and
  // Now.
  boost::filesystem::path Record;
  std::chrono::steady_clock::time_point Now{};
  model::Game Game{kStart};
  Analyst Analysis;
};

TEST_F(AnalystTest, ShowsTheLinesFromWhitesSideInSanBestFirst) {
  Play("e2e4");
  Start(
      "go: info depth 12 multipv 2 score cp 47 nps 2000 pv e7e6 d2d4\n"
      "go: info depth 14 multipv 1 score mate -3 lowerbound nodes 9 nps 3000 pv e7e5 g1f3 b8c6\n");
  Analysis.SetLineCount(2);
  ASSERT_TRUE(PollUntil([](const ShownAnalysis& a) {
    return a.Lines.size() == 2 && a.Lines[0].Evaluation && a.Lines[1].Evaluation;
  }));
  const ShownAnalysis& shown = Analysis.Current();
  EXPECT_EQ(shown.Fen, Game.GetFen());
  EXPECT_EQ(shown.NodesPerSecond, 3000);
  EXPECT_EQ(model::EvaluationText(*shown.Lines[0].Evaluation), "\u2264#3");
  EXPECT_EQ(shown.Lines[0].Text, "1... e5 2. Nf3 Nc6");
  EXPECT_EQ(shown.Lines[0].Depth, 14);
  EXPECT_EQ(model::EvaluationText(*shown.Lines[1].Evaluation), "-0.47");
  EXPECT_EQ(shown.Lines[1].Text, "1... e6 2. d4");
  EXPECT_TRUE(WaitForRecorded("setoption name MultiPV value 2"));
  EXPECT_TRUE(WaitForRecorded("position startpos moves e2e4"));
  EXPECT_TRUE(WaitForRecorded("go infinite"));
  EXPECT_EQ(Analysis.GetEngineName(), "Scripted");
}

// A search that fails high or low says so with a bound and a line of a move or two; the
// slot keeps its last exact line, and only its score shows the bound.
TEST_F(AnalystTest, ABoundKeepsTheLastExactLineAndMarksItsScore) {
  struct Case {
    const char* infos;
    const char* text;
    const char* score;
    int depth;
  };
  const std::vector<Case> cases{
      {"go: info depth 20 score cp 30 pv e2e4 e7e5 g1f3\n"
       "go: info depth 21 score cp 45 lowerbound pv d2d4\n",
       "1. e4 e5 2. Nf3", "\u2265+0.45", 21},
      {"go: info depth 20 score cp 30 pv e2e4 e7e5 g1f3\n"
       "go: info depth 21 score cp 10 upperbound pv e2e4\n"
       "go: info depth 21 score cp 12 pv c2c4 e7e5\n",
       "1. c4 e5", "+0.12", 21},
      // Before any exact line the bound's own line is all there is.
      {"go: info depth 3 score cp 25 lowerbound pv g1f3\n", "1. Nf3", "\u2265+0.25", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.infos);
    Analysis.Stop();
    Start(c.infos);
    ASSERT_TRUE(PollUntil([&c](const ShownAnalysis& a) {
      return !a.Lines.empty() && a.Lines[0].Evaluation && a.Lines[0].Depth == c.depth &&
             model::EvaluationText(*a.Lines[0].Evaluation) == c.score;
    }));
    EXPECT_EQ(Analysis.Current().Lines[0].Text, c.text);
  }
}

// A flood of lines shows what the last of them says, as if each had been shown in turn: the
// latest exact line of each rank that can be played, the latest bound after it marking it.
TEST_F(AnalystTest, AFloodOfLinesShowsTheLatestThatCanBeShown) {
  std::string infos;
  for (int depth = 1; depth <= 300; ++depth) {
    infos += "go: info depth " + std::to_string(depth) + " multipv 1 score cp " +
             std::to_string(depth) + " nps " + std::to_string(depth) + " pv e2e4 e7e5\n";
    infos += "go: info depth " + std::to_string(depth) + " multipv 2 score cp -" +
             std::to_string(depth) + " pv d2d4 d7d5\n";
  }
  infos += "go: info depth 301 multipv 1 score cp 999 pv e1e1\n";  // cut: not a move
  infos += "go: info depth 301 multipv 2 score cp -250 upperbound pv c2c4\n";
  Start(infos);
  Analysis.SetLineCount(2);
  ASSERT_TRUE(PollUntil([](const ShownAnalysis& a) {
    return a.Lines.size() == 2 && a.Lines[0].Depth == 300 && a.Lines[1].Depth == 301;
  }));
  const ShownAnalysis& shown = Analysis.Current();
  EXPECT_EQ(model::EvaluationText(*shown.Lines[0].Evaluation), "+3.00");
  EXPECT_EQ(shown.Lines[0].Text, "1. e4 e5");
  EXPECT_EQ(model::EvaluationText(*shown.Lines[1].Evaluation), "\u2264-2.50");
  EXPECT_EQ(shown.Lines[1].Text, "1. d4 d5");
  EXPECT_EQ(shown.NodesPerSecond, 300);
}

// Another engine chosen while one analyses takes over at once: the first is ended, its lines
// are not shown as the new one's, and the new one searches the position shown with no
// further call.
TEST_F(AnalystTest, AnotherEngineStartedDuringAnAnalysisTakesOverAtOnce) {
  Start("go: info depth 9 score cp 20 pv e2e4 e7e5\n");
  ASSERT_TRUE(PollUntil([](const ShownAnalysis& a) { return !a.Lines.empty(); }));
  const int generation = Analysis.GetEngineGeneration();
  Start("go: info depth 4 score cp -10 pv d2d4 d7d5\n");
  EXPECT_NE(Analysis.GetEngineGeneration(), generation) << "the old descriptors are watched";
  EXPECT_TRUE(Analysis.Current().Lines.empty());
  EXPECT_TRUE(WaitForRecorded("quit"));
  ASSERT_TRUE(PollUntil([](const ShownAnalysis& a) { return !a.Lines.empty(); }));
  EXPECT_EQ(Analysis.Current().Lines[0].Text, "1. d4 d5");
  EXPECT_TRUE(Analysis.IsRunning());
}

// A search without end needs no timer: what it writes wakes the reader. Only a line taken in
// before its redraw was due asks for one more poll, so that it is shown even when the
// engine then stays silent.
TEST_F(AnalystTest, PollsAtIntervalsOnlyForTheStartAndARedrawOwed) {
  EXPECT_FALSE(Analysis.NeedsPolling()) << "no engine";
  Start(
      "go: info depth 1 score cp 10 pv e2e4\n"
      "go: !sleep 1000\n"
      "go: info depth 2 score cp 20 pv d2d4\n");
  EXPECT_TRUE(Analysis.NeedsPolling()) << "the engine's start has its limit";
  ASSERT_TRUE(PollUntil([](const ShownAnalysis& a) { return !a.Lines.empty(); }));
  EXPECT_FALSE(Analysis.NeedsPolling()) << "the search has no end, and nothing is owed";
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!Analysis.NeedsPolling() && std::chrono::steady_clock::now() < end) {
    EXPECT_FALSE(Analysis.Poll());  // the clock stands: the second line is not due yet
    std::this_thread::sleep_for(milliseconds(5));
  }
  ASSERT_TRUE(Analysis.NeedsPolling()) << "the second line does not ask to be shown";
  Now += Analyst::kRedrawInterval;
  ASSERT_TRUE(Analysis.Poll());
  EXPECT_EQ(Analysis.Take().Lines[0].Depth, 2);
  EXPECT_FALSE(Analysis.NeedsPolling());
}

TEST_F(AnalystTest, StartsAgainAtEveryMoveAndStep) {
  Start("go: info depth 3 score cp 20 pv d2d4\n");
  ASSERT_TRUE(WaitForRecorded("go infinite"));
  Play("e2e4");
  EXPECT_TRUE(Analysis.Follow());  // redrawn at once, empty
  EXPECT_TRUE(Analysis.Take().Lines.empty());
  EXPECT_TRUE(WaitForRecorded("stop"));
  EXPECT_TRUE(WaitForRecorded("position startpos moves e2e4"));
  Game.Previous();
  EXPECT_TRUE(Analysis.Follow());
  Analysis.Take();
  EXPECT_FALSE(Analysis.Follow());  // the same position is not searched again
  std::size_t searches = 0;
  ASSERT_TRUE(WaitForRecorded("position startpos"));
  for (const std::string& line : Recorded()) {
    // A match adds 1, anything else 0. The last search may still be on its way into the record, so
    // a lower bound is checked.
    searches += line == "go infinite";
  }
  EXPECT_GE(searches, 2u);
}

TEST_F(AnalystTest, RedrawsAtMostTenTimesASecond) {
  std::string infos;
  for (int depth = 1; depth <= 200; ++depth) {
    infos += "go: info depth " + std::to_string(depth) + " score cp " + std::to_string(depth) +
             " pv d2d4\n";
  }
  Start(infos);
  // Takes the redraw due from the start. As Now does not move during the loop, the interval cannot
  // run out there.
  Analysis.Take();
  // The engine writes and writes; within the interval nothing is due, however much comes.
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  // Current looks at the lines without taking a redraw, so the wait itself does not disturb the
  // timing under test.
  while ((Analysis.Current().Lines.empty() || Analysis.Current().Lines[0].Depth < 200) &&
         std::chrono::steady_clock::now() < end) {
    EXPECT_FALSE(Analysis.Poll());
    std::this_thread::sleep_for(milliseconds(1));
  }
  ASSERT_FALSE(Analysis.Current().Lines.empty());
  EXPECT_EQ(Analysis.Current().Lines[0].Depth, 200);
  // Tests both sides of the limit: one millisecond short of the interval nothing is due, at
  // exactly the interval it is.
  Now += Analyst::kRedrawInterval - milliseconds(1);
  EXPECT_FALSE(Analysis.Poll());
  Now += milliseconds(1);
  EXPECT_TRUE(Analysis.Poll());
  EXPECT_EQ(model::EvaluationText(*Analysis.Take().Lines[0].Evaluation), "+2.00");
  EXPECT_FALSE(Analysis.Poll());  // nothing new since
}

TEST_F(AnalystTest, AnEngineThatEndsStopsTheAnalysisWithTheReason) {
  Start("go: !exit 3\n");
  ASSERT_TRUE(PollUntil([this](const ShownAnalysis&) { return !Analysis.IsRunning(); }));
  EXPECT_NE(Analysis.GetFailure().find("the analysis has stopped"), std::string::npos)
      << Analysis.GetFailure();
  EXPECT_NE(Analysis.GetFailure().find(kEngine), std::string::npos);
}

}  // namespace
}  // namespace tarnel::gui
