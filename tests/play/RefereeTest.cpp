#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/clock/GameEnding.hpp"
#include "model/clock/TimeControl.hpp"
#include "model/input/TypedMove.hpp"
#include "play/EnginePlayer.hpp"
#include "play/GameSession.hpp"
#include "play/SessionPoll.hpp"

namespace tarnel::play {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Time = model::GameClock::Clock::time_point;

// How long each scripted player and each fed move thinks, on the test's clock.
constexpr seconds kThinking{1};

// A player that answers each turn with the next of its answers, after thinking a second of
// the test's time: a move ("e2e4", "Nf3"), "resign", or "draw MOVE", a draw offered with the
// move played when it is declined. With no answers left it thinks without end.
class ScriptedPlayer : public Player {
 public:
  ScriptedPlayer(std::vector<std::string> answers, bool acceptsDraws, Time& now)
      : Answers(std::move(answers)), AcceptsDraws(acceptsDraws), Now(now) {}

  std::string Name() const override { return "Scripted player"; }
  void Play(const PlayerTurn& /*turn*/) override { Due = true; }
  void Abandon() override { Due = false; }
  bool IsThinking() const override { return Due; }
  bool NeedsPolling() const override { return Due; }
  bool AcceptsDraw(const model::Game& /*game*/) const override { return AcceptsDraws; }

  boost::optional<PlayerAnswer> Poll(model::Game& game) override {
    if (!Due || Next == Answers.size()) {
      return boost::none;
    }
    Due = false;
    Now += kThinking;
    const std::string& answer = Answers[Next++];
    if (answer == "resign") {
      return PlayerAnswer{PlayerAnswer::RESIGNATION, boost::none, ""};
    }
    const bool offer = answer.rfind("draw ", 0) == 0;
    const auto typed = model::ReadTypedMove(game, offer ? answer.substr(5) : answer);
    return PlayerAnswer{offer ? PlayerAnswer::DRAW_OFFER : PlayerAnswer::MOVE, typed.Move, ""};
  }

 private:
  std::vector<std::string> Answers;
  bool AcceptsDraws;
  Time& Now;
  bool Due = false;
  std::size_t Next = 0;
};

// Who plays a side: the user, fed its moves; a scripted player; or the scripted test
// engine, told its rules after the start-up exchange ("go: bestmove e7e5").
struct SIDE {
  enum KIND { HUMAN, SCRIPTED, ENGINE } Kind;
  std::vector<std::string> Moves;  // the user's moves or the scripted player's answers
  std::string Rules = "";          // the engine's
  bool AcceptsDraws = false;
};

struct GAME_CASE {
  const char* Name;
  SIDE White;
  SIDE Black;
  bool OnClock;  // 60 s + 2 s each, else one second a move
  std::string Result;
  std::string Termination;  // the record's tag; empty where the position ended the game
  // The time each side has left at the end, or -1 where it is not checked (an engine's
  // thinking is charged by when its answer is read).
  long WhiteLeft;
  long BlackLeft;
  int PlayerMoves;  // the moves of players that move by themselves, as the observers hear
};

// Counts what the session tells.
class CountingObserver : public SessionObserver {
 public:
  void OnMoved() override { ++Moved; }
  void OnEnded() override { ++Ended; }

  int Moved = 0;
  int Ended = 0;
};

// Seats the scripted test engine, which follows the rules after its start-up exchange.
void SeatEngine(GameSession& session, model::COLOR color, const std::string& rules,
                const engine::EngineLimits& limits) {
  const std::string script = "uci: id name Scripted " + model::ColorName(color) +
                             "\nuci: uciok\nisready: readyok\n" + rules;
  ::setenv("TARNEL_ENGINE_SCRIPT", script.c_str(), 1);
  auto started = EngineSession::Start(std::string(TARNEL_SCRIPTED_ENGINE), limits);
  ASSERT_TRUE(started.Session) << started.Failure << " " << started.Detail;
  session.SetPlayer(color, std::make_unique<EnginePlayer>(std::move(started.Session)));
}

void PrintTo(const GAME_CASE& game, std::ostream* out) { *out << game.Name; }

class RefereeTest : public ::testing::TestWithParam<GAME_CASE> {
 protected:
  RefereeTest() : Session(Limits()) {
    Session.SetTimeSource([this] { return Now; });
    Session.SetLossRule(GameSession::LOSS_RULE::FORFEIT);
    Session.AddObserver(Told);
  }
  ~RefereeTest() override { ::unsetenv("TARNEL_ENGINE_SCRIPT"); }

