#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/notation/GameText.hpp"
#include "model/notation/MoveAnnotation.hpp"
#include "model/notation/MoveListEntries.hpp"
#include "model/notation/San.hpp"
#include "play/GameSession.hpp"
#include "support/SourceDirectory.hpp"

namespace tarnel::play {
namespace {

using model::Coord;

// 1. e4 e5 (1... c5 2. Nf3 (2. c3 d5) 2... d6) 2. Nf3 Nc6 *, with the nested line's end
// on the board.
const char* const kNested = "1. e4 e5 (1... c5 2. Nf3 (2. c3 d5) 2... d6) 2. Nf3 Nc6 *";

class GameSessionEditsTest : public ::testing::Test {
 protected:
  GameSessionEditsTest() = default;

  void Load(const std::string& pgn) {
    auto reading = model::notation::ReadPastedText(pgn);
    ASSERT_TRUE(reading.Game) << reading.Error;
    Controller.LoadGame(std::move(reading.Game));
  }

  // Goes to the node reached by the moves' SAN from the first position, taking at each step
  // the child of that SAN.
  void GoTo(const std::vector<std::string>& line) {
    const model::GameState* node = &Controller.G().Root();
    for (const std::string& san : line) {
      const model::GameState* next = nullptr;
      for (const model::GameState* child : node->NextStates) {
        if (model::notation::SanOf(*child) == san) {
          next = child;
        }
      }
      ASSERT_NE(next, nullptr) << san;
      node = next;
    }
    Controller.GoTo(*node);
  }

  std::string List() const {
    return model::notation::MoveListText(model::notation::MoveListEntries(Controller.G().Root()));
  }

