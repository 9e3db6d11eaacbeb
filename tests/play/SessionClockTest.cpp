#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <boost/optional/optional_io.hpp>
#include <string>
#include <vector>

#include "PollUntil.hpp"
#include "model/notation/San.hpp"
#include "play/GameSession.hpp"
#include "support/FileLines.hpp"

namespace tarnel::play {
namespace {

using model::Coord;
using std::chrono::milliseconds;
using std::chrono::seconds;

// White to move at move 40, with little left on the board.
const char* const kMoveForty = "4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 40";

// A game on a 1 + 0 clock against the scripted engine, on a time the test moves on. The
// engine answers the n-th "go" with the n-th of its answers and records what it reads.
class SessionClockTest : public ::testing::Test {
 protected:
  SessionClockTest()
      : Record(boost::filesystem::temp_directory_path() /
               boost::filesystem::unique_path("tarnel-clock-%%%%%%%%")),
        Controller() {
    ::setenv("TARNEL_ENGINE_RECORD", Record.c_str(), 1);
    Controller.SetTimeSource([this] { return Time; });
    Controller.SetTimeControl(model::FischerControl(seconds(60), seconds(0)));
  }

  ~SessionClockTest() override {
    ::unsetenv("TARNEL_ENGINE_RECORD");
    boost::filesystem::remove(Record);
  }

  void StartEngine(const std::string& script, const std::string& fen = model::kStartFen) {
    ::setenv("TARNEL_ENGINE_SCRIPT",
             ("uci: id name Scripted\nuci: uciok\nisready: readyok\n" + script).c_str(), 1);
    Controller.StartEngine(TARNEL_SCRIPTED_ENGINE);
    Controller.SetUpPosition(fen);
  }

  void AwaitEngine() {
    test::PollUntil(Controller, [this] { return !Controller.IsThinking(); });
  }

  // Until the engine has answered once.
  void AwaitOneAnswer() {
    const std::size_t depth = Controller.G().Depth();
    test::PollUntil(Controller, [this, depth] { return Controller.G().Depth() != depth; });
  }

  std::vector<std::string> GoCommands() const {
    std::vector<std::string> lines = tarnel::test::FileLines(Record);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& line) { return line.rfind("go ", 0) != 0; }),
                lines.end());
    return lines;
  }

  milliseconds Left(model::COLOR side) const {
    return Controller.GetClock()->Remaining(side, Time);
  }

  std::string ClockComment() const {
    const auto& comments = Controller.G().Current().Comments;
    return comments.empty() ? "" : comments.back();
  }

  boost::filesystem::path Record;
  model::GameClock::Clock::time_point Time{};
  GameSession Controller;
};

// The user thinks 5 s, the engine 3 s as the controller measures it; each move notes the
// time left after it.
TEST_F(SessionClockTest, EachSideIsChargedItsOwnThinkingAndTheMovesCarryTheirClocks) {
  StartEngine("go: !answers e7e5");
  Time += seconds(5);
  ASSERT_TRUE(Controller.Move(Coord("e2"), Coord("e4")));
  EXPECT_EQ(ClockComment(), "[%clk 0:00:55]");
  Time += seconds(3);
  AwaitEngine();
  EXPECT_EQ(ClockComment(), "[%clk 0:00:57]");
  EXPECT_EQ(Left(model::WHITE), seconds(55));
  EXPECT_EQ(Left(model::BLACK), seconds(57));
  EXPECT_EQ(Controller.GetRecord().TagValue("TimeControl"), "60");
  EXPECT_EQ(GoCommands(), std::vector<std::string>{"go wtime 55000 btime 60000 winc 0 binc 0"});
}

