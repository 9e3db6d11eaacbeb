/*
 * Runs a scripted engine over a loaded game and checks what the analysis finds and how it is
 * written into that game. A GameAnalyst is built from the session's game, started with the
 * engine's path and polled until it is over; its results are indexed by ply, with 0 for the
 * starting position. AnnotateMainLine then takes the analysed line and the results and puts
 * evaluations, marks and better lines into the session's game. The engine's replies come from an
 * environment variable, which has to be set before Start.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "model/notation/CommentCommands.hpp"
#include "model/notation/GameText.hpp"
#include "model/notation/San.hpp"
#include "play/GameSession.hpp"
#include "play/review/GameAnalyst.hpp"
#include "support/ScholarsMateReview.hpp"
#include "support/SourceDirectory.hpp"
#include "support/TempDirectory.hpp"

namespace tarnel::play {
namespace {

const std::string kEngine = TARNEL_SCRIPTED_ENGINE;
using test::InTime;
using test::kBeforeNf6;
using test::kScholar;
const std::string& kScript = test::kScholarReviewScript;

ReviewOptions WithBetterLines() {
  ReviewOptions options = InTime(50);
  // An upper limit: the better line expected below, 3... g6 4. Bb3, has only two plies.
  options.BetterLinePlies = 12;
  // Without the summary the movetext can be compared as an exact run of moves and comments.
  options.AddSummary = false;
  return options;
}

class GameAnalystTest : public ::testing::Test {
 protected:
  // The script is set before the test body runs, so a test that needs other replies sets the
  // variable again before its own Start.
  GameAnalystTest() {
    ::setenv("TARNEL_ENGINE_SCRIPT", kScript.c_str(), 1);
    Controller.LoadGame(std::move(model::notation::ReadPastedText(kScholar).Game));
  }
  ~GameAnalystTest() override { ::unsetenv("TARNEL_ENGINE_SCRIPT"); }

  // Polls until the analysis is over, for at most a minute.
  static void Finish(GameAnalyst& analyst) {
    // Running out of time is not reported here; the loop just ends, and the caller's checks on the
    // results have to show it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!analyst.Poll() && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  GameSession Controller;
};

TEST_F(GameAnalystTest, SearchesEveryPositionOfTheMainLineButTheMate) {
  GameAnalyst analyst(Controller.G(), InTime(50));
  ASSERT_TRUE(analyst.Start(kEngine));
  // The game has seven plies, which makes eight positions with the starting one.
  EXPECT_EQ(analyst.CountPositions(), 8u);
  Finish(analyst);
  EXPECT_EQ(analyst.GetFailure(), "");
  const auto& results = analyst.GetResults();
  ASSERT_EQ(results.size(), 8u);
  EXPECT_FALSE(results[7]);  // mate on the board: nothing to search
  ASSERT_TRUE(results[6] && results[5]);
  // Index 6 is the position after 3... Nf6, where White mates in one; index 5 is the one after 3.
  // Bc4, with Black to move.
  EXPECT_EQ(model::EvaluationText(results[6]->Evaluation), "#1");
  EXPECT_EQ(model::EvaluationText(results[5]->Evaluation), "-0.20");
  ASSERT_FALSE(results[5]->BestLine.empty());
  EXPECT_EQ(model::notation::ToLan(results[5]->BestLine.front()), "g7g6");

  ASSERT_TRUE(
      Controller.AnnotateMainLine(analyst.GetLine(), results, WithBetterLines(), "Scripted"));
  const std::string pgn = model::notation::PgnText(Controller.GetRecord());
  std::string movetext = pgn;
  // The PGN text breaks its lines, so newlines become spaces before a longer run of moves is
  // looked for.
  std::replace(movetext.begin(), movetext.end(), '\n', ' ');
  // The evaluation of a position stands at the move that reaches it, so -0.20 goes to 3. Bc4 and
  // #1 to 3... Nf6. The better line found at index 5 becomes a variation beside the move played
  // from there.
  EXPECT_NE(
      movetext.find("3. Bc4 {[%eval -0.20]} 3... Nf6 $4 {[%eval #1]} (3... g6 4. Bb3) 4. Qxf7#"),
      std::string::npos)
      << pgn;
  EXPECT_NE(pgn.find("1. e4 {[%eval 0.00]}"), std::string::npos) << pgn;
  // What was written is read back.
  const auto again = model::notation::ReadPastedText(pgn);
  ASSERT_TRUE(again.Game) << again.Error;
  const model::GameState* nf6 = again.Game->GetGame().Root().NextStates.front();
  // The pointer starts at ply 1, so five steps lead to ply 6, which is 3... Nf6.
  for (int ply = 1; ply < 6; ++ply) {
    nf6 = nf6->NextStates.front();
  }
  EXPECT_EQ(model::notation::ReadEval(nf6->Comments),
            (model::PositionEvaluation{model::PositionEvaluation::MATE, 1}));
  EXPECT_EQ(nf6->Nags, std::vector<int>{4});
}

// Only the positions a judged move leaves or reaches are searched, each to the depth asked.
TEST_F(GameAnalystTest, SearchesOnlyAroundTheMovesJudgedAndToTheDepthAsked) {
  const test::TempDirectory folder;
  // The scripted engine writes the commands it receives to this file, which shows what was asked
  // of it.
  const std::string record = (folder.Path() / "received.txt").string();
  ::setenv("TARNEL_ENGINE_RECORD", record.c_str(), 1);
  ReviewOptions options;
  options.PerPosition.depth = 7;
  options.Sides = ReviewedSides::White;
  options.FirstMove = 2;
  options.LastMove = 2;  // 2. Qh5 alone
  GameAnalyst analyst(Controller.G(), options);
  ASSERT_TRUE(analyst.Start(kEngine));
  Finish(analyst);
  ::unsetenv("TARNEL_ENGINE_RECORD");
  const auto& results = analyst.GetResults();
  ASSERT_EQ(results.size(), 8u);
  for (std::size_t ply = 0; ply < results.size(); ++ply) {
    // White's second move leaves the position at ply 2 and reaches the one at ply 3. The other
    // entries stay empty, but the results keep their full length, so ply numbers still serve as
    // indices.
    EXPECT_EQ(results[ply].has_value(), ply == 2 || ply == 3) << ply;
  }
  const std::string received = test::ReadFile(record);
  EXPECT_NE(received.find("position startpos moves e2e4 e7e5\ngo depth 7\n"), std::string::npos)
      << received;
  // With only a depth set, no time limit may be sent along.
  EXPECT_EQ(received.find("movetime"), std::string::npos) << received;
}

// The better line recorded for a position is the engine's last exact line, whole, not the
// move or two of a bound that came after it.
TEST_F(GameAnalystTest, RecordsTheLastExactLineOfEachPosition) {
  ::setenv("TARNEL_ENGINE_SCRIPT",
           "uci: id name Scripted\n"
           "uci: uciok\n"
           "isready: readyok\n"
           "position startpos: info depth 9 score cp 31 pv e2e4 e7e5 g1f3 b8c6\n"
           "position startpos: info depth 10 score cp 40 lowerbound pv d2d4\n"
           "go: bestmove 0000\n",
           1);
  GameAnalyst analyst(Controller.G(), InTime(50));
  ASSERT_TRUE(analyst.Start(kEngine));
  Finish(analyst);
  // Index 0 is the starting position, which the script answers with two info lines. The bound of
  // 40 comes last, yet the exact score of 31 has to stand.
  const auto& first = analyst.GetResults().at(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(model::EvaluationText(first->Evaluation), "+0.31");
  std::string line;
  for (const model::ChessMove& move : first->BestLine) {
    line += model::notation::ToLan(move) + " ";
  }
  // The loop puts a space after each move, hence the one at the end.
  EXPECT_EQ(line, "e2e4 e7e5 g1f3 b8c6 ");
}

TEST_F(GameAnalystTest, AnEngineLostOnTheWayEndsTheAnalysisWithTheReason) {
  ::setenv("TARNEL_ENGINE_SCRIPT", "uci: uciok\nisready: readyok\ngo: !exit 2\n", 1);
  GameAnalyst analyst(Controller.G(), InTime(50));
  ASSERT_TRUE(analyst.Start(kEngine));
  Finish(analyst);
  EXPECT_NE(analyst.GetFailure().find("the analysis of the game has stopped"), std::string::npos)
      << analyst.GetFailure();
  // The engine exits at its first "go", so the analysis cannot have gone through the eight
  // positions.
  EXPECT_LT(analyst.CountDone(), analyst.CountPositions());
}

// The movetext of the controller's game on one line.
std::string Movetext(GameSession& controller) {
  std::string pgn = model::notation::PgnText(controller.GetRecord());
  std::replace(pgn.begin(), pgn.end(), '\n', ' ');
  return pgn;
}

TEST_F(GameAnalystTest, AMainLineChangedMeanwhileIsMarkedOnlyAsFarAsItFollowsTheLineAnalysed) {
  GameAnalyst analyst(Controller.G(), InTime(50));
  ASSERT_TRUE(analyst.Start(kEngine));
  // The user takes 3. Bc4 out and plays 3. Bb5 while the engine searches.
  ASSERT_TRUE(Controller.Step(GameSession::STEP_TO_START));
  // Five steps forward make 3. Bc4 the current move, which DeleteFromHere then removes with the
  // moves after it. That leaves White to move after 2... Nc6, so that 3. Bb5 can be played.
  for (int ply = 0; ply < 5; ++ply) {
    ASSERT_TRUE(Controller.Step(GameSession::STEP_FORWARD));
  }
  ASSERT_TRUE(Controller.DeleteFromHere());
  ASSERT_TRUE(Controller.Move(model::Coord("f1"), model::Coord("b5")));
  Finish(analyst);
  ASSERT_EQ(analyst.GetFailure(), "");

  // GetLine gives the line as it was analysed, which no longer matches the session's main line
  // after 2... Nc6.
  ASSERT_TRUE(Controller.AnnotateMainLine(analyst.GetLine(), analyst.GetResults(),
                                          WithBetterLines(), "Scripted"));
  const std::string movetext = Movetext(Controller);
  // 2... Nc6 belongs to both lines and gets its evaluation; 3. Bb5 was not analysed and must stay
  // bare.
  EXPECT_NE(movetext.find("2... Nc6 {[%eval 0.00]} 3. Bb5 1-0"), std::string::npos) << movetext;
  // The deleted moves must not come back as a variation either.
  EXPECT_EQ(movetext.find("Nf6"), std::string::npos) << movetext;
}

}  // namespace
}  // namespace tarnel::play
