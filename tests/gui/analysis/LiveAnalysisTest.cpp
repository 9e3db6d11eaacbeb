#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/frame.h>

#include <chrono>
#include <string>
#include <thread>

#include "board/WorkDirectory.hpp"
#include "gui/analysis/LiveAnalysis.hpp"
#include "gui/board/BoardPanel.hpp"

namespace tarnel::gui {
namespace {

using model::Coord;

const std::string kEngine = TARNEL_SCRIPTED_ENGINE;

// The board, the pane and the bar of a frame never shown, analysed by the scripted engine
// on a clock the test moves.
class LiveAnalysisTest : public ::testing::Test {
 protected:
  LiveAnalysisTest()
      : Frame(new wxFrame(nullptr, wxID_ANY, "analysis")),
        Board(new BoardPanel(Frame, Session)),
        Pane(new AnalysisPane(Frame)),
        Bar(new EvaluationBar(Frame)),
        Live(*Board, Session, *Pane, Bar, Limits()) {
    ::setenv("TARNEL_ENGINE_SCRIPT",
             "uci: id name Scripted\n"
             "uci: option name MultiPV type spin default 1 min 1 max 500\n"
             "uci: uciok\n"
             "isready: readyok\n"
             "go: info depth 8 multipv 1 score cp 150 nps 5000 pv g1f3 d7d5\n"
             "stop: bestmove g1f3\n",
             1);
  }
  ~LiveAnalysisTest() override {
    Live.Stop();
    ::unsetenv("TARNEL_ENGINE_SCRIPT");
    delete Frame;
  }

  engine::EngineLimits Limits() {
    engine::EngineLimits limits;
    limits.now = [this] { return Now; };
    return limits;
  }

  // Reads the engine until the pane shows a line, for at most a minute of real time.
  bool AwaitLine() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < end) {
      Live.Read();
      if (!Pane->GetRows().empty()) {
        return true;
      }
      // Moves the test's clock on, so that the next Read finds a redraw due.
      Now += Analyst::kRedrawInterval;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  test::WorkDirectory Work;
  std::chrono::steady_clock::time_point Now{};
  play::GameSession Session;  // the game the panel shows, which outlives it
  wxFrame* Frame;
  BoardPanel* Board;
  AnalysisPane* Pane;
  EvaluationBar* Bar;
  LiveAnalysis Live;
};

TEST_F(LiveAnalysisTest, TheBarAndTheArrowFollowTheFirstLineAndEveryStep) {
  Live.Start(kEngine);
  ASSERT_TRUE(Live.IsRunning());
  ASSERT_TRUE(AwaitLine());
  EXPECT_EQ(Pane->GetRows().front(), "+1.50 d8 1. Nf3 d5");
  EXPECT_EQ(Pane->GetHeading(), "Scripted  5000 n/s");
  EXPECT_DOUBLE_EQ(Bar->GetWhiteShare(), model::BarShare(model::PositionEvaluation{
                                             model::PositionEvaluation::CENTIPAWNS, 150}));
  ASSERT_TRUE(Board->GetEngineArrow());
  EXPECT_EQ(*Board->GetEngineArrow(), (MoveSquares{Coord("g1"), Coord("f3")}));

  ASSERT_TRUE(Session.Move(Coord("e2"), Coord("e4")));
  Live.Follow();  // the position shown changed: the old lines go at once
  EXPECT_TRUE(Pane->GetRows().empty());
  EXPECT_FALSE(Board->GetEngineArrow());
  EXPECT_DOUBLE_EQ(Bar->GetWhiteShare(), 0.5);

  Live.Stop();
  EXPECT_EQ(Pane->GetHeading(), "Analysis is off.");
}

// With no engine to play against, the hint is the running analysis's best move for the
// position shown; before the analysis has one, or without it, the status says why not.
TEST_F(LiveAnalysisTest, TheHintIsTheAnalysissBestMoveOfThePositionShown) {
  const auto startsWith = [](const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
  };
  Board->AskHint(Live.BestMove(), Live.IsRunning());
  EXPECT_FALSE(Session.GetHint());
  EXPECT_TRUE(startsWith(Session.StatusText(), "No hint without an engine to play"))
      << Session.StatusText();

  Live.Start(kEngine);
  ASSERT_TRUE(AwaitLine());
  Board->AskHint(Live.BestMove(), Live.IsRunning());
  ASSERT_TRUE(Session.GetHint());
  EXPECT_EQ(*Session.GetHint(), (model::ChessMove{Coord("g1"), Coord("f3"), 0}));
  EXPECT_TRUE(startsWith(Session.StatusText(), "Hint: Nf3 (from the analysis)."))
      << Session.StatusText();

  ASSERT_TRUE(Session.Move(Coord("e2"), Coord("e4")));
  Live.Follow();
  Board->AskHint(Live.BestMove(), Live.IsRunning());  // the lines are of the last position
  EXPECT_FALSE(Session.GetHint());
  EXPECT_TRUE(startsWith(Session.StatusText(), "No hint yet: the analysis has found no move"))
      << Session.StatusText();
}

TEST_F(LiveAnalysisTest, AnEngineThatCannotStartIsTold) {
  Live.Start("/nonexistent/engine");
  // The failure is known as soon as Start returns; no Read is needed.
  EXPECT_FALSE(Live.IsRunning());
  EXPECT_EQ(Live.GetAnalyst().GetFailure(),
            "Engine \"/nonexistent/engine\" could not be started for the analysis.");
}

}  // namespace
}  // namespace tarnel::gui
