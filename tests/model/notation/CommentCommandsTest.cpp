#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/notation/CommentCommands.hpp"
#include "model/notation/GameText.hpp"

namespace tarnel::model::notation {
namespace {

TEST(CommentCommandsTest, ReadsMarksAndKeepsWhatItCannotRead) {
  struct Case {
    const char* comment;
    const char* text;   // what is left of the comment
    const char* marks;  // the marks read, as they are written back
  };
  for (const Case& c : std::vector<Case>{
           {"[%csl Ge4,Rd5]", "", "[%csl Ge4,Rd5]"},
           {"[%cal Ge2e4,Rd1d8]", "", "[%cal Ge2e4,Rd1d8]"},
           {"Strong [%csl Bf7] [%cal Yd1h5]", "Strong", "[%csl Bf7] [%cal Yd1h5]"},
           {"[%csl Ge4] [%csl Rd5] words [%cal Gd5f6, Gd5e7]", "words",
            "[%csl Ge4,Rd5] [%cal Gd5f6,Gd5e7]"},
           {"[%csl Ge4,Re4]", "", "[%csl Re4]"},  // one mark a square: the last colour
           // An unknown colour, a square off the board, a short or long entry, an arrow to
           // its own square: each stays in the text, never lost.
           {"[%csl Xe4,Ge4,Gi9,Ge] a", "[%csl Xe4,Gi9,Ge] a", "[%csl Ge4]"},
           {"[%cal Ge2e2,Ge2e4,Ge2] b", "[%cal Ge2e2,Ge2] b", "[%cal Ge2e4]"},
           {"[%csl ge4]", "[%csl ge4]", ""},
           // Other commands stay where they were; text that only looks like one too.
           {"[%clk 0:04:57] [%csl Ge4] [%eval 0.34]", "[%clk 0:04:57] [%eval 0.34]", "[%csl Ge4]"},
           {"a [%csl Ge4 b", "a [%csl Ge4 b", ""},
           {"[%] [%csl] 50%", "[%] 50%", ""},
           {" plain  words ", " plain  words ", ""},
       }) {
    PositionMarks marks;
    EXPECT_EQ(ReadMarks(c.comment, marks), c.text) << c.comment;
    EXPECT_EQ(MarksText(marks), c.marks) << c.comment;
  }
}

// The colour letters as lichess writes them in a study: G green, R red, B blue, Y yellow.
TEST(CommentCommandsTest, ReadsTheColoursOfAStudyFromTheChessServers) {
  PositionMarks marks;
  EXPECT_EQ(ReadMarks("[%csl Ge4,Rd5,Bf7,Yc6][%cal Ge2e4,Rd1d8,Bd1h5,Yg1f3]", marks), "");
  EXPECT_EQ(
      marks.Squares,
      (std::vector<SquareMark>{
          {Coord("e4"), GREEN}, {Coord("d5"), RED}, {Coord("f7"), BLUE}, {Coord("c6"), YELLOW}}));
  EXPECT_EQ(marks.Arrows, (std::vector<ArrowMark>{{Coord("e2"), Coord("e4"), GREEN},
                                                  {Coord("d1"), Coord("d8"), RED},
                                                  {Coord("d1"), Coord("h5"), BLUE},
                                                  {Coord("g1"), Coord("f3"), YELLOW}}));
  PositionMarks mine;
  mine.Toggle(SquareMark{Coord("f7"), BLUE});
  mine.Toggle(ArrowMark{Coord("g1"), Coord("f3"), YELLOW});
  EXPECT_EQ(MarksText(mine), "[%csl Bf7] [%cal Yg1f3]");
}

TEST(CommentCommandsTest, TheGeneralReadingHandsEachCommandOver) {
  std::vector<std::string> seen;
  const std::string text =
      ReplaceCommands("x [%eval  0.34 ] y [%clk 0:04:57]z", [&seen](const CommentCommand& command) {
        seen.push_back(command.Name + "=" + command.Args);
        return command.Name == "eval" ? "" : "C";
      });
  EXPECT_EQ(seen, (std::vector<std::string>{"eval=0.34", "clk=0:04:57"}));
  EXPECT_EQ(text, "x y C z");
}

// The comment typed in the window replaces the words; a clock's time stays.
TEST(CommentCommandsTest, NewWordsKeepTheCommandsOfTheComments) {
  const std::vector<std::string> comments = {"Old words [%clk 0:04:57]", "more"};
  EXPECT_EQ(CommentWords(comments), "Old words more");
  EXPECT_EQ(WithCommentWords(comments, " New  words "),
            (std::vector<std::string>{"New words", "[%clk 0:04:57]"}));
  EXPECT_EQ(WithCommentWords(comments, ""), std::vector<std::string>{"[%clk 0:04:57]"});
  EXPECT_TRUE(WithCommentWords({"plain"}, "").empty());
}

std::string ThroughPgn(const std::string& pgn) {
  const GameReading reading = ReadPastedText(pgn);
  EXPECT_TRUE(reading.Game) << reading.Error;
  return reading.Game ? PgnText(*reading.Game) : "";
}

// Marks go into their position's node, the comment keeps its words, and the writer puts
// them back beside the words; a second round changes nothing.
TEST(CommentCommandsTest, MarksGoThroughAGameAndBack) {
  const std::string pgn =
      "{[%csl Ge4]} 1. e4 {Best by test [%cal Ge7e5,Rd7d5]} e5 {[%csl Xe4] [%clk 0:04:57]} "
      "2. Nf3 (2. f4 {[%cal Ge5f4]}) *";
  const GameReading reading = ReadPastedText(pgn);
  ASSERT_TRUE(reading.Game) << reading.Error;
  const Game& game = reading.Game->GetGame();
  EXPECT_EQ(game.Root().Marks.Squares.size(), 1u);
  EXPECT_TRUE(game.Root().Comments.empty());
  const GameState& e4 = *game.Root().NextStates.front();
  EXPECT_EQ(e4.Comments, std::vector<std::string>{"Best by test"});
  EXPECT_EQ(e4.Marks.Arrows.size(), 2u);
  const std::string written = PgnText(*reading.Game);
  std::string oneLine = written;
  std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');  // the lines are filled to 80
  EXPECT_NE(oneLine.find("{[%csl Ge4]} 1. e4 {[%cal Ge7e5,Rd7d5] Best by test} 1... e5 "
                         "{[%csl Xe4] [%clk 0:04:57]} 2. Nf3 (2. f4 {[%cal Ge5f4]}) *"),
            std::string::npos)
      << written;
  EXPECT_EQ(ThroughPgn(written), written);
}

TEST(CommentCommandsTest, EvaluationsAreReadFromTheFirstEvalCommand) {
  const PositionEvaluation half{PositionEvaluation::CENTIPAWNS, 50};
  EXPECT_EQ(EvalCommandText(half), "[%eval 0.50]");
  EXPECT_EQ(EvalCommandText(PositionEvaluation{PositionEvaluation::MATE, -2}), "[%eval #-2]");
  EXPECT_EQ(ReadEval({"A fine move.", "[%clk 0:01:00] [%eval 0.50] [%eval 3.00]"}), half);
  EXPECT_EQ(ReadEval({"[%eval #3]"}), (PositionEvaluation{PositionEvaluation::MATE, 3}));
  EXPECT_FALSE(ReadEval({"[%eval]", "[%eval x] no score", "[%clk 0:01:00]"}));
}

}  // namespace
}  // namespace tarnel::model::notation
