/*
 * Runs the review's annotation step on one short game with scripted search results and looks for
 * the expected moves, glyphs and comments in the PGN text that comes out. Load reads a movetext,
 * collects its main line and sets up a search result for each position but the last; Annotate then
 * changes that same game in place and returns its text. Load must therefore come before Annotate,
 * and again wherever a test needs the game without an earlier review's marks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/notation/GameText.hpp"
#include "model/notation/San.hpp"
#include "play/review/ReviewAnnotation.hpp"

namespace tarnel::play {
namespace {

using model::PositionEvaluation;

// Scores count for White: -20 with Black to move is a small edge for Black, which 3... Nf6 throws
// away for a mate by White.
PositionEvaluation Cp(int value) { return {PositionEvaluation::CENTIPAWNS, value}; }

// The scholar's mate, searched: level throughout, but after 3. Bc4 Black keeps a pawn's
// worth less with 3... g6 4. Bb3 d6, and 3... Nf6 lets White mate. The last position is not
// searched: the game is over there.
class ReviewAnnotationTest : public ::testing::Test {
 protected:
  void Load(const std::string& movetext) {
    auto reading = model::notation::ReadPastedText(movetext);
    ASSERT_TRUE(reading.Game) << reading.Error;
    Read = std::move(reading.Game);
    model::Game& game = Read->GetGame();
    Line.clear();
    for (const model::GameState* node = &game.Root(); !node->NextStates.empty();) {
      node = node->NextStates.front();
      Line.push_back(*node->Move);
    }
    // Positions[k] is the position after k plies: the game's 7 plies give 8 positions. The indexes
    // below fit only texts with these same moves, whatever tags or comments they add.
    Positions.assign(8, model::SearchedPosition{Cp(0), {}});
    Positions[5]->Evaluation = Cp(-20);
    for (const char* move : {"g7g6", "c4b3", "d7d6"}) {
      Positions[5]->BestLine.push_back(*model::notation::ReadLan(move));
    }
    Positions[6]->Evaluation = {PositionEvaluation::MATE, 1};
    Positions[7].reset();
  }

  // The movetext written, on one line.
  std::string Annotate(const ReviewOptions& options) {
    // The review writes into the game that Read owns, so a second call without Load reviews a game
    // already annotated.
    Summary = AnnotateReview(Read->GetGame(), Line, Positions, options, "Scripted");
    std::string text = model::notation::PgnText(*Read);
    // PGN text is broken into lines, and a break could fall inside a searched phrase.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  }

  std::unique_ptr<model::notation::PgnGame> Read;
  std::vector<model::ChessMove> Line;
  std::vector<std::optional<model::SearchedPosition>> Positions;
  model::ReviewSummary Summary;
};

constexpr const char* kScholar = "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0";

// Each option against what it must change in the game's text.
TEST_F(ReviewAnnotationTest, TheOptionsDecideWhatIsJudgedAndWritten) {
  struct Case {
    const char* name;
    ReviewOptions options;
    const char* present;
    const char* absent;
  };
  ReviewOptions whole;
  // More plies than the best line has, so its three moves are written in full.
  whole.BetterLinePlies = 99;
  ReviewOptions twoPlies;
  twoPlies.BetterLinePlies = 2;
  ReviewOptions noLine;
  ReviewOptions whiteOnly = twoPlies;
  whiteOnly.Sides = ReviewedSides::White;
  ReviewOptions firstTwoMoves = twoPlies;
  firstTwoMoves.LastMove = 2;
  ReviewOptions fromMoveThree = twoPlies;
  fromMoveThree.FirstMove = 3;
  ReviewOptions lenient = twoPlies;
  // 51.8 lies between the second limit, 50, and the third, 101, so the move gets $2 instead of $4.
  // A loss in percentage points cannot reach 101.
  lenient.Thresholds = {40, 50, 101};  // 3... Nf6 loses 51.8 points
  const Case cases[] = {
      {"whole line", whole, "3... Nf6 $4 {[%eval #1]} (3... g6 4. Bb3 d6) 4. Qxf7#", ""},
      {"two plies", twoPlies, "3... Nf6 $4 {[%eval #1]} (3... g6 4. Bb3) 4. Qxf7#", "d6"},
      {"no line", noLine, "3... Nf6 $4 {[%eval #1]} 4. Qxf7#", "g6"},
      {"White only", whiteOnly, "3... Nf6 {[%eval #1]} 4. Qxf7#", "$4"},
      {"moves 1 to 2", firstTwoMoves, "3... Nf6 {[%eval #1]} 4. Qxf7#", "$4"},
      {"from move 3", fromMoveThree, "3... Nf6 $4 {[%eval #1]} (3... g6 4. Bb3)", ""},
      {"lenient", lenient, "3... Nf6 $2 {[%eval #1]} (3... g6 4. Bb3)", "$4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(kScholar);
    const std::string text = Annotate(c.options);
    EXPECT_NE(text.find(c.present), std::string::npos) << text;
    // An empty text is found in any string, so it stands for nothing to check.
    if (*c.absent != '\0') {
      EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
    }
    // Evaluations are written whichever side or moves are judged; those options limit the glyphs
    // and better lines.
    EXPECT_NE(text.find("1. e4 {[%eval 0.00]} 1... e5 {[%eval 0.00]}"), std::string::npos) << text;
  }
}

TEST_F(ReviewAnnotationTest, TheGamesOwnAnnotationsAreKeptOrReplaced) {
  constexpr const char* kAnnotated =
      "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 $6 {A slip [%eval -0.50]} 4. Qxf7# $1 1-0";
  ReviewOptions keep;
  Load(kAnnotated);
  const std::string kept = Annotate(keep);
  EXPECT_NE(kept.find("3... Nf6 $6 {A slip [%eval -0.50]} 4. Qxf7# $1"), std::string::npos) << kept;
  ReviewOptions replace;
  replace.ReplaceAnnotations = true;
  Load(kAnnotated);
  const std::string replaced = Annotate(replace);
  // The glyph and the evaluation give way to the review's, but the words "A slip" stay. 4. Qxf7#
  // keeps its $1, as no search result follows it.
  EXPECT_NE(replaced.find("3... Nf6 $4 {A slip} {[%eval #1]} 4. Qxf7# $1"), std::string::npos)
      << replaced;
}

// The figures of each side judged go into a comment on the first position, which a second
// review replaces rather than adds to.
TEST_F(ReviewAnnotationTest, TheSummaryIsKeptInTheGamesFirstComment) {
  ReviewOptions options;
  Load("{Played in a simul} " + std::string(kScholar));
  Annotate(options);
  EXPECT_EQ(Summary.Of(model::BLACK).Blunders, 1);
  EXPECT_EQ(Summary.Of(model::WHITE).Moves, 3);  // the mate leads to no searched position
  const std::string again = Annotate(options);
  // White's 7 is 20 / 3 rounded: only 3. Bc4 moves the score, from 0 to -20. Black's 340 over
  // three moves is a total of 1020, all from 3... Nf6.
  const std::string comment =
      "{Review by Scripted: White: accuracy 97%, average loss 7 centipawns, 0 ?!, 0 ?, 0 ??; "
      "Black: accuracy 21%, average loss 340 centipawns, 0 ?!, 0 ?, 1 ??} 1. e4";
  ASSERT_NE(again.find("{Played in a simul} " + comment), std::string::npos) << again;
  EXPECT_EQ(again.find("Review by", again.find("Review by") + 1), std::string::npos) << again;
  ReviewOptions black;
  black.Sides = ReviewedSides::Black;
  const std::string blackOnly = Annotate(black);
  EXPECT_NE(blackOnly.find("{Review by Scripted: Black: accuracy"), std::string::npos) << blackOnly;
}

}  // namespace
}  // namespace tarnel::play
