#include <gtest/gtest.h>

#include "model/analysis/Evaluation.hpp"
#include "model/analysis/LineText.hpp"
#include "model/notation/San.hpp"

namespace tarnel::model {
namespace {

PositionEvaluation Cp(int value, PositionEvaluation::BOUND bound = PositionEvaluation::EXACT) {
  return PositionEvaluation{PositionEvaluation::CENTIPAWNS, value, bound};
}
PositionEvaluation Mate(int moves) { return PositionEvaluation{PositionEvaluation::MATE, moves}; }

TEST(Evaluation, TextFromWhitesSide) {
  EXPECT_EQ(EvaluationText(Cp(34)), "+0.34");
  EXPECT_EQ(EvaluationText(Cp(-120)), "-1.20");
  EXPECT_EQ(EvaluationText(Cp(-5)), "-0.05");
  EXPECT_EQ(EvaluationText(Cp(0)), "0.00");
  EXPECT_EQ(EvaluationText(Mate(3)), "#3");
  EXPECT_EQ(EvaluationText(Mate(-2)), "#-2");
  EXPECT_EQ(EvaluationText(Cp(50, PositionEvaluation::LOWER)), "\u2265+0.50");
  // Black to move and a score of +47 for Black is -0.47 for White; a lower bound for Black
  // is an upper one for White.
  EXPECT_EQ(EvaluationText(FromMoverSide(Cp(47, PositionEvaluation::LOWER), BLACK)), "\u2264-0.47");
  EXPECT_EQ(EvaluationText(FromMoverSide(Mate(-2), BLACK)), "#2");
  EXPECT_EQ(EvaluationText(FromMoverSide(Mate(4), WHITE)), "#4");
}

TEST(Evaluation, EvalCommandsReadBackWhatIsWritten) {
  for (const PositionEvaluation& evaluation :
       {Cp(34), Cp(-120), Cp(0), Cp(-5), Mate(3), Mate(-2)}) {
    const std::string args = EvalCommandArgs(evaluation);
    SCOPED_TRACE(args);
    EXPECT_EQ(ReadEvalCommandArgs(args), evaluation);
  }
  EXPECT_EQ(EvalCommandArgs(Cp(34)), "0.34");
  EXPECT_EQ(EvalCommandArgs(Mate(-2)), "#-2");
  EXPECT_EQ(ReadEvalCommandArgs("+1.5"), Cp(150));
  EXPECT_EQ(ReadEvalCommandArgs("-0.17,20"), Cp(-17));
  for (const char* wrong : {"", "#", "abc", "0.3x", "#2.5", "1e400", "nan"}) {
    SCOPED_TRACE(wrong);
    EXPECT_FALSE(ReadEvalCommandArgs(wrong));
  }
}

TEST(Evaluation, WinningChancesFollowTheLogisticCurve) {
  EXPECT_DOUBLE_EQ(WinningChances(Cp(0)), 50.0);
  EXPECT_NEAR(WinningChances(Cp(100)), 59.10, 0.01);
  // The result is White's percentage, so a score in Black's favour lies below 50 and a mate sits
  // at one end of the scale.
  EXPECT_NEAR(WinningChances(Cp(-300)), 24.89, 0.01);
  EXPECT_DOUBLE_EQ(WinningChances(Mate(5)), 100.0);
  EXPECT_DOUBLE_EQ(WinningChances(Mate(-1)), 0.0);
}

TEST(Evaluation, MistakesByTheWinningChancesLost) {
  struct Case {
    PositionEvaluation before, after;
    COLOR mover;
    std::optional<int> nag;
  };
  const Case cases[] = {
      {Cp(0), Cp(-100), WHITE, std::nullopt},   // 9.1 points
      {Cp(0), Cp(-120), WHITE, 6},              // 10.9 points: "?!"
      {Cp(0), Cp(-240), WHITE, 2},              // 20.8 points: "?"
      {Cp(0), Cp(-400), WHITE, 4},              // 31.4 points: "??"
      {Cp(0), Cp(400), BLACK, 4},               // the same for Black
      {Cp(0), Cp(-400), BLACK, std::nullopt},   // Black gained
      {Cp(900), Cp(700), WHITE, std::nullopt},  // still winning: 3.6 points
      {Mate(3), Cp(0), WHITE, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EvaluationText(c.before) + " to " + EvaluationText(c.after));
    EXPECT_EQ(MistakeNag(c.before, c.after, c.mover), c.nag);
  }
}

// Thresholds of the user's own, as drops of winning chances: each boundary belongs to the
// worse glyph, and a drop past every threshold is a blunder whatever lies between.
TEST(Evaluation, MistakesByThresholdsOfTheUsersOwn) {
  const MistakeThresholds strict{5, 8, 12};
  struct Case {
    PositionEvaluation after;  // from level, White to move
    std::optional<int> nag;
  };
  const Case cases[] = {
      {Cp(-50), std::nullopt},  // 4.6 points
      {Cp(-55), 6},             // 5.1 points: "?!"
      {Cp(-90), 2},             // 8.3 points: "?"
      {Cp(-140), 4},            // 12.8 points: "??"
      {Mate(-3), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EvaluationText(c.after));
    EXPECT_EQ(MistakeNag(Cp(0), c.after, WHITE, strict), c.nag);
  }
  // Thresholds at one point: a drop of exactly a point is marked.
  const MistakeThresholds even{10, 10, 10};
  EXPECT_EQ(MistakeNag(Cp(0), Cp(-120), WHITE, even), 4);
  EXPECT_EQ(MistakeNag(Cp(0), Cp(-100), WHITE, even), std::nullopt);
}

TEST(Evaluation, AMovesScoreTellsWhatItsSideLost) {
  struct Case {
    std::optional<PositionEvaluation> before;
    PositionEvaluation after;
    COLOR mover;
    const char* text;
  };
  const Case cases[] = {
      {Cp(0), Cp(-120), WHITE, "-1.20, 11% of White's winning chances lost"},
      {Cp(50), Cp(200), BLACK, "+2.00, 13% of Black's winning chances lost"},
      {Cp(50), Cp(200), WHITE, "+2.00"},                                   // a gain is no loss
      {Cp(20), Cp(0), WHITE, "0.00, 2% of White's winning chances lost"},  // 1.8 points
      {Cp(10), Cp(0), WHITE, "0.00"},                                      // under a point
      {std::nullopt, Cp(-35), BLACK, "-0.35"},                             // nothing known before
      {Mate(2), Cp(300), WHITE, "+3.00, 25% of White's winning chances lost"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoveScoreText(c.before, c.after, c.mover), c.text) << c.text;
  }
}

TEST(LineText, NumbersTheLineFromItsPosition) {
  const auto moves = [](std::initializer_list<const char*> lans) {
    std::vector<ChessMove> line;
    for (const char* lan : lans) {
      // The reading is used unchecked, so the texts handed in must be well-formed moves; they need
      // not be legal.
      line.push_back(*notation::ReadLan(lan));
    }
    return line;
  };
  const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  EXPECT_EQ(LineText(start, moves({"e2e4", "e7e5", "g1f3"})), "1. e4 e5 2. Nf3");
  // With Black to move at move 12, the line has to open with the number and three dots.
  const std::string black = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 12";
  EXPECT_EQ(LineText(black, moves({"e7e5", "g1f3", "b8c6"})), "12... e5 13. Nf3 Nc6");
  // Cut at the first move that is not legal there.
  EXPECT_EQ(LineText(start, moves({"e2e4", "e2e4", "g1f3"})), "1. e4");
  EXPECT_EQ(LineText(start, {}), "");
}

TEST(LineText, SpeedsInTheirUnits) {
  EXPECT_EQ(SpeedText(850), "850 n/s");
  // Thousands are cut and not rounded: 1234567 gives 1,234 although 567 is left over.
  EXPECT_EQ(SpeedText(1234567), "1,234 kn/s");
  EXPECT_EQ(SpeedText(9999999), "9,999 kn/s");
  EXPECT_EQ(SpeedText(12345678), "12.3 Mn/s");
}

}  // namespace
}  // namespace tarnel::model