// 40 moves in 90 minutes with 30 s a move, then 30 minutes: the engine hears of the moves
// left to the next control.
TEST_F(SessionClockTest, TheEngineIsToldTheClocksIncrementsAndMovesToGo) {
  model::TimeControl classical;
  classical.White = *model::ReadSideControl("40/5400+30:1800+30");
  classical.Black = classical.White;
  Controller.SetTimeControl(classical);
  StartEngine("go: !answers e7e5");
  Time += seconds(5);
  Controller.Move(Coord("e2"), Coord("e4"));
  AwaitEngine();
  EXPECT_EQ(GoCommands(), std::vector<std::string>{
                              "go wtime 5425000 btime 5400000 winc 30000 binc 30000 movestogo 40"});
}

TEST_F(SessionClockTest, TakingBackGivesBackTheTimeAsItStood) {
  StartEngine("go: !answers e7e5 d7d5");
  Time += seconds(5);
  Controller.Move(Coord("e2"), Coord("e4"));
  Time += seconds(3);
  AwaitEngine();
  Time += seconds(10);
  Controller.TakeBack();
  EXPECT_EQ(Controller.G().Depth(), 0u);
  EXPECT_EQ(Left(model::WHITE), seconds(60));
  EXPECT_EQ(Left(model::BLACK), seconds(60));
  Time += seconds(1);
  EXPECT_EQ(Left(model::WHITE), seconds(59));
}

TEST_F(SessionClockTest, TheUsersFlagFallsOnItsTurn) {
  StartEngine("go: !answers e7e5");
  Time += milliseconds(59999);
  EXPECT_FALSE(Controller.CheckFlag());
  Time += milliseconds(1);
  EXPECT_TRUE(Controller.CheckFlag());
  EXPECT_FALSE(Controller.Move(Coord("e2"), Coord("e4")));
  EXPECT_EQ(Controller.StatusText(), "White lost on time (0-1).");
  EXPECT_EQ(Controller.TakeEndOfGameMessage(),
            boost::make_optional<std::string>("White lost on time"));
  EXPECT_EQ(Controller.GetRecord().TagValue("Result"), "0-1");
  EXPECT_EQ(Controller.GetRecord().TagValue("Termination"), "time forfeit");
}

// The engine's answer comes after its flag has fallen: it is not played.
TEST_F(SessionClockTest, TheEnginesFlagFallsWhileItThinks) {
  StartEngine("go: !sleep 200\ngo: !answers e7e5");
  Controller.Move(Coord("e2"), Coord("e4"));
  Time += seconds(61);
  EXPECT_TRUE(Controller.Poll());
  AwaitEngine();
  EXPECT_EQ(Controller.G().Depth(), 1u);
  EXPECT_EQ(Controller.StatusText(), "Black lost on time (1-0).");
}

// With a lone king White cannot mate: Black's flag falling draws.
// An engine that ends in a 3 + 2 game leaves the clocks standing; the engine chosen again
// plays on them, and the status no longer tells of the one that ended.
TEST_F(SessionClockTest, AnEngineStartedAgainGoesOnWithTheClocks) {
  Controller.SetTimeControl(model::FischerControl(seconds(180), seconds(2)));
  StartEngine("go: !crash");
  Time += seconds(5);
  ASSERT_TRUE(Controller.Move(Coord("e2"), Coord("e4")));
  AwaitEngine();
  ASSERT_FALSE(Controller.HasLiveEngine());
  EXPECT_NE(Controller.StatusText().find("has ended; you move Black."), std::string::npos);
  Time += seconds(30);  // no engine plays: the clocks stand
  EXPECT_EQ(Left(model::BLACK), seconds(180));

  ::setenv("TARNEL_ENGINE_SCRIPT",
           "uci: id name Scripted\nuci: uciok\nisready: readyok\ngo: !answers e7e5\n", 1);
  Controller.StartEngine(TARNEL_SCRIPTED_ENGINE);
  Time += seconds(3);
  AwaitOneAnswer();
  EXPECT_EQ(GoCommands().back(), "go wtime 177000 btime 180000 winc 2000 binc 2000");
  EXPECT_EQ(Left(model::WHITE), seconds(177));
  EXPECT_EQ(Left(model::BLACK), seconds(179));
  EXPECT_TRUE(Controller.GetClock()->IsRunning());
  EXPECT_EQ(Controller.StatusText(), "Last move: 1... e5. White to move. Opponent: Scripted.");
  EXPECT_EQ(Controller.GetRecord().TagValue("Termination"), "");
}

