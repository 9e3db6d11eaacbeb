/*
 * Checks the review of several games from a PGN file, from the index of the file to the annotated
 * text on disk. ScanPgnFile finds the games, and a GamesReview gets that index, the numbers of the
 * games wanted, the options and the place for its output. Start launches the scripted engine and
 * Poll carries the work on until it is over. The tests then read the files back and look at the
 * failure, the problems and the count of games done. The index describes the file as it was when
 * scanned, so the file has to be written before that.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "model/notation/GameText.hpp"
#include "play/review/GamesReview.hpp"
#include "support/TempDirectory.hpp"
#include "tools/PgnFiles.hpp"

namespace tarnel::play {
namespace {

const std::string kEngine = TARNEL_SCRIPTED_ENGINE;

// The engine scores every position a tenth of a pawn up for the side to move.
// Three games, the second with a move that cannot be played, and a line between games that
// belongs to none.
constexpr const char* kFile =
    "[Event \"One\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n\n"
    "% a note between the games\n"
    "[Event \"Two\"]\n[Result \"*\"]\n\n1. e4 e5 2. Ke3 *\n\n"
    "[Event \"Three\"]\n[Result \"0-1\"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n";

class GamesReviewTest : public ::testing::Test {
 protected:
  // Path is built from Folder, so Folder has to stay declared before it: members are initialised
  // in the order of their declaration.
  GamesReviewTest() : Path((Folder.Path() / "games.pgn").string()) {
    ::setenv("TARNEL_ENGINE_SCRIPT",
             "uci: uciok\nisready: readyok\nposition: info depth 5 score cp 10\n"
             "go: bestmove 0000\n",
             1);
    test::WriteFile(Path, kFile);
    Index = ScanPgnFile(Path);
    Options.PerPosition.moveTime = std::chrono::milliseconds(20);
  }
  ~GamesReviewTest() override { ::unsetenv("TARNEL_ENGINE_SCRIPT"); }

  // Polls until the review is over, for at most a minute.
  static void Finish(GamesReview& review) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!review.Poll() && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // The game of the file on one line.
  static std::string GameText(const std::string& path, std::size_t number) {
    // A game that cannot be read yields its error text, which then shows up in the message of the
    // failed check.
    auto reading = ReadPgnFileGame(path, number);
    if (!reading.Game) {
      return reading.Error;
    }
    std::string text = model::notation::PgnText(*reading.Game);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  }

  test::TempDirectory Folder;
  std::string Path;
  PgnIndex Index;
  ReviewOptions Options;
};

TEST_F(GamesReviewTest, GamesAreWrittenBackInTheirPlacesAndAnUnreadableOneIsPassedBy) {
  // The index counts the second game too, although 2. Ke3 cannot be played; that only comes out
  // when the game is read.
  ASSERT_EQ(Index.Games.size(), 3u);
  GamesReview review(Index, {0, 1, 2}, Options, "");
  ASSERT_TRUE(review.Start(kEngine)) << review.GetFailure();
  Finish(review);
  EXPECT_EQ(review.GetFailure(), "");
  // A game passed by counts as done, so three are done with one problem noted.
  EXPECT_EQ(review.CountDone(), 3u);
  ASSERT_EQ(review.GetProblems().size(), 1u);
  EXPECT_NE(review.GetProblems()[0].find("games.pgn"), std::string::npos)
      << review.GetProblems()[0];

  const std::string file = test::ReadFile(Path);
  // Text between the games and the unreadable game itself have to come through the rewriting of
  // the file unchanged.
  EXPECT_NE(file.find("\n% a note between the games\n[Event \"Two\"]"), std::string::npos) << file;
  EXPECT_NE(file.find("1. e4 e5 2. Ke3 *"), std::string::npos) << file;
  // White is to move after 3... Nf6, so the engine's 10 centipawns are +0.10 for White. The mating
  // move gets no evaluation.
  EXPECT_NE(GameText(Path, 0).find("3... Nf6 {[%eval 0.10]} 4. Qxf7# 1-0"), std::string::npos)
      << GameText(Path, 0);
  // Evaluations are written from White's side: after 1. f3 Black is to move, and a score of 10 for
  // Black becomes -0.10.
  EXPECT_NE(GameText(Path, 2).find("1. f3 {[%eval -0.10]} 1... e5 {[%eval 0.10]} 2. g4 "
                                   "{[%eval -0.10]} 2... Qh4# 0-1"),
            std::string::npos)
      << GameText(Path, 2);
}

TEST_F(GamesReviewTest, GamesGoIntoANewFileInTheirOrderAndTheDatabaseStaysAsItWas) {
  const std::string output = (Folder.Path() / "annotated.pgn").string();
  test::WriteFile(output, "an older file of that name\n");
  // The games are asked for as 2, 0 but written in the order of the file, so "One" comes first in
  // the output.
  GamesReview review(Index, {2, 0}, Options, output);
  ASSERT_TRUE(review.Start(kEngine)) << review.GetFailure();
  Finish(review);
  EXPECT_EQ(review.GetFailure(), "");
  EXPECT_EQ(test::ReadFile(Path), kFile);
  EXPECT_NE(GameText(output, 0).find("[Event \"One\"]"), std::string::npos);
  EXPECT_NE(GameText(output, 0).find("4. Qxf7# 1-0"), std::string::npos);
  EXPECT_NE(GameText(output, 1).find("[Event \"Three\"]"), std::string::npos);
  EXPECT_NE(GameText(output, 1).find("2. g4 {[%eval -0.10]}"), std::string::npos);
  // The output replaces the older file instead of being added to it.
  EXPECT_EQ(test::ReadFile(output).find("older"), std::string::npos);
}

// The engine ends in the second game: the review stops with the reason, and the first game,
// written already, is kept.
TEST_F(GamesReviewTest, AnEngineLostOnTheWayEndsTheReviewKeepingTheGamesWritten) {
  ::setenv("TARNEL_ENGINE_SCRIPT",
           "uci: id name Brittle\nuci: uciok\nisready: readyok\n"
           "go: !answers 0000 0000 0000 0000 0000 0000 0000 0000 !exit\n",
           1);
  // The script has eight answers before the exit. Game "One" uses seven, since its eighth position
  // is mate, and the starting position of "Three" uses the last, so the engine ends at the next
  // search.
  const std::string output = (Folder.Path() / "annotated.pgn").string();
  GamesReview review(Index, {0, 2}, Options, output);
  ASSERT_TRUE(review.Start(kEngine));
  Finish(review);
  EXPECT_NE(review.GetFailure().find("Brittle"), std::string::npos) << review.GetFailure();
  EXPECT_NE(review.GetFailure().find("the analysis of the game has stopped"), std::string::npos);
  EXPECT_EQ(review.CountDone(), 1u);
  EXPECT_NE(GameText(output, 0).find("[Event \"One\"]"), std::string::npos);
  // The game that was cut short leaves nothing in the output, not even its tags.
  EXPECT_EQ(test::ReadFile(output).find("Three"), std::string::npos);
}

// The file written by someone else meanwhile is not overwritten: the review stops and says so.
TEST_F(GamesReviewTest, AFileChangedMeanwhileIsNotWrittenOver) {
  GamesReview review(Index, {0}, Options, "");
  ASSERT_TRUE(review.Start(kEngine));
  // The added game makes the file differ from the one indexed, and it is written after Start,
  // while the review is under way.
  const std::string changed = std::string(kFile) + "\n[Event \"Four\"]\n\n1. d4 *\n";
  test::WriteFile(Path, changed);
  Finish(review);
  EXPECT_NE(review.GetFailure().find("games.pgn"), std::string::npos) << review.GetFailure();
  // The game may have been searched, but it counts as done only once it is written.
  EXPECT_EQ(review.CountDone(), 0u);
  EXPECT_EQ(test::ReadFile(Path), changed);
}

TEST_F(GamesReviewTest, AnEngineThatCannotStartIsToldByItsPath) {
  GamesReview review(Index, {0}, Options, "");
  // Start itself reports the missing engine, so there is nothing to poll and the reason can be
  // read at once.
  EXPECT_FALSE(review.Start(std::string("/nonexistent/engine")));
  EXPECT_EQ(review.GetFailure(),
            "Engine \"/nonexistent/engine\" was not found; the games cannot be analysed.");
}

}  // namespace
}  // namespace tarnel::play
