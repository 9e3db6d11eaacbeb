/*
 * Runs GameAnalyst over a short game with a scripted engine, then has the controller write the
 * results into the game and reads the written PGN back. The fixture puts the script in the
 * environment and loads the game; a test then starts an analyst on the controller's game and polls
 * it to its end before looking at results or failure.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "gui/analysis/GameAnalyst.hpp"
#include "gui/board/controller/BoardController.hpp"
#include "model/notation/CommentCommands.hpp"
#include "model/notation/GameText.hpp"
#include "model/notation/San.hpp"
#include "support/SourceDirectory.hpp"

namespace tarnel::gui {
namespace {

const std::string kEngine = TARNEL_SCRIPTED_ENGINE;
constexpr const char* kScholar = "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0";
// The script uses this line as it stands for the position after 3. Bc4, and with " g8f6" added for
// the one after 3... Nf6.
constexpr const char* kBeforeNf6 = "position startpos moves e2e4 e7e5 d1h5 b8c6 f1c4";

// Every position is level but two: after 3. Bc4 Black's best is 3... g6, and after 3... Nf6
// White mates in one. The best moves come from the lines alone.
const std::string kScript = std::string(
                                "uci: id name Scripted\n"
                                "uci: uciok\n"
                                "isready: readyok\n"
                                "position: info depth 5 score cp 0 pv a2a3\n") +
                            kBeforeNf6 + ": info depth 5 score cp 20 pv g7g6 c4b3\n" + kBeforeNf6 +
                            " g8f6: info depth 5 score mate 1 pv h5f7\n" + "go: bestmove 0000\n";

class GameAnalystTest : public ::testing::Test {
 protected:
  GameAnalystTest() : Controller(&Quiet, {tarnel::test::SourceDirectory()}) {
    ::setenv("TARNEL_ENGINE_SCRIPT", kScript.c_str(), 1);
    Controller.LoadGame(std::move(model::notation::ReadPastedText(kScholar).Game));
  }
  ~GameAnalystTest() override { ::unsetenv("TARNEL_ENGINE_SCRIPT"); }

  // Polls until the analysis is over, for at most a minute.
  static void Finish(GameAnalyst& analyst) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // Running out of time is not reported here, so the checks after the call have to notice an
    // unfinished analysis.
    while (!analyst.Poll() && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Declared before Controller, which is given its address: members are built in this order and
  // destroyed in reverse.
  View Quiet;
  BoardController Controller;
};

TEST_F(GameAnalystTest, SearchesEveryPositionOfTheMainLineButTheMate) {
  GameAnalyst analyst(Controller.G(), std::chrono::milliseconds(50));
  ASSERT_TRUE(analyst.Start(kEngine));
  // Seven half-moves and the starting position make eight; a result's index is the number of
  // half-moves played before it.
  EXPECT_EQ(analyst.CountPositions(), 8u);
  Finish(analyst);
  EXPECT_EQ(analyst.GetFailure(), "");
  const auto& results = analyst.GetResults();
  ASSERT_EQ(results.size(), 8u);
  EXPECT_FALSE(results[7]);  // mate on the board: nothing to search
  ASSERT_TRUE(results[6] && results[5]);
  EXPECT_EQ(model::EvaluationText(results[6]->Evaluation), "#1");
  // The engine scores for the side to move: 20 centipawns for Black after 3. Bc4 is -0.20 from
  // White's side.
  EXPECT_EQ(model::EvaluationText(results[5]->Evaluation), "-0.20");
  ASSERT_FALSE(results[5]->BestLine.empty());
  EXPECT_EQ(model::notation::ToLan(results[5]->BestLine.front()), "g7g6");

  ASSERT_TRUE(Controller.AnnotateMainLine(results));
  const std::string pgn = model::notation::PgnText(Controller.GetRecord());
  std::string movetext = pgn;
  // The PGN may break its lines anywhere between words, so the long search below needs them
  // joined.
  std::replace(movetext.begin(), movetext.end(), '\n', ' ');
  EXPECT_NE(
      movetext.find("3. Bc4 {[%eval -0.20]} 3... Nf6 $4 {[%eval #1]} (3... g6 4. Bb3) 4. Qxf7#"),
      std::string::npos)
      << pgn;
  EXPECT_NE(pgn.find("1. e4 {[%eval 0.00]}"), std::string::npos) << pgn;
  // What was written is read back.
  const auto again = model::notation::ReadPastedText(pgn);
  ASSERT_TRUE(again.Game) << again.Error;
  const model::GameState* nf6 = again.Game->GetGame().Root().NextStates.front();
  // The first child is 1. e4, half-move one; five more steps reach 3... Nf6, half-move six.
  for (int ply = 1; ply < 6; ++ply) {
    nf6 = nf6->NextStates.front();
  }
  EXPECT_EQ(model::notation::ReadEval(nf6->Comments),
            (model::EVALUATION{model::EVALUATION::MATE, 1}));
  EXPECT_EQ(nf6->Nags, std::vector<int>{4});
}

TEST_F(GameAnalystTest, AnEngineLostOnTheWayEndsTheAnalysisWithTheReason) {
  ::setenv("TARNEL_ENGINE_SCRIPT", "uci: uciok\nisready: readyok\ngo: !exit 2\n", 1);
  GameAnalyst analyst(Controller.G(), std::chrono::milliseconds(50));
  ASSERT_TRUE(analyst.Start(kEngine));
  Finish(analyst);
  EXPECT_NE(analyst.GetFailure().find("the analysis of the game has stopped"), std::string::npos)
      << analyst.GetFailure();
  // The engine exits at its first "go", so some of the positions must remain undone.
  EXPECT_LT(analyst.CountDone(), analyst.CountPositions());
}

}  // namespace
}  // namespace tarnel::gui