TEST_F(SessionClockTest, AFlagFallAgainstALoneKingDraws) {
  StartEngine("go: !sleep 200\ngo: !answers e8d8", "4k3/4q3/8/8/8/8/8/4K3 w - - 0 1");
  Controller.Move(Coord("e1"), Coord("d1"));
  Time += seconds(61);
  Controller.Poll();
  EXPECT_EQ(Controller.StatusText(),
            "Draw: Black's time ran out but White cannot checkmate (1/2-1/2).");
}

TEST_F(SessionClockTest, TheEngineTakesADrawOnlyWhenItsEvaluationIsLevel) {
  struct Case {
    const char* score;
    const char* fen;
    const char* status;
  };
  const Case cases[] = {
      {"cp -20", kMoveForty, "Draw by agreement (1/2-1/2)."},
      {"cp 60", kMoveForty,
       "Scripted declines the draw. Last move: 40... Kd8. White to move. Opponent: Scripted."},
      {"cp 0", "4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 20",
       "Scripted declines the draw. Last move: 20... Kd8. White to move. Opponent: Scripted."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    StartEngine(std::string("go: info depth 9 score ") + c.score + "\ngo: !answers e8d8 d8e8",
                c.fen);
    Controller.Move(Coord("e1"), Coord("d1"));
    AwaitEngine();
    Controller.OfferDraw();
    EXPECT_EQ(Controller.StatusText(), c.status);
  }
}

TEST_F(SessionClockTest, TheUserResigns) {
  Controller.SetUpPosition(model::kStartFen);
  Controller.Move(Coord("e2"), Coord("e4"));
  Controller.Resign();
  EXPECT_EQ(Controller.StatusText(), "Black resigned (1-0).");
  EXPECT_EQ(Controller.GetRecord().TagValue("Termination"), "normal");
  EXPECT_FALSE(Controller.Move(Coord("e7"), Coord("e5")));
}

// Premoves made during the engine's search: one legal after the engine's answer is played
// with it, one that is not then is dropped, and only the user's pieces premove.
TEST_F(SessionClockTest, APremoveIsPlayedAtOnceWhenLegalAfterTheEnginesMove) {
  StartEngine("go: !sleep 100\ngo: !answers e7e5 b8c6 d7d6");
  Controller.Move(Coord("e2"), Coord("e4"));
  ASSERT_TRUE(Controller.IsThinking());
  EXPECT_FALSE(Controller.SetPremove(Coord("e7"), Coord("e5")));
  EXPECT_FALSE(Controller.PlayTyped("Nf3").empty());
  ASSERT_TRUE(Controller.SetPremove(Coord("g1"), Coord("f3")));
  AwaitOneAnswer();
  EXPECT_EQ(model::notation::SanOf(Controller.G().Current()), "Nf3");
  EXPECT_TRUE(Controller.IsThinking());
  EXPECT_EQ(ClockComment(), "[%clk 0:01:00]");
  Controller.SetPremove(Coord("e4"), Coord("e5"));  // blocked by the pawn already there
  AwaitOneAnswer();
  EXPECT_EQ(model::notation::SanOf(Controller.G().Current()), "Nc6");
  EXPECT_FALSE(Controller.GetPremove());
  EXPECT_FALSE(Controller.IsThinking());
}

TEST_F(SessionClockTest, ATypedMoveIsPlayedOrRefusedWithItsReason) {
  Controller.SetUpPosition(model::kStartFen);
  EXPECT_EQ(Controller.PlayTyped("Nf4"),
            "\"Nf4\" cannot be played: illegal, no legal move matches.");
  EXPECT_EQ(Controller.PlayTyped("g1f3"), "");
  EXPECT_EQ(Controller.PlayTyped("e5"), "");
  EXPECT_EQ(model::notation::SanOf(Controller.G().Current()), "e5");
}

}  // namespace
}  // namespace tarnel::play
