/*
 * Checks that a whole-game analysis shows its progress, hands over its results, and delivers none
 * when it is cancelled or cannot start. The base fixture loads a game and puts the scripted
 * engine's replies into the environment; the derived one ties the progress row to the analysis and
 * stores what the two callbacks deliver. The tests drive the engine by calling Read themselves,
 * mostly through AwaitEnd, instead of running an event loop.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "gui/analysis/WholeGameAnalysis.hpp"
#include "model/notation/GameText.hpp"
#include "play/GameSession.hpp"
#include "support/ScholarsMateReview.hpp"
#include "support/SourceDirectory.hpp"

namespace tarnel::gui {
namespace {

const std::string kEngine = TARNEL_SCRIPTED_ENGINE;
using test::InTime;
using test::kBeforeNf6;
using test::kScholar;
const std::string& kScript = test::kScholarReviewScript;

class GameAnalysisFixture : public ::testing::Test {
 protected:
  // The script has to be in the environment before a test calls Start, since a process receives
  // its environment when it is launched.
  GameAnalysisFixture() {
    ::setenv("TARNEL_ENGINE_SCRIPT", kScript.c_str(), 1);
    Controller.LoadGame(std::move(model::notation::ReadPastedText(kScholar).Game));
  }
  ~GameAnalysisFixture() override { ::unsetenv("TARNEL_ENGINE_SCRIPT"); }

  play::GameSession Controller;
};

// The progress row of a frame never shown, and the results or the failure handed over.
class WholeGameAnalysisTest : public GameAnalysisFixture {
 protected:
  // Progress must exist before Analysis, which is given a reference to it; the order of the
  // declarations below decides that, not this list. The row's callback may name Analysis already
  // because it runs only on a cancel.
  WholeGameAnalysisTest()
      : Frame(new wxFrame(nullptr, wxID_ANY, "analysis")),
        Progress(new ProgressRow(Frame, [this] { Analysis.Cancel(); })),
        Analysis(
            *Progress, [this](const play::GameAnalyst& analyst) { Searched = analyst.CountDone(); },
            [this](const std::string& failure) { Failure = failure; }) {}
  ~WholeGameAnalysisTest() override {
    // Cancelling hides the row, so it has to come before the frame takes the row down with it.
    Analysis.Cancel();
    delete Frame;
  }

  // Reads the engine until the analysis is over, for at most a minute.
  void AwaitEnd() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (Analysis.IsRunning() && std::chrono::steady_clock::now() < end) {
      Analysis.Read();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  wxFrame* Frame;
  ProgressRow* Progress;
  std::optional<std::size_t> Searched;
  std::string Failure;
  WholeGameAnalysis Analysis;
};

TEST_F(WholeGameAnalysisTest, TheRowShowsTheProgressAndGoesOnceTheResultsAreHandedOver) {
  EXPECT_FALSE(Progress->IsShown());
  Analysis.Start(Controller.G(), Controller.GetGameNumber(), InTime(20), kEngine);
  ASSERT_TRUE(Analysis.IsRunning());
  EXPECT_TRUE(Progress->IsShown());
  EXPECT_EQ(Progress->Text(), "Analysing the game: position 1 of 8");
  EXPECT_FALSE(Analysis.Follow(Controller.GetGameNumber()));  // the same game goes on
  AwaitEnd();
  EXPECT_EQ(Failure, "");
  EXPECT_EQ(Searched, 8u);
  EXPECT_FALSE(Progress->IsShown());
}

TEST_F(WholeGameAnalysisTest, CancelOrAnotherGameEndsTheAnalysisWithoutResults) {
  // Both ways run on one fixture, so the second pass also shows that a cancelled analysis can be
  // started again.
  for (const bool anotherGame : {false, true}) {
    Analysis.Start(Controller.G(), Controller.GetGameNumber(), InTime(20), kEngine);
    ASSERT_TRUE(Analysis.IsRunning());
    if (anotherGame) {
      Controller.NewGame();
      EXPECT_TRUE(Analysis.Follow(Controller.GetGameNumber()));
    } else {
      wxWindow* cancel = Progress->FindWindow(wxID_CANCEL);
      ASSERT_NE(cancel, nullptr);
      wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
      click.SetEventObject(cancel);
      cancel->ProcessWindowEvent(click);
    }
    EXPECT_FALSE(Analysis.IsRunning()) << anotherGame;
    EXPECT_FALSE(Progress->IsShown()) << anotherGame;
    // A read after the end must not bring results in late.
    Analysis.Read();
    EXPECT_FALSE(Searched) << anotherGame;
  }
}

TEST_F(WholeGameAnalysisTest, AnEngineThatCannotStartIsToldWithoutResults) {
  Analysis.Start(Controller.G(), Controller.GetGameNumber(), InTime(20), "/nonexistent/engine");
  AwaitEnd();
  EXPECT_FALSE(Progress->IsShown());
  EXPECT_FALSE(Searched);
  EXPECT_NE(Failure.find("/nonexistent/engine"), std::string::npos) << Failure;
}

}  // namespace
}  // namespace tarnel::gui