  GameSession Controller;
};

TEST_F(GameSessionEditsTest, MarksStayWithTheirNodeAcrossStepsAndTakeBacks) {
  Controller.Move(Coord("e2"), Coord("e4"));
  Controller.ToggleMark(model::SquareMark{Coord("d5"), model::RED});
  Controller.ToggleMark(model::ArrowMark{Coord("g1"), Coord("f3"), model::GREEN});
  Controller.Move(Coord("e7"), Coord("e5"));
  EXPECT_TRUE(Controller.Marks().Empty());
  Controller.Step(GameSession::STEP_BACK);
  EXPECT_EQ(Controller.Marks().Squares.size(), 1u);
  EXPECT_EQ(Controller.Marks().Arrows.size(), 1u);
  Controller.Step(GameSession::STEP_FORWARD);
  Controller.TakeBack();
  EXPECT_EQ(Controller.Marks().Squares.size(), 1u);
  Controller.ToggleMark(model::SquareMark{Coord("d5"), model::RED});  // the same again
  EXPECT_TRUE(Controller.Marks().Squares.empty());
  EXPECT_TRUE(Controller.ClearMarks());
  EXPECT_TRUE(Controller.Marks().Empty());
  EXPECT_FALSE(Controller.ClearMarks());
}

TEST_F(GameSessionEditsTest, PromoteAndDeleteNestedVariationsEachUndone) {
  Load(kNested);
  const std::string original = List();
  const int generation = Controller.GetHistoryGeneration();

  GoTo({"e4", "c5", "c3", "d5"});
  ASSERT_TRUE(Controller.PromoteVariation());
  EXPECT_EQ(List(), "1. e4 c5 (1... e5 2. Nf3 Nc6) 2. c3 (2. Nf3 d6) 2... d5");
  EXPECT_EQ(model::notation::SanOf(Controller.G().Current()),
            "d5");  // the board stays where it was
  EXPECT_NE(Controller.GetHistoryGeneration(), generation);
  EXPECT_FALSE(Controller.PromoteVariation());  // the main line already
  ASSERT_TRUE(Controller.UndoEdit());
  EXPECT_EQ(List(), original);
  EXPECT_EQ(model::notation::SanOf(Controller.G().Current()), "d5");

  GoTo({"e4", "c5", "c3", "d5"});
  ASSERT_TRUE(Controller.DeleteVariation());  // the inner one only
  EXPECT_EQ(List(), "1. e4 e5 (1... c5 2. Nf3 d6) 2. Nf3 Nc6");
  EXPECT_EQ(model::notation::SanOf(Controller.G().Current()), "c5");  // where the variation left
  GoTo({"e4", "c5"});
  ASSERT_TRUE(Controller.DeleteVariation());
  EXPECT_EQ(List(), "1. e4 e5 2. Nf3 Nc6");
  GoTo({"e4", "e5", "Nf3"});
  EXPECT_FALSE(Controller.DeleteVariation());  // nothing on the main line
  ASSERT_TRUE(Controller.DeleteFromHere());
  EXPECT_EQ(List(), "1. e4 e5");
  EXPECT_EQ(model::notation::SanOf(Controller.G().Current()), "e5");

  for (const char* before : {"1. e4 e5 2. Nf3 Nc6", "1. e4 e5 (1... c5 2. Nf3 d6) 2. Nf3 Nc6"}) {
    ASSERT_TRUE(Controller.UndoEdit());
    EXPECT_EQ(List(), before);
  }
  ASSERT_TRUE(Controller.UndoEdit());
  EXPECT_EQ(List(), original);
  EXPECT_FALSE(Controller.CanUndoEdit());
}

TEST_F(GameSessionEditsTest, CommentsAndSymbolsAreShownAndSavedAsNags) {
  Load("1. e4 e5 2. Nf3 *");
  GoTo({"e4", "e5"});
  ASSERT_TRUE(Controller.SetComment("The open game"));
  ASSERT_TRUE(Controller.ToggleNag(4));
  ASSERT_TRUE(Controller.ToggleNag(16));
  ASSERT_TRUE(Controller.ToggleNag(2));  // replaces "??"
  EXPECT_EQ(List(), "1. e4 e5? \u00b1 {The open game} 2. Nf3");
  EXPECT_NE(
      model::notation::PgnText(Controller.GetRecord()).find("1. e4 e5 $2 $16 {The open game}"),
      std::string::npos);
  ASSERT_TRUE(Controller.ToggleNag(16));  // given again, taken away
  ASSERT_TRUE(Controller.SetComment(""));
  EXPECT_EQ(List(), "1. e4 e5? 2. Nf3");
  ASSERT_TRUE(Controller.UndoEdit());
  EXPECT_EQ(List(), "1. e4 e5? {The open game} 2. Nf3");
  Controller.Step(GameSession::STEP_TO_START);
  EXPECT_FALSE(Controller.ToggleNag(1));  // no move to judge
}

// The editor's words before a move go where PGN has them: before the first move of a
// variation they are its own, before the first move of the game they are the game's, and
// elsewhere they are the words after the move before (whose clock's time stays). After the
// edit the editor reads back what was written, and one undo takes all of it back.
TEST_F(GameSessionEditsTest, AMoveIsAnnotatedBeforeAndAfterWithItsGlyphsInOneEdit) {
  const struct {
    std::vector<std::string> Line;
    std::string Listed;
  } cases[] = {
      {{"e4", "e5", "Nf3"},
       "1. e4 e5 {Before} 2. Nf3! += {After} (2. f4 {Gambit}) 2... Nc6 (2... d6) 3. Bb5"},
      {{"e4", "e5", "f4"},
       "1. e4 e5 2. Nf3 ({Before} 2. f4! += {After}) 2... Nc6 (2... d6) 3. Bb5"},
      {{"e4"},
       "{Before} 1. e4! += {After} 1... e5 2. Nf3 (2. f4 {Gambit}) 2... Nc6 (2... d6) 3. Bb5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line.back());
    Load(
        "1. e4 {[%clk 0:05:00]} e5 {[%clk 0:04:58]} 2. Nf3 (2. f4 {Gambit}) Nc6 (2... d6) 3. Bb5 "
        "*");
    const std::string before = List();
    GoTo(c.Line);
    model::notation::MoveAnnotation annotation;
    annotation.Before = "Before";
    annotation.After = "After";
    annotation.Nags = {1, 14};
    ASSERT_TRUE(Controller.Annotate(annotation));
    EXPECT_EQ(List(), c.Listed);
    const std::string saved = model::notation::PgnText(Controller.GetRecord());
    EXPECT_NE(saved.find("[%clk 0:05:00]"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[%clk 0:04:58]"), std::string::npos) << saved;
    const auto read = model::notation::AnnotationOf(Controller.G().Current());
    EXPECT_EQ(read.Before, "Before");
    EXPECT_EQ(read.After, "After");
    EXPECT_EQ(read.Nags, annotation.Nags);
    EXPECT_EQ(model::notation::SanOf(Controller.G().Current()), c.Line.back());
    ASSERT_TRUE(Controller.UndoEdit());
    EXPECT_EQ(List(), before);
  }
  Controller.Step(GameSession::STEP_TO_START);
  EXPECT_FALSE(Controller.Annotate({}));  // no move to annotate
}

// The status line tells the analysed move's evaluation, and with the one before it what the
// mover lost by it; a move never analysed tells none.
TEST_F(GameSessionEditsTest, TheStatusTellsTheScoreOfTheMoveShown) {
  Load("1. e4 {[%eval 0.2]} e5 {[%eval 1.4]} 2. Nf3 *");
  GoTo({"e4"});
  EXPECT_EQ(Controller.StatusText(), "Last move: 1. e4 (+0.20). Black to move.");
  GoTo({"e4", "e5"});
  EXPECT_EQ(Controller.StatusText(),
            "Last move: 1... e5 (+1.40, 11% of Black's winning chances lost). White to move.");
  GoTo({"e4", "e5", "Nf3"});
  EXPECT_EQ(Controller.StatusText(), "Last move: 2. Nf3. Black to move.");
}

// A game only looked at has no engine to ask: the hint is an analysis's move, which must be
// legal in the position shown, or the status tells why there is none.
TEST_F(GameSessionEditsTest, AGameLookedAtTakesItsHintFromTheAnalysis) {
  Load("1. e4 e5 2. Nf3 *");
  GoTo({"e4", "e5"});
  EXPECT_FALSE(Controller.AskHint());
  EXPECT_EQ(Controller.StatusText().rfind("No hint while the game is only looked at", 0), 0u)
      << Controller.StatusText();
  const model::ChessMove nc3{model::Coord("b1"), model::Coord("c3"), 0};
  const model::ChessMove illegal{model::Coord("e4"), model::Coord("e5"), 0};
  EXPECT_FALSE(Controller.AskHint(illegal, true));
  EXPECT_FALSE(Controller.GetHint());
  ASSERT_TRUE(Controller.AskHint(nc3, true));
  ASSERT_TRUE(Controller.GetHint());
  EXPECT_EQ(*Controller.GetHint(), nc3);
  EXPECT_EQ(Controller.StatusText().rfind("Hint: Nc3 (from the analysis). ", 0), 0u)
      << Controller.StatusText();
  GoTo({"e4", "e5", "Nf3"});
  EXPECT_FALSE(Controller.GetHint());  // the hint was for the position before
}

TEST_F(GameSessionEditsTest, AMovePlayedEndsWhatCanBeUndone) {
  Controller.Move(Coord("e2"), Coord("e4"));
  ASSERT_TRUE(Controller.SetComment("Best by test"));
  EXPECT_TRUE(Controller.CanUndoEdit());
  Controller.Move(Coord("e7"), Coord("e5"));
  EXPECT_FALSE(Controller.CanUndoEdit());
  EXPECT_FALSE(Controller.UndoEdit());
  EXPECT_EQ(List(), "1. e4 {Best by test} 1... e5");
}

TEST_F(GameSessionEditsTest, CopiesTheLineTheUserIsOnWithItsAnnotations) {
  Load("[White \"Anna\"]\n\n1. e4 e5 (1... c5 {Sicilian} 2. Nf3 $1 {[%cal Gd7d6]}) 2. Nf3 1-0");
  GoTo({"e4", "c5"});
  const std::string line = Controller.LinePgn();
  EXPECT_NE(line.find("[White \"Anna\"]"), std::string::npos) << line;
  EXPECT_NE(line.find("[Result \"*\"]"), std::string::npos) << line;
  EXPECT_NE(line.find("1. e4 c5 {Sicilian} 2. Nf3 $1 {[%cal Gd7d6]} *"), std::string::npos) << line;
}

// On a running clock the moves stay as the clock counted them; their comments may change,
// and undoing that keeps the clock.
TEST_F(GameSessionEditsTest, AGameOnARunningClockKeepsItsMoves) {
  Controller.SetTimeControl(model::FischerControl(std::chrono::seconds(60), {}));
  Controller.NewGame();
  Controller.Move(Coord("e2"), Coord("e4"));
  Controller.Move(Coord("e7"), Coord("e5"));
  ASSERT_TRUE(Controller.GetClock() && Controller.GetClock()->IsRunning());
  EXPECT_FALSE(Controller.DeleteFromHere());
  Controller.Step(GameSession::STEP_BACK);
  EXPECT_TRUE(Controller.SetComment("Open"));
  EXPECT_TRUE(Controller.UndoEdit());
  EXPECT_TRUE(Controller.GetClock() && Controller.GetClock()->IsRunning());
}

}  // namespace
}  // namespace tarnel::play