  // The engines' limits run on the test's clock too: "stop" a second after the move time,
  // the engine given up a second later.
  engine::EngineLimits Limits() {
    engine::EngineLimits limits;
    limits.stopDelay = seconds(1);
    limits.stopGrace = seconds(1);
    limits.now = [this] { return Now; };
    return limits;
  }

  void Seat(model::COLOR color, const SIDE& side) {
    if (side.Kind == SIDE::SCRIPTED) {
      Session.SetPlayer(color,
                        std::make_unique<ScriptedPlayer>(side.Moves, side.AcceptsDraws, Now));
    } else if (side.Kind == SIDE::ENGINE) {
      SeatEngine(Session, color, side.Rules, Limits());
    }
  }

  // Until the game is over: the user's moves are fed on its turns, the other players are
  // waited for, and the test's clock goes on while one of them thinks. Gives up when the user
  // has no move left, or after far more turns than any case needs.
  void PlayOut(const GAME_CASE& game) {
    std::size_t fed[2] = {0, 0};
    for (int turn = 0; turn < 2000 && !IsOver(); ++turn) {
      const model::COLOR toMove = Session.G().GetState().ActiveColor;
      const SIDE& side = toMove == model::WHITE ? game.White : game.Black;
      if (!Session.GetPlayer(toMove).MovesByItself()) {
        ASSERT_LT(fed[toMove], side.Moves.size()) << "the user has no move left";
        Now += kThinking;
        ASSERT_EQ(Session.PlayTyped(side.Moves[fed[toMove]++]), "");
        continue;
      }
      if (!AwaitPlayers({&Session}, milliseconds(10)) && Session.IsThinking() &&
          !Session.IsEngineStarting()) {
        Now += seconds(1);
      }
    }
  }

  bool IsOver() { return Session.GetEnding() || Session.G().Result().Reason != model::NOT_OVER; }

  std::string Result() {
    return Session.GetEnding() ? Session.GetEnding()->Result : Session.G().Result().Text;
  }

  long Left(model::COLOR side) const {
    return std::chrono::duration_cast<seconds>(Session.GetClock()->Remaining(side, Now)).count();
  }

