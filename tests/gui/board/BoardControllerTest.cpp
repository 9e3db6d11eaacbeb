/*
 * Checks how the board controller plays a user's moves against a UCI engine, and how it goes on
 * alone when that engine is absent, broken or silent. A test first installs a shell script as
 * "./engine" with its list of answers, then creates the controller, which starts the engine, and
 * plays moves through it. The script writes what it receives to a file in the work directory, so a
 * test can compare the commands sent as well as the resulting board. RecordingView stands in for
 * the window and collects repaints and status messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/split.hpp>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "WorkDirectory.hpp"
#include "gui/board/controller/BoardController.hpp"

namespace tarnel::gui {
namespace {

using model::Coord;

// The en passant field is e3 after the double step, although no black pawn could take there; the
// move number stays 1 until Black has moved.
const char* const kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";

// Remembers what the controller asked of its window.
class RecordingView : public View {
 public:
  void Touch() override { ++Touches; }
  void ShowStatus(const std::string& text) override { Statuses.push_back(text); }

  int Touches = 0;
  std::vector<std::string> Statuses;
};

// A UCI engine written as a shell script. It records every line it receives in
// "received" and answers the n-th "go" with the n-th line of "answers": "bestmove" and
// that line, nothing when the line reads "silent", or it exits when the line reads "exit".
const char* const kScriptedEngine = R"(#!/bin/sh
n=0
while IFS= read -r line; do
  echo "$line" >> received
  case "$line" in
    uci) echo "id name Scripted"; echo uciok ;;
    isready) echo readyok ;;
    go*) n=$((n + 1)); answer=$(sed -n "${n}p" answers)
         case "$answer" in
           silent) ;;
           mute) while IFS= read -r line; do echo "$line" >> received; done ;;
           exit) exit 1 ;;
           *) echo "bestmove $answer" ;;
         esac ;;
    quit) exit 0 ;;
  esac
done
)";

// An empty square gives an empty string. The letter's case tells the side, as in FEN: "Q" is a
// white queen, "p" a black pawn.
std::string PieceAt(model::Game& game, const char* square) {
  const auto piece = game.GetPiece(Coord(square));
  return piece ? std::string(1, (*piece)->GetName()) : std::string();
}

class BoardControllerTest : public ::testing::Test {
 protected:
  // An engine at "./engine" that gives the answers in their order.
  void InstallEngine(const std::vector<std::string>& answers) {
    // The script picks its answer by line number, so the answers must stand one to a line in the
    // order of the searches.
    std::string text;
    for (const auto& answer : answers) {
      text += answer + "\n";
    }
    Work.WriteFile("answers", text);
    Work.WriteScript("engine", kScriptedEngine);
  }

  std::vector<std::string> Received() const {
    std::vector<std::string> lines;
    const std::string text = Work.ReadFile("received");
    // The text ends with a newline, so the split yields an empty last piece, which is dropped
    // below. The "isready" lines are dropped too, so that the expected lists need not say when the
    // controller checks the engine.
    boost::algorithm::split(lines, text, [](char c) { return c == '\n'; });
    std::vector<std::string> commands;
    for (const auto& line : lines) {
      if (!line.empty() && line != "isready") {
        commands.push_back(line);
      }
    }
    return commands;
  }

  // Plays the user's moves, each given as "e2e4".
  static void Play(BoardController& controller, const std::vector<std::string>& moves) {
    // Characters after the fourth are ignored; a promotion piece is chosen through Promote
    // instead.
    for (const auto& move : moves) {
      controller.Move(Coord(move.substr(0, 2)), Coord(move.substr(2, 2)));
    }
  }

  test::WorkDirectory Work;
  RecordingView View;
};

TEST_F(BoardControllerTest, WithoutEngineTheUserMovesBothSides) {
  BoardController controller(&View);
  EXPECT_FALSE(controller.HasLiveEngine());
  Play(controller, {"e2e4", "e7e5"});
  EXPECT_EQ(PieceAt(controller.G, "e5"), "p");
  EXPECT_EQ(controller.G.GetState().ActiveColor, model::WHITE);
  // Without an engine nothing is announced: the view is asked for no repaint and told of no
  // failure, unlike the case of an engine file that cannot start.
  EXPECT_EQ(View.Touches, 0);
  EXPECT_TRUE(View.Statuses.empty());
}

TEST_F(BoardControllerTest, EngineAnswersWithABoundedSearchAfterTheMoveIsShown) {
  InstallEngine({"e7e5"});
  {
    // The inner block ends the controller before the commands are compared, because "quit" is sent
    // on its destruction.
    BoardController controller(&View);
    ASSERT_TRUE(controller.HasLiveEngine());
    controller.SetEngineMoveTime(std::chrono::milliseconds(250));
    Play(controller, {"e2e4"});
    EXPECT_EQ(PieceAt(controller.G, "e5"), "p");
    EXPECT_EQ(controller.G.GetState().ActiveColor, model::WHITE);
    // The one repaint shows White's move before the controller waits for the engine's answer.
    EXPECT_EQ(View.Touches, 1);
  }
  const std::vector<std::string> expected = {"uci", "position startpos",
                                             std::string("position fen ") + kAfterE4,
                                             "go movetime 250", "quit"};
  EXPECT_EQ(Received(), expected);
}

TEST_F(BoardControllerTest, RefusedUserMoveDoesNotReachTheEngine) {
  InstallEngine({"e7e5"});
  {
    BoardController controller(&View);
    // The first move is one a pawn cannot make, the second is Black's while White is to move.
    // Neither reaches the engine, so only the start and the end of the session are recorded.
    Play(controller, {"e2e5", "e7e5"});
    EXPECT_EQ(controller.G.GetState().ActiveColor, model::WHITE);
  }
  EXPECT_EQ(Received(), (std::vector<std::string>{"uci", "position startpos", "quit"}));
}

// The answers cover a missing move, the null move, a move to its own square, strings too short and
// too long, squares off the board, and at last a well-formed move that is illegal. After each the
// position is still Black's to play and the engine is kept.
TEST_F(BoardControllerTest, AnswersThatAreNoMovesAreNotPlayed) {
  for (const std::string answer :
       {"(none)", "0000", "e7e7", "e7", "i7e5", "e7e5qq", "e9e5", "e7e4"}) {
    SCOPED_TRACE(answer);
    InstallEngine({answer});
    BoardController controller(&View);
    Play(controller, {"e2e4"});
    EXPECT_EQ(controller.G.GetFen(), kAfterE4);
    EXPECT_TRUE(controller.HasLiveEngine());
  }
}

// White's a- and b-pawns step aside while Black's h-pawn runs down to h1 and promotes.
TEST_F(BoardControllerTest, EnginePromotesToTheLetterItNamesOrElseToAQueen) {
  // The letter counts in either case, so "R" gives a black rook. With no letter, or with one that
  // is no promotion piece, the pawn becomes a queen.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"g2h1n", "n"}, {"g2h1R", "r"}, {"g2h1", "q"}, {"g2h1k", "q"}, {"g2h1x", "q"}};
  for (const auto& [promotion, piece] : cases) {
    SCOPED_TRACE(promotion);
    InstallEngine({"h7h5", "h5h4", "h4h3", "h3g2", promotion});
    BoardController controller(&View);
    // Five white moves draw the five answers: the pawn takes on g2 in the fourth and on h1 in the
    // fifth.
    Play(controller, {"a2a3", "a3a4", "b2b3", "b3b4", "c2c3"});
    EXPECT_EQ(PieceAt(controller.G, "h1"), piece);
    EXPECT_FALSE(controller.G.GetNextPromotingPawn());
    EXPECT_EQ(controller.G.GetState().ActiveColor, model::WHITE);
  }
}

// 1. h4 a6 2. h5 a5 3. h6 a4 4. hxg7 a3 5. gxh8: the pawn waits for its piece.
TEST_F(BoardControllerTest, EngineAnswersAPromotionOnceThePieceIsChosen) {
  InstallEngine({"a7a6", "a6a5", "a5a4", "a4a3", "a3b2"});
  BoardController controller(&View);
  Play(controller, {"h2h4", "h4h5", "h5h6", "h6g7", "g7h8"});
  ASSERT_TRUE(controller.G.GetNextPromotingPawn());
  // The trailing "fen " leaves out the "position startpos" sent at the start. The script records a
  // line before it answers, so once a reply is on the board its search is in the file.
  const auto positionsSent = [this] {
    const auto commands = Received();
    return std::count_if(commands.begin(), commands.end(), [](const std::string& command) {
      return boost::algorithm::starts_with(command, "position fen ");
    });
  };
  EXPECT_EQ(positionsSent(), 4) << "the engine was asked before the piece was chosen";
  EXPECT_EQ(View.Touches, 4);

  // Choosing the piece completes White's move and sets off the search held back until now, which
  // brings a3b2.
  controller.Promote('q');
  EXPECT_EQ(PieceAt(controller.G, "h8"), "Q");
  EXPECT_EQ(PieceAt(controller.G, "b2"), "p");
  EXPECT_EQ(positionsSent(), 5);
  const auto commands = Received();
  ASSERT_GE(commands.size(), 2u);
  // The last two commands are the position and its "go", so the position is the last but one. The
  // queen already stands on h8 in it.
  EXPECT_TRUE(
      boost::algorithm::starts_with(commands[commands.size() - 2], "position fen rnbqkbnQ/"));
  controller.Promote('r');  // nothing waits any more
  EXPECT_EQ(PieceAt(controller.G, "h8"), "Q");
}

// 1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7#
TEST_F(BoardControllerTest, EngineIsNotAskedWhenBlackIsMated) {
  // The fourth answer would be played only if the engine were asked after the mate.
  InstallEngine({"e7e5", "b8c6", "g8f6", "a7a6"});
  BoardController controller(&View);
  Play(controller, {"e2e4", "f1c4", "d1h5", "h5f7"});
  EXPECT_TRUE(controller.G.IsCheckMate(model::BLACK));
  const auto commands = Received();
  // Three searches answer the first three moves. The 1000 milliseconds are the controller's move
  // time when none is set.
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "go movetime 1000"), 3);
  EXPECT_TRUE(controller.HasLiveEngine());
}

TEST_F(BoardControllerTest, EngineThatStopsDuringItsSearchIsEndedAndTheUserMovesBlack) {
  InstallEngine({"exit"});
  BoardController controller(&View);
  Play(controller, {"e2e4"});
  EXPECT_FALSE(controller.HasLiveEngine());
  ASSERT_EQ(View.Statuses.size(), 1u);
  EXPECT_NE(View.Statuses[0].find("\"./engine\""), std::string::npos);
  // Black has not moved yet, so with the engine gone the user's e7e5 is accepted.
  Play(controller, {"e7e5"});
  EXPECT_EQ(PieceAt(controller.G, "e5"), "p");
}

// The engine answers nothing at all once it searches: it is given up by the search's
// deadline, five seconds after the move time.
TEST_F(BoardControllerTest, EngineThatFallsSilentInItsSearchIsEndedByTheSearchDeadline) {
  // After "mute" the script goes on recording lines but answers none, not even "isready" or
  // "quit".
  InstallEngine({"mute"});
  BoardController controller(&View);
  controller.SetEngineMoveTime(std::chrono::milliseconds(1));
  const auto start = std::chrono::steady_clock::now();
  Play(controller, {"e2e4"});
  // The limit lies below the seven seconds a "silent" engine is given, so the two ways of giving
  // up cannot be confused.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(7));
  EXPECT_FALSE(controller.HasLiveEngine());
  ASSERT_EQ(View.Statuses.size(), 1u);
  EXPECT_NE(View.Statuses[0].find("stopped answering"), std::string::npos) << View.Statuses[0];
  EXPECT_EQ(controller.G.GetFen(), kAfterE4);
}

// Takes the move time plus seven seconds: the grace before "stop" and after it.
TEST_F(BoardControllerTest, SilentEngineIsStoppedThenEnded) {
  // Unlike "mute", the script stays in its main loop here: it still answers "isready" but has no
  // case for "stop".
  InstallEngine({"silent"});
  BoardController controller(&View);
  controller.SetEngineMoveTime(std::chrono::milliseconds(1));
  const auto start = std::chrono::steady_clock::now();
  Play(controller, {"e2e4"});
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::seconds(7));
  EXPECT_LT(waited, std::chrono::seconds(9));
  EXPECT_FALSE(controller.HasLiveEngine());
  EXPECT_EQ(View.Statuses.size(), 1u);
  // No "quit" follows the "stop" in the record.
  EXPECT_EQ(Received().back(), "stop");
  EXPECT_EQ(controller.G.GetFen(), kAfterE4);
}

TEST_F(BoardControllerTest, EngineThatCannotStartLeavesNoEngine) {
  const std::vector<std::pair<std::string, std::function<void()>>> entries = {
      {"a directory", [this] { boost::filesystem::create_directory(Work.Path("engine")); }},
      {"a file without execute permission", [this] { Work.WriteFile("engine", kScriptedEngine); }},
      {"an executable file that is no program",
       [this] { Work.WriteScript("engine", "no program\n"); }},
      {"a program that ends at once", [this] { Work.WriteScript("engine", "#!/bin/sh\n"); }}};
  for (const auto& [kind, install] : entries) {
    SCOPED_TRACE(kind);
    // The entry of the previous case has to go first: a directory would stand in the way of the
    // file written next, and a script would leave its execute permission behind.
    boost::filesystem::remove_all(Work.Path("engine"));
    install();
    // A view of its own for each case keeps the count of messages at one.
    RecordingView view;
    BoardController controller(&view);
    EXPECT_FALSE(controller.HasLiveEngine());
    ASSERT_EQ(view.Statuses.size(), 1u);
    EXPECT_NE(view.Statuses[0].find("\"./engine\""), std::string::npos);
    Play(controller, {"e2e4", "e7e5"});
    EXPECT_EQ(PieceAt(controller.G, "e5"), "p");
  }
}

}  // namespace
}  // namespace tarnel::gui
