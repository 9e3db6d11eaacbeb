/*
 * Checks that a study file keeps its content when read, edited, saved and passed through
 * pgn-extract. A single table of properties holds, for each one, a function that takes a text from
 * a chapter and the text expected before and after the edits; ExpectProperties runs it over any
 * set of chapters. The fixture works on a copy of the study, so the saves leave the source file
 * alone. The edits must match the table's edited values, so the two change together.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/analysis/Evaluation.hpp"
#include "model/notation/CommentCommands.hpp"
#include "model/notation/GameHeader.hpp"
#include "model/notation/MoveListEntries.hpp"
#include "model/notation/Nag.hpp"
#include "support/SourceDirectory.hpp"
#include "support/TempDirectory.hpp"
#include "tools/PgnFiles.hpp"
#include "tools/PgnSave.hpp"

namespace tarnel {
namespace {

using model::GameState;
using model::notation::PgnGame;

// A study exported from lichess, written by hand from the export's documented form: four
// chapters (a line with variations and marks, a position with Black to move, a game with
// players, clocks and evaluations, an empty chapter), each with its study tags.
const boost::filesystem::path kStudy =
    test::SourceDirectory() / "tests" / "pgn" / "fixtures" / "lichess-study.pgn";
constexpr std::size_t kChapters = 4;

// The node reached by following the children given, from the first position.
const GameState& At(const PgnGame& game, const std::vector<std::size_t>& path) {
  // Child 0 goes on with the main line and 1 is the first variation. A path that leaves the tree
  // throws from at() and so fails the test.
  const GameState* node = &game.GetGame().Root();
  for (const std::size_t child : path) {
    node = node->NextStates.at(child);
  }
  return *node;
}
// MainLine(5) is {0, 0, 0, 0, 0}: in a game from the usual start, the position after White's third
// move.
std::vector<std::size_t> MainLine(std::size_t plies) { return std::vector<std::size_t>(plies, 0); }

// Braces around each comment show how the text is divided: words and commands in two comments
// differ from both in one.
std::string Comments(const GameState& node) {
  std::string text;
  for (const std::string& comment : node.Comments) {
    text += "{" + comment + "}";
  }
  return text;
}

// A lost evaluation gives "none", which shows up as a plain mismatch.
std::string Evaluation(const GameState& node) {
  const auto evaluation = model::notation::ReadEval(node.Comments);
  return evaluation ? model::EvaluationText(*evaluation) : "none";
}

std::string MovesShown(const PgnGame& game) {
  return model::notation::MoveListText(model::notation::MoveListEntries(game.GetGame().Root()));
}

// The constructor lets a row leave out the last value, so just the properties that the edits touch
// name a second text.
struct Property {
  Property(std::size_t chapter, const char* what, std::function<std::string(PgnGame&)> of,
           std::string expected, std::string edited = "")
      : Chapter(chapter),
        What(what),
        Of(std::move(of)),
        Expected(std::move(expected)),
        Edited(std::move(edited)) {}

  std::size_t Chapter;  // from 0
  const char* What;
  // Takes the game as non-const because the row for the first position moves the game to its
  // start.
  std::function<std::string(PgnGame&)> Of;
  std::string Expected;  // as the study was exported
  // As empty means unchanged, a property that the edits make empty cannot be written here.
  std::string Edited;    // after the edits below; empty when the same
};

// The rows with a fifth value mirror Edit: new words after 2. Nf3, "!?" on 4... Nf6, a yellow f7
// beside the arrow of 3. Bc4, and words before the clock and evaluation of 3... Nd4.
const std::vector<Property>& Properties() {
  static const std::vector<Property> kProperties = {
      {0, "the chapter's mode", [](PgnGame& g) { return g.TagValue("ChapterMode"); }, "normal"},
      {1, "the chapter's mode", [](PgnGame& g) { return g.TagValue("ChapterMode"); }, "practice"},
      {3, "the chapter's mode", [](PgnGame& g) { return g.TagValue("ChapterMode"); }, "gamebook"},
      {1, "the board's side", [](PgnGame& g) { return g.TagValue("Orientation"); }, "black"},
      {2, "the study's name", [](PgnGame& g) { return g.TagValue("StudyName"); },
       "Italian studies"},
      {0, "the header", [](PgnGame& g) { return model::notation::HeaderOf(g).Title; }, "Main line"},
      {0, "the header's details", [](PgnGame& g) { return model::notation::HeaderOf(g).Details; },
       "Italian studies, https://lichess.org/study/Wq3Zr9Tb/Kx8pLm2Q, 2026.12.30"},
      {2, "the header", [](PgnGame& g) { return model::notation::HeaderOf(g).Title; },
       "Zoltan Kiss (2011) \u2013 Ana Maria Pop (1987)"},
      {2, "the result", [](PgnGame& g) { return model::notation::HeaderOf(g).Result; }, "0-1"},
      {1, "the first position",
       [](PgnGame& g) {
         // The FEN is that of the game's current position, so the game goes to its start first.
         g.GetGame().ToStart();
         return g.GetGame().GetFen();
       },
       "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/2P2N2/PP1P1PPP/RNBQK2R b KQkq - 0 5"},
      {0, "the moves", MovesShown,
       "{The Giuoco Piano, as old as the clock.} 1. e4 {Aim at the centre.} 1... e5 2. Nf3 Nc6 "
       "3. Bc4! (3. Bb5 {The Spanish.} 3... a6 (3... Nf6 4. O-O) 4. Ba4) 3... Bc5 += 4. c3 Nf6 "
       "5. d4 exd4 6. cxd4 Bb4+",
       "{The Giuoco Piano, as old as the clock.} 1. e4 {Aim at the centre.} 1... e5 2. Nf3 "
       "{Develops with a threat. The pawn on e5 needs a guard.} 2... Nc6 3. Bc4! (3. Bb5 {The "
       "Spanish.} 3... a6 (3... Nf6 4. O-O) 4. Ba4) 3... Bc5 += 4. c3 Nf6!? 5. d4 exd4 6. cxd4 "
       "Bb4+"},
      {1, "the moves", MovesShown,
       "5... d6 {Solid.} (5... Nxe4!? {The fork trick.} 6. Bxf7+! Kxf7 7. Qb3+ d5) 6. d4?!"},
      {3, "the moves", MovesShown, ""},
      {0, "the marks of 1. e4",
       [](PgnGame& g) { return model::notation::MarksText(At(g, MainLine(1)).Marks); },
       "[%csl Ge4,Gd4] [%cal Gg1f3]"},
      {0, "the marks of 3. Bc4",
       [](PgnGame& g) { return model::notation::MarksText(At(g, MainLine(5)).Marks); },
       "[%cal Rc4f7]", "[%csl Yf7] [%cal Rc4f7]"},
      {1, "the marks in the variation",
       [](PgnGame& g) { return model::notation::MarksText(At(g, {1}).Marks); },
       "[%cal Gf6e4,Re4f2]"},
      {2, "the clock and evaluation of 3... Nd4",
       [](PgnGame& g) { return Comments(At(g, MainLine(6))); }, "{[%eval 1.02] [%clk 0:02:51]}",
       "{Blackburne's trap.}{[%eval 1.02] [%clk 0:02:51]}"},
      {2, "the evaluation of 3... Nd4", [](PgnGame& g) { return Evaluation(At(g, MainLine(6))); },
       "+1.02"},
      {2, "the evaluation of the last move",
       [](PgnGame& g) { return Evaluation(At(g, MainLine(12))); }, "#-2"},
      {2, "the evaluation in the variation",
       [](PgnGame& g) {
         // Eight plies of the main line, then the second child: a variation in place of White's
         // fifth move.
         return Evaluation(At(g, {0, 0, 0, 0, 0, 0, 0, 0, 1}));
       },
       "+1.40"},
  };
  return kProperties;
}

// The edits a reader makes in the window: a comment of two lines (which PGN reads back as
// one: its line ends are spaces) and a glyph in the first chapter with a mark, a comment
// beside a clock's time and an evaluation in the third.
void Edit(std::size_t chapter, PgnGame& record) {
  model::Game& game = record.GetGame();
  if (chapter == 0) {
    game.ToNode(At(record, MainLine(3)));
    // The present comments are passed in so that commands among them, such as a clock's time,
    // outlast the new words. The table expects this of 3... Nd4, whose words and commands end up
    // in separate comments.
    game.SetComments(model::notation::WithCommentWords(
        game.Current().Comments, "Develops with a threat.\nThe pawn on e5 needs a guard."));
    game.ToNode(At(record, MainLine(8)));
    // Glyph 5 is "!?". The move has none as exported, so toggling adds it; a second Edit of the
    // same record would take it off again.
    game.ToggleNag(5);
    game.ToNode(At(record, MainLine(5)));
    // A copy is changed and handed back through SetMarks. The arrow from c4 to f7 stays in it, and
    // the table expects both marks.
    model::PositionMarks marks = game.Current().Marks;
    marks.Toggle(model::SquareMark{model::Coord("f7"), model::YELLOW});
    game.SetMarks(marks);
  } else if (chapter == 2) {
    game.ToNode(At(record, MainLine(6)));
    game.SetComments(
        model::notation::WithCommentWords(game.Current().Comments, "Blackburne's trap."));
  }
}

std::vector<std::unique_ptr<PgnGame>> ReadChapters(const std::string& path) {
  std::vector<std::unique_ptr<PgnGame>> chapters;
  for (std::size_t n = 0; n < kChapters; ++n) {
    auto reading = ReadPgnFileGame(path, n);
    EXPECT_TRUE(reading.Game) << path << ": " << reading.Error;
    // A chapter that cannot be read still takes its place as a null pointer, so indexes go on
    // matching chapters; ExpectProperties stops at the null.
    chapters.push_back(std::move(reading.Game));
  }
  return chapters;
}

void ExpectProperties(const std::vector<std::unique_ptr<PgnGame>>& chapters, bool edited,
                      const std::string& reader) {
  for (const Property& property : Properties()) {
    const std::string& expected =
        edited && !property.Edited.empty() ? property.Edited : property.Expected;
    ASSERT_TRUE(chapters.at(property.Chapter));
    EXPECT_EQ(property.Of(*chapters[property.Chapter]), expected)
        << reader << ": chapter " << property.Chapter + 1 << ", " << property.What;
  }
}

class LichessStudyTest : public ::testing::Test {
 protected:
  // Runs after the members are built. Path is made from Directory, so Directory has to be declared
  // first.
  LichessStudyTest() { test::WriteFile(Path, test::ReadFile(kStudy)); }

  const test::TempDirectory Directory;
  const std::string Path = (Directory.Path() / "study.pgn").string();
};

TEST_F(LichessStudyTest, ReadsEveryChapterWithItsTagsMarksClocksAndEvaluations) {
  ExpectProperties(ReadChapters(Path), false, "as exported");
}

// Edited chapters are saved in their places; what is written reads back the same here and,
// through pgn-extract, in another program, which finds every chapter and move legal.
TEST_F(LichessStudyTest, WhatIsEditedAndWrittenBackReadsTheSameHereAndInPgnExtract) {
  for (const std::size_t chapter : {0u, 2u}) {
    auto record = std::move(ReadChapters(Path).at(chapter));
    ASSERT_TRUE(record);
    Edit(chapter, *record);
    // Scanned anew for each chapter: saving the first one changes the file and can shift the
    // offsets of those after it.
    auto place = PlaceOf(ScanPgnFile(Path), chapter);
    ASSERT_TRUE(place);
    ASSERT_EQ(ReplacePgnGame(*place, *record), std::nullopt);
  }
  // Read from the file again, not from the edited records, so that only what was written counts.
  ExpectProperties(ReadChapters(Path), true, "written back");

  const std::string other = (Directory.Path() / "pgn-extract.pgn").string();
  const std::string errors = (Directory.Path() / "pgn-extract.log").string();
  // -s keeps the running report out of the error log, and the wide -w keeps long movetext from
  // being wrapped. The quotes guard the shell from spaces in the paths.
  const std::string command =
      "/usr/games/pgn-extract -s -w100000 -o '" + other + "' '" + Path + "' 2>'" + errors + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << test::ReadFile(errors);
  // A zero exit status is not enough: a complaint about a move or tag goes to the log, which has
  // to stay empty.
  EXPECT_EQ(test::ReadFile(errors), "");
  ExpectProperties(ReadChapters(other), true, "pgn-extract's copy");
}

}  // namespace
}  // namespace tarnel