  Time Now{};
  CountingObserver Told;
  GameSession Session;
};

TEST_P(RefereeTest, EndsWithTheResultTheTerminationAndTheClocks) {
  const GAME_CASE& game = GetParam();
  Session.SetTimeControl(game.OnClock ? model::FischerControl(seconds(60), seconds(2))
                                      : model::MoveTimeControl(seconds(1)));
  Session.NewGame();
  Seat(model::WHITE, game.White);
  Seat(model::BLACK, game.Black);
  PlayOut(game);

  ASSERT_TRUE(IsOver());
  EXPECT_EQ(Result(), game.Result);
  EXPECT_EQ(Session.GetRecord().TagValue("Termination"), game.Termination);
  if (game.WhiteLeft >= 0) {
    EXPECT_EQ(Left(model::WHITE), game.WhiteLeft);
  }
  if (game.BlackLeft >= 0) {
    EXPECT_EQ(Left(model::BLACK), game.BlackLeft);
  }
  EXPECT_EQ(Told.Moved, game.PlayerMoves);
  EXPECT_EQ(Told.Ended, 1);
}

const SIDE kFoolsMateWhite{SIDE::HUMAN, {"f3", "g4"}, "", false};

INSTANTIATE_TEST_SUITE_P(
    Games, RefereeTest,
    ::testing::Values(
        // Each move a second, and two seconds back: 60 - 2 + 4.
        GAME_CASE{"HumanMatedByAScriptedPlayer", kFoolsMateWhite,
                  SIDE{SIDE::SCRIPTED, {"e5", "Qh4"}}, true, "0-1", "", 62, 62, 2},
        // Black's clock ran a second for its resignation.
        GAME_CASE{"ScriptedPlayerResigns", SIDE{SIDE::HUMAN, {"e4"}},
                  SIDE{SIDE::SCRIPTED, {"resign"}}, true, "1-0", "normal", 61, 59, 0},
        GAME_CASE{"DrawOfferTaken", SIDE{SIDE::SCRIPTED, {"e4"}, "", true},
                  SIDE{SIDE::SCRIPTED, {"draw e5"}}, true, "1/2-1/2", "normal", 61, 59, 1},
        // The user declines by playing on: the offer's move is played, and the next answer
        // ends the game.
        GAME_CASE{"DrawOfferDeclinedItsMovePlayed", SIDE{SIDE::HUMAN, {"e4", "Nf3"}},
                  SIDE{SIDE::SCRIPTED, {"draw e5", "resign"}}, true, "1-0", "normal", 62, 60, 1},
        GAME_CASE{"EngineCrashes", SIDE{SIDE::HUMAN, {"e4"}},
                  SIDE{SIDE::ENGINE, {}, "go: !crash\n"}, true, "1-0", "abandoned", 61, -1, 0},
        GAME_CASE{"EngineStalls", SIDE{SIDE::HUMAN, {"e4"}},
                  SIDE{SIDE::ENGINE, {}, "go: !ignore\nstop: !ignore\n"}, false, "1-0", "abandoned",
                  -1, -1, 0},
        GAME_CASE{"EngineLosesOnTime", SIDE{SIDE::HUMAN, {"e4"}},
                  SIDE{SIDE::ENGINE, {}, "go: !ignore\n"}, true, "1-0", "time forfeit", 61, 0, 0},
        GAME_CASE{"EnginePlaysAnIllegalMove", SIDE{SIDE::HUMAN, {"e4"}},
                  SIDE{SIDE::ENGINE, {}, "go: bestmove e7e4\n"}, true, "1-0", "rules infraction",
                  61, -1, 0},
        // Two engines in one session, driven through poll() as a program without a window
        // drives them.
        GAME_CASE{"EngineAgainstEngine", SIDE{SIDE::ENGINE, {}, "go: !answers f2f3 g2g4\n"},
                  SIDE{SIDE::ENGINE, {}, "go: !answers e7e5 d8h4\n"}, true, "0-1", "", -1, -1, 4}),
    [](const ::testing::TestParamInfo<GAME_CASE>& info) { return info.param.Name; });

// Two games of two engines each, side by side, all four engines waited for in one poll() as
// a match without a window runs them: each game goes on as its engines answer.
TEST(SessionsSideBySide, EachGoesOnAsItsEnginesAnswer) {
  GameSession mate;
  GameSession slow;
  SeatEngine(mate, model::WHITE, "go: !answers f2f3 g2g4\n", engine::EngineLimits());
  SeatEngine(mate, model::BLACK, "go: !answers e7e5 d8h4\n", engine::EngineLimits());
  SeatEngine(slow, model::WHITE, "go: !answers e2e4 g1f3\n", engine::EngineLimits());
  SeatEngine(slow, model::BLACK, "go: !sleep 100\ngo: !answers e7e5 b8c6\n",
             engine::EngineLimits());
  const auto over = [](GameSession& s) { return s.G().Result().Reason != model::NOT_OVER; };
  const auto start = std::chrono::steady_clock::now();
  while ((!over(mate) || slow.G().Depth() < 4) &&
         std::chrono::steady_clock::now() - start < std::chrono::minutes(1)) {
    AwaitPlayers({&mate, &slow}, milliseconds(100));
  }
  EXPECT_EQ(mate.G().Result().Text, "0-1");
  EXPECT_EQ(mate.G().Depth(), 4u);
  EXPECT_GE(slow.G().Depth(), 4u);
}

}  // namespace
}  // namespace tarnel::play
