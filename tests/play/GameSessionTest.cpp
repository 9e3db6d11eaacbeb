#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/filesystem.hpp>
#include <boost/optional/optional_io.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "model/FenWriter.hpp"
#include "model/notation/GameText.hpp"
#include "model/notation/San.hpp"
#include "play/GameSession.hpp"
#include "support/FileLines.hpp"

namespace tarnel::play {
namespace {

using model::Coord;
using std::chrono::milliseconds;

const char* const kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
const std::string kEngine = TARNEL_SCRIPTED_ENGINE;

// Remembers what the session told its observers.
class RecordingView : public SessionObserver {
 public:
  void OnNotice(const std::string& text) override { Statuses.push_back(text); }

  std::vector<std::string> Statuses;
};

std::string PieceAt(model::Game& game, const char* square) {
  const auto piece = game.GetPiece(Coord(square));
  return piece ? std::string(1, *piece) : std::string();
}

// Short limits: "stop" 200 ms after the move time, the engine given up 300 ms later.
engine::EngineLimits ShortLimits() {
  engine::EngineLimits limits;
  limits.stopDelay = milliseconds(200);
  limits.stopGrace = milliseconds(300);
  return limits;
}

// A controller against the scripted engine, which answers the n-th "go" with the n-th of
// its answers and records what it reads.
class GameSessionTest : public ::testing::Test {
 protected:
  GameSessionTest()
      : Record(boost::filesystem::temp_directory_path() /
               boost::filesystem::unique_path("tarnel-controller-%%%%%%%%")),
        Controller(ShortLimits()) {
    Controller.AddObserver(View);
    ::setenv("TARNEL_ENGINE_RECORD", Record.c_str(), 1);
    Controller.SetEngineMoveTime(milliseconds(50));
  }

  ~GameSessionTest() override {
    ::unsetenv("TARNEL_ENGINE_RECORD");
    boost::filesystem::remove(Record);
  }

  // The engine announces its name, Skill Level and whatever `announced` adds, and answers
  // the searches with `answers`, after the rules `more`.
  void StartEngine(const std::string& answers, const std::string& more = "",
                   const std::string& announced = "") {
    ::setenv("TARNEL_ENGINE_SCRIPT",
             ("uci: id name Scripted\nuci: option name Skill Level type spin default 20 min 0 "
              "max 20\n" +
              announced + "uci: uciok\nisready: readyok\ngo: !answers " + answers + "\n" + more)
                 .c_str(),
             1);
    Controller.StartEngine(kEngine);
    AwaitEngine();
  }

  // Polls while the engine starts or thinks, for at most a minute.
  void AwaitEngine() {
    const auto start = std::chrono::steady_clock::now();
    while (Controller.NeedsPolling() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
      Controller.Poll();
      std::this_thread::sleep_for(milliseconds(1));
    }
  }

  // Waits, for at most a minute, until the engine has written that many bytes that the
  // controller has not read.
  void AwaitUnreadOutput(std::size_t bytes) {
    const int output = Controller.GetEngineOutputFds().front();
    const auto start = std::chrono::steady_clock::now();
    int unread = 0;
    while (::ioctl(output, FIONREAD, &unread) == 0 && static_cast<std::size_t>(unread) < bytes &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
      std::this_thread::sleep_for(milliseconds(1));
    }
  }

  // Plays the user's moves, each given as "e2e4", and waits for each answer.
  void Play(const std::vector<std::string>& moves) {
    for (const auto& move : moves) {
      Controller.Move(Coord(move.substr(0, 2)), Coord(move.substr(2, 2)));
      AwaitEngine();
    }
  }

  // What the engine read, without the synchronisations unless they are asked for.
  std::vector<std::string> Received(bool withIsReady = false) const {
    std::vector<std::string> lines = tarnel::test::FileLines(Record);
    if (!withIsReady) {
      lines.erase(std::remove(lines.begin(), lines.end(), "isready"), lines.end());
    }
    return lines;
  }

  long CountReceived(const std::string& prefix) const {
    const auto lines = Received();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return boost::algorithm::starts_with(line, prefix);
    });
  }

  boost::filesystem::path Record;
  RecordingView View;
  GameSession Controller;
};

TEST_F(GameSessionTest, WithoutEngineTheUserMovesBothSides) {
  Controller.StartEngine("./no-engine-here");
  EXPECT_FALSE(Controller.HasLiveEngine());
  EXPECT_EQ(View.Statuses, std::vector<std::string>{
                               "Engine \"./no-engine-here\" was not found; you move both sides."});
  View.Statuses.clear();
  Controller.StartEngine(GameSession::kDefaultEnginePath);  // none here: nothing to tell
  Controller.StartEngine("");
  EXPECT_TRUE(View.Statuses.empty());
  Play({"e2e4", "e7e5"});
  EXPECT_EQ(PieceAt(Controller.G(), "e5"), "p");
  EXPECT_EQ(Controller.StatusText(), "Last move: 1... e5. White to move.");
}

TEST_F(GameSessionTest, EngineSearchesWhileTheCallerGoesOnAndItsAnswerIsPlayed) {
  StartEngine("e7e5", "go: !sleep 300\n");
  ASSERT_TRUE(Controller.HasLiveEngine());
  EXPECT_EQ(Controller.GetEngineName(), "Scripted");
  ASSERT_TRUE(Controller.Move(Coord("e2"), Coord("e4")));
  // Had Move waited for the answer, it would have played it.
  EXPECT_TRUE(Controller.IsThinking());
  EXPECT_EQ(PieceAt(Controller.G(), "e7"), "p");
  EXPECT_EQ(Controller.StatusText(), "Last move: 1. e4. Black to move. Scripted is thinking\u2026");
  EXPECT_FALSE(Controller.Move(Coord("d2"), Coord("d4"))) << "no move during the search";
  AwaitEngine();
  EXPECT_EQ(PieceAt(Controller.G(), "e5"), "p");
  EXPECT_EQ(Controller.StatusText(), "Last move: 1... e5. White to move. Opponent: Scripted.");
  const auto received = Received();
  const std::vector<std::string> expected = {"uci", "ucinewgame",
                                             "setoption name Skill Level value 20",
                                             "position startpos moves e2e4", "go movetime 50"};
  EXPECT_EQ(received, expected);
}

// The engine starts while the caller goes on; until it is ready the status says so, and
// its first move waits for it.
TEST_F(GameSessionTest, EngineStartsWhileTheCallerGoesOn) {
  ::setenv("TARNEL_ENGINE_SCRIPT", "uci: !sleep 200\nuci: uciok\nisready: readyok\n", 1);
  Controller.SetUserColor(model::BLACK);
  Controller.StartEngine(kEngine);
  EXPECT_TRUE(Controller.IsEngineStarting());
  EXPECT_TRUE(Controller.HasLiveEngine());
  EXPECT_EQ(Controller.StatusText(), "White to move. Starting tarnel_scripted_engine\u2026");
  EXPECT_FALSE(Controller.Move(Coord("e2"), Coord("e4"))) << "the engine's side";
  while (Controller.IsEngineStarting()) {
    Controller.Poll();
  }
  EXPECT_TRUE(Controller.IsThinking());
}

// The engine sees the game from its start, whatever brought the board there, and every
// change it was told is confirmed before it searches.
TEST_F(GameSessionTest, EngineIsGivenTheGameFromItsStart) {
  StartEngine("e7e5 b8c6 d7d6 g8f6 d7d5", "",
              "uci: option name UCI_Chess960 type check default true\n"
              "uci: option name Ponder type check default true\n");
  Play({"e2e4", "g1f3"});
  Controller.TakeBack();  // 2. Nf3 Nc6 taken back
  Play({"d2d4"});
  Controller.SetUpPosition(kAfterE4);
  AwaitEngine();
  auto read = std::make_unique<model::notation::PgnGame>(
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  for (const auto& [from, to] :
       {std::make_pair("e2", "e4"), std::make_pair("e7", "e5"), std::make_pair("g1", "f3")}) {
    read->GetGame().Move(Coord(from), Coord(to));
  }
  Controller.LoadGame(std::move(read));
  AwaitEngine();

  const auto received = Received(true);
  const std::vector<std::string> expected = {"uci",
                                             "setoption name UCI_Chess960 value false",
                                             "setoption name Ponder value false",
                                             "ucinewgame",
                                             "isready",
                                             "setoption name Skill Level value 20",
                                             "isready",
                                             "position startpos moves e2e4",
                                             "go movetime 50",
                                             "position startpos moves e2e4 e7e5 g1f3",
                                             "go movetime 50",
                                             "position startpos moves e2e4 e7e5 d2d4",
                                             "go movetime 50",
                                             "ucinewgame",
                                             "isready",
                                             std::string("position fen ") + kAfterE4,
                                             "go movetime 50",
                                             "ucinewgame",
                                             "isready"};
  EXPECT_EQ(received, expected);  // a game read is looked at: the engine does not move in it
}

// A Chess960 game is tagged so and played with the engine told Chess960; the next game of
// the usual chess tells it back.
TEST_F(GameSessionTest, AChess960GameIsPlayedWithTheEngineToldSo) {
  StartEngine("g7g6 e7e5", "", "uci: option name UCI_Chess960 type check default false\n");
  AwaitEngine();
  Controller.NewChess960Game(0);
  EXPECT_EQ(Controller.GetRecord().TagValue("Variant"), "Chess960");
  Play({"g2g3"});
  AwaitEngine();
  EXPECT_EQ(PieceAt(Controller.G(), "g6"), "p");
  Controller.NewGame();
  Play({"e2e4"});
  AwaitEngine();

  const auto received = Received();
  const auto at = [&](const std::string& line) {
    return std::find(received.begin(), received.end(), line) - received.begin();
  };
  const auto told = at("setoption name UCI_Chess960 value true");
  const auto search =
      at("position fen bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQkq - 0 1 "
         "moves g2g3");
  const auto size = static_cast<long>(received.size());
  ASSERT_LT(search, size);
  EXPECT_LT(told, search);
  const auto toldBack = std::find(received.begin() + search, received.end(),
                                  "setoption name UCI_Chess960 value false");
  EXPECT_NE(toldBack, received.end()) << "the usual game tells the engine back";
  EXPECT_LT(at("position startpos moves e2e4"), size);
}

// The stale answer and the real one reach the controller in one read: only the real one
// is played.
TEST_F(GameSessionTest, TheAnswerOfAnAbandonedSearchIsNeverPlayed) {
  StartEngine("- e7e5", "stop: bestmove a7a6\n");
  ASSERT_TRUE(Controller.Move(Coord("e2"), Coord("e4")));
  Controller.TakeBack();
  Controller.Move(Coord("e2"), Coord("e4"));
  AwaitUnreadOutput(std::string("bestmove a7a6\nbestmove e7e5\n").size());
  AwaitEngine();
  EXPECT_EQ(PieceAt(Controller.G(), "e5"), "p");
  EXPECT_EQ(PieceAt(Controller.G(), "a7"), "p");
}

// A position to start from, a pasted one or --fen, with the engine to move: it moves first.
TEST_F(GameSessionTest, FromAPositionWithTheEngineToMoveTheEngineMovesFirst) {
  StartEngine("e7e5 g8f6");
  Controller.SetUpPosition(kAfterE4);
  ASSERT_TRUE(Controller.IsThinking());
  AwaitEngine();
  EXPECT_EQ(PieceAt(Controller.G(), "e5"), "p");
  EXPECT_TRUE(Controller.IsPlayedHere());

  GameSession started(ShortLimits(), kAfterE4);
  started.AddObserver(View);
  started.SetEngineMoveTime(milliseconds(50));
  started.StartEngine(kEngine);
  EXPECT_TRUE(started.IsThinking());
}

TEST_F(GameSessionTest, IllegalAnswerGivesTheEngineUpAndTheUserMovesItsSide) {
  for (const std::string answer : {"e8e6", "(none)", "0000", "e7e7", "i7e5", "e7e5qq", "e7e5q"}) {
    SCOPED_TRACE(answer);
    Controller.NewGame();
    View.Statuses.clear();
    StartEngine(answer);
    Play({"e2e4"});
    EXPECT_EQ(Controller.G().GetFen(), kAfterE4);
    EXPECT_FALSE(Controller.HasLiveEngine());
    ASSERT_EQ(View.Statuses.size(), 1u);
    EXPECT_EQ(View.Statuses[0], "Scripted played \"" + answer +
                                    "\", which is not a legal move here; you move Black.");
    Play({"e7e5"});
    EXPECT_EQ(PieceAt(Controller.G(), "e5"), "p");
  }
}

TEST_F(GameSessionTest, EngineThatFailsInItsSearchIsGivenUp) {
  const std::pair<const char*, const char*> cases[] = {
      {"!exit", "Scripted has ended; you move Black."},
      {"-", "Scripted gave no move in time and is ended; you move Black."},
      {"!mute", "Scripted gave no move in time and is ended; you move Black."},
  };
  for (const auto& [answer, status] : cases) {
    SCOPED_TRACE(answer);
    Controller.NewGame();
    View.Statuses.clear();
    StartEngine(answer);
    Play({"e2e4"});
    EXPECT_FALSE(Controller.HasLiveEngine());
    EXPECT_EQ(View.Statuses, std::vector<std::string>{status});
    EXPECT_EQ(Controller.G().GetFen(), kAfterE4);
  }
}

TEST_F(GameSessionTest, NewGameAndTakeBackDuringASearchDropItsAnswer) {
  StartEngine("- - e7e5", "stop: bestmove d7d5\n");
  ASSERT_TRUE(Controller.Move(Coord("e2"), Coord("e4")));
  Controller.NewGame();
  EXPECT_FALSE(Controller.IsThinking());
  AwaitEngine();  // the new game confirmed: the next search is sent at once
  EXPECT_EQ(Controller.G().GetFen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  ASSERT_TRUE(Controller.Move(Coord("e2"), Coord("e4")));
  Controller.TakeBack();
  EXPECT_EQ(Controller.G().GetFen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  Play({"e2e4"});
  EXPECT_EQ(PieceAt(Controller.G(), "e5"), "p")
      << "the answers to the stopped searches were dropped";
  EXPECT_EQ(PieceAt(Controller.G(), "d5"), "");
  EXPECT_EQ(CountReceived("stop"), 2);
  EXPECT_EQ(CountReceived("ucinewgame"), 2);

  Controller.TakeBack();  // the engine's answer and the user's move
  EXPECT_EQ(Controller.G().GetState().ActiveColor, model::WHITE);
  EXPECT_EQ(PieceAt(Controller.G(), "e2"), "P");
}

TEST_F(GameSessionTest, PlayingBlackTheEngineMovesFirst) {
  Controller.SetUserColor(model::BLACK);
  StartEngine("e2e4 d2d4");
  AwaitEngine();
  EXPECT_EQ(Controller.G().GetFen(), kAfterE4);
  EXPECT_FALSE(Controller.Move(Coord("d2"), Coord("d4"))) << "the user moves Black only";
  Play({"e7e5"});
  EXPECT_EQ(PieceAt(Controller.G(), "d4"), "P");
}

// White's a- and b-pawns step aside while Black's h-pawn runs down to h1 and promotes; a
// promotion without its letter, or with one that names no piece, is no legal move.
TEST_F(GameSessionTest, EnginePromotesToTheLetterItNames) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"g2h1n", "n"}, {"g2h1R", "r"}, {"g2h1", "R"}, {"g2h1x", "R"}};
  for (const auto& [promotion, piece] : cases) {
    SCOPED_TRACE(promotion);
    Controller.NewGame();
    StartEngine("h7h5 h5h4 h4h3 h3g2 " + promotion);
    Play({"a2a3", "a3a4", "b2b3", "b3b4", "c2c3"});
    EXPECT_EQ(PieceAt(Controller.G(), "h1"), piece);
    EXPECT_EQ(Controller.HasLiveEngine(), piece != "R");
  }
}

// A name in Latin-1 is shown as the characters it means.
TEST_F(GameSessionTest, TextFromTheEngineIsValidUtf8) {
  StartEngine("e7e5q", "", "uci: !raw id name Caf\\xe9 Engine\n");
  Play({"e2e4"});
  EXPECT_EQ(View.Statuses,
            std::vector<std::string>{"Caf\u00e9 Engine played \"e7e5q\", which is not a legal move "
                                     "here; you move Black."});
}

// 1. h4 a6 2. h5 a5 3. h6 a4 4. hxg7 a3 5. gxh8: the pawn waits for its piece.
TEST_F(GameSessionTest, EngineAnswersAPromotionOnceThePieceIsChosen) {
  StartEngine("a7a6 a6a5 a5a4 a4a3 a3b2");
  Play({"h2h4", "h4h5", "h5h6", "h6g7", "g7h8"});
  ASSERT_TRUE(Controller.GetPendingPromotion());
  EXPECT_EQ(CountReceived("go"), 4) << "the engine was asked before the piece was chosen";
  Controller.Promote('q');
  AwaitEngine();
  EXPECT_EQ(PieceAt(Controller.G(), "h8"), "Q");
  EXPECT_EQ(PieceAt(Controller.G(), "b2"), "p");
  EXPECT_EQ(Controller.StatusText(), "Last move: 5... axb2. White to move. Opponent: Scripted.");
}

// 1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7#
TEST_F(GameSessionTest, MateEndsTheGameOnceAndStepsBackReopenIt) {
  StartEngine("e7e5 b8c6 g8f6 a7a6");
  Play({"e2e4", "f1c4", "d1h5", "h5f7"});
  EXPECT_EQ(CountReceived("go"), 3);
  EXPECT_EQ(Controller.TakeEndOfGameMessage(), std::string("Blacks lost"));
  EXPECT_EQ(Controller.TakeEndOfGameMessage(), boost::none);
  EXPECT_EQ(Controller.StatusText(), "White wins by checkmate (1-0).");
  EXPECT_FALSE(Controller.Move(Coord("a2"), Coord("a3")));
  Controller.StepBack();
  EXPECT_EQ(Controller.TakeEndOfGameMessage(), boost::none);
  EXPECT_TRUE(Controller.Move(Coord("h5"), Coord("f7")));
  EXPECT_EQ(Controller.TakeEndOfGameMessage(), std::string("Blacks lost"));
}

// A game read that ends in a threefold repetition is told in the status line and never
// announced, on load or when stepped back to; the same game resumed as played here is
// announced once.
TEST_F(GameSessionTest, AGameReadEndingInARepetitionIsToldNotAnnounced) {
  const char* repeated = "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 *";
  Controller.LoadGame(model::notation::ReadPastedText(repeated).Game);
  EXPECT_EQ(Controller.TakeEndOfGameMessage(), boost::none);
  EXPECT_EQ(Controller.StatusText(), "Draw by threefold repetition (1/2-1/2).");
  Controller.StepBack();
  EXPECT_EQ(Controller.TakeEndOfGameMessage(), boost::none);
  Controller.StepForward();
  EXPECT_EQ(Controller.TakeEndOfGameMessage(), boost::none) << "a step is no move played";
  Controller.ResumeGame(model::notation::ReadPastedText(repeated).Game);
  EXPECT_EQ(Controller.TakeEndOfGameMessage(), std::string("Draw by threefold repetition"));
  EXPECT_EQ(Controller.TakeEndOfGameMessage(), boost::none);
}

TEST_F(GameSessionTest, RightArrowFollowsTheLineTheUserIsOn) {
  Play({"e2e4", "e7e5", "g1f3"});
  Controller.StepBack();
  Controller.StepBack();
  Play({"c7c5"});  // a second line after e4
  Controller.StepBack();
  Controller.StepBack();
  EXPECT_EQ(Controller.G().GetFen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  Controller.StepForward();
  Controller.StepForward();
  EXPECT_EQ(PieceAt(Controller.G(), "c5"), "p");
  EXPECT_EQ(PieceAt(Controller.G(), "e7"), "p");
  Controller.StepForward();  // the end of this line
  EXPECT_EQ(PieceAt(Controller.G(), "c5"), "p");
  EXPECT_EQ(Controller.StatusText(), "Last move: 1... c5. White to move.");
}

TEST_F(GameSessionTest, StatusTellsCheck) {
  Play({"e2e4", "d7d6", "f1b5"});
  EXPECT_EQ(Controller.StatusText(), "Last move: 2. Bb5+. Black to move. Check.");
  Play({"a7a6"});  // refused: Black is in check
  EXPECT_EQ(Controller.StatusText(), "Last move: 2. Bb5+. Black to move. Check.");
}

TEST_F(GameSessionTest, StrengthIsSetBetweenSearchesFromTheOffersOfTheEngine) {
  StartEngine("e7e5");
  EXPECT_EQ(Controller.GetStrengths(),
            (std::vector<std::string>{"Full strength", "Skill level 0", "Skill level 5",
                                      "Skill level 10", "Skill level 15"}));
  Controller.SetStrength("Skill level 5");
  Controller.SetStrength("Elo 1500");  // not offered: full strength
  Play({"e2e4"});
  EXPECT_EQ(Controller.GetStrength(), "Full strength");
  const auto received = Received();
  EXPECT_EQ(std::count(received.begin(), received.end(), "setoption name Skill Level value 5"), 1);
  // Full strength at the start, and again for the level not offered.
  EXPECT_EQ(std::count(received.begin(), received.end(), "setoption name Skill Level value 20"), 2);
}

TEST_F(GameSessionTest, EngineThatCannotStartLeavesNoEngine) {
  const auto directory = boost::filesystem::temp_directory_path() /
                         boost::filesystem::unique_path("tarnel-engine-dir-%%%%%%%%");
  boost::filesystem::create_directory(directory);
  const std::pair<std::string, std::string> entries[] = {
      {directory.string(), "could not be started"},
      {"/bin/false", "ended during start-up (exit status 1)"}};
  for (const auto& [path, what] : entries) {
    SCOPED_TRACE(path);
    View.Statuses.clear();
    Controller.StartEngine(path);
    AwaitEngine();
    EXPECT_FALSE(Controller.HasLiveEngine());
    EXPECT_EQ(View.Statuses, std::vector<std::string>{"Engine \"" + path + "\" " + what +
                                                      "; you move both sides."});
  }
  boost::filesystem::remove(directory);
}

TEST(EndOfGameTest, TellsMateStaleMateAndTheDrawsByRule) {
  const std::vector<std::pair<std::string, boost::optional<std::string>>> cases = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", boost::none},
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 0 1", std::string("Whites lost")},
      {"r1bqkb1r/pppp1Qpp/2n2n2/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 0 1",
       std::string("Blacks lost")},
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", std::string("Draw by StaleMate")},
      // White, not to move, has no move this instant; the game goes on.
      {"8/8/8/1p6/1P6/7p/5k1P/7K b - - 0 1", boost::none},
      // A pawn waits on h8 for its piece.
      {"rnbqkbnP/pppppp2/8/8/8/8/PPPPPPP1/RNBQKBNR b KQq - 0 1", boost::none},
      {"8/8/4k3/8/8/3NK3/8/8 w - - 0 1", std::string("Draw by insufficient material")},
      {"8/8/4k3/8/8/3RK3/8/8 w - - 100 80", std::string("Draw by the fifty-move rule")},
      {"8/8/4k3/8/8/3RK3/8/8 w - - 99 80", boost::none},
  };
  for (const auto& [fen, message] : cases) {
    SCOPED_TRACE(fen);
    model::Game game(fen);
    const auto end = EndOfGame(game);
    EXPECT_EQ(end ? boost::optional<std::string>(end->message) : boost::none, message);
  }
  model::Game game("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  for (int round = 0; round < 2; ++round) {
    for (const auto& [src, dst] :
         {std::pair{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}}) {
      game.Move(Coord(src), Coord(dst));
    }
  }
  const auto end = EndOfGame(game);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->message, "Draw by threefold repetition");
}

TEST_F(GameSessionTest, AHintShowsTheEnginesMoveForTheUserWithoutPlayingIt) {
  StartEngine("e7e5 g1f3 c7c5");
  Play({"e2e4"});
  EXPECT_FALSE(Controller.GetHint());
  ASSERT_TRUE(Controller.AskHint());
  EXPECT_FALSE(Controller.AskHint());  // one at a time
  AwaitEngine();
  ASSERT_TRUE(Controller.GetHint());
  EXPECT_EQ(*Controller.GetHint(), (model::ChessMove{Coord("g1"), Coord("f3"), 0}));
  EXPECT_EQ(tarnel::model::notation::SanOf(Controller.G().Current()), "e5");
  EXPECT_EQ(Controller.StatusText().rfind("Hint: Nf3. ", 0), 0u) << Controller.StatusText();
  EXPECT_EQ(CountReceived("go movetime 1000"), 1);
  Play({"d2d4"});  // the engine answers as before
  EXPECT_EQ(tarnel::model::notation::SanOf(Controller.G().Current()), "c5");
  EXPECT_FALSE(Controller.GetHint());
}

TEST_F(GameSessionTest, NoHintOnTheEnginesTurnOrWithoutEngine) {
  EXPECT_FALSE(Controller.AskHint());
  StartEngine("-", "go: !sleep 100000\n");
  Controller.SetUserColor(model::BLACK);  // the engine thinks for White
  EXPECT_FALSE(Controller.AskHint());
}

TEST_F(GameSessionTest, AnEnginesLineIsEnteredFollowingTheMovesRecorded) {
  const auto lan = [](const char* text) { return *model::notation::ReadLan(text); };
  ASSERT_TRUE(Controller.Move(Coord("e2"), Coord("e4")));
  Controller.Step(GameSession::STEP_BACK);
  ASSERT_TRUE(Controller.AddLine({lan("e2e4"), lan("c7c5"), lan("g1f3"), lan("a1a5")}, 2));
  EXPECT_EQ(tarnel::model::notation::SanOf(Controller.G().Current()), "c5");
  EXPECT_EQ(Controller.G().Root().NextStates.size(), 1u);  // 1. e4 was followed
  EXPECT_NE(Controller.LinePgn().find("\n1. e4 c5 2. Nf3 *"), std::string::npos)
      << Controller.LinePgn();
  ASSERT_TRUE(Controller.UndoEdit());
  ASSERT_TRUE(Controller.AddLine({lan("d2d4"), lan("d7d5")}, 0));  // the whole line, staying
  EXPECT_EQ(&Controller.G().Current(), &Controller.G().Root());
  EXPECT_EQ(Controller.G().Root().NextStates.size(), 2u);
}

// 1. e4 e5 2. Nf3, read from a text: Black is to move, and the engine that plays Black is
// not asked; the user moves both sides of a game looked at.
TEST_F(GameSessionTest, AGameReadIsLookedAtAndTheEngineDoesNotMoveInIt) {
  StartEngine("e7e5 b8c6");
  Controller.LoadGame(model::notation::ReadPastedText("1. e4 e5 2. Nf3 *").Game);
  Controller.SetUserColor(model::WHITE);
  AwaitEngine();
  EXPECT_EQ(CountReceived("go"), 0);
  EXPECT_FALSE(Controller.IsPlayedHere());
  EXPECT_TRUE(Controller.Move(Coord("b8"), Coord("c6"))) << "the user moves Black here";
  EXPECT_TRUE(Controller.Move(Coord("f1"), Coord("b5")));
  AwaitEngine();
  EXPECT_EQ(CountReceived("go"), 0);
  EXPECT_EQ(Controller.StatusText(),
            "Last move: 3. Bb5. Black to move. Looking at the game: you move both sides.");
}

// Play Black from move 2 of a game read: a new game of the moves up to that position, in
// which the engine plays White at once; the moves after it stay behind.
TEST_F(GameSessionTest, PlayingFromAGameReadKeepsItsMovesUpToThePositionShown) {
  StartEngine("f1c4");
  Controller.LoadGame(model::notation::ReadPastedText("1. e4 e5 2. Nf3 Nc6 *").Game);
  Controller.StepBack();
  Controller.StepBack();
  const std::string position = Controller.G().GetFen();
  Controller.PlayFrom(model::BLACK);
  EXPECT_TRUE(Controller.IsPlayedHere());
  EXPECT_EQ(model::FenText(Controller.G().Root().Reached), model::kStartFen);
  AwaitEngine();
  EXPECT_NE(Controller.LinePgn().find("1. e4 e5 2. Bc4"), std::string::npos)
      << Controller.LinePgn();
  EXPECT_EQ(PieceAt(Controller.G(), "c6"), "") << "the game read went on with 2... Nc6";
}

// Played on from a Chess960 game read: still Chess960, from the game's own first position
// with its moves, and the engine is told so.
TEST_F(GameSessionTest, PlayingFromAChess960GameReadStaysChess960) {
  StartEngine("e8f6", "", "uci: option name UCI_Chess960 type check default false\n");
  Controller.LoadGame(model::notation::ReadPastedText(
                          "[Variant \"Chess960\"]\n"
                          "[FEN \"bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQkq - 0 1\"]\n\n"
                          "1. g3 g6 *")
                          .Game);
  Controller.PlayFrom(model::WHITE);
  Play({"f2f4"});
  AwaitEngine();
  EXPECT_EQ(Controller.GetRecord().TagValue("Variant"), "Chess960");
  EXPECT_EQ(PieceAt(Controller.G(), "f6"), "n") << Controller.LinePgn();
  const auto received = Received();
  const auto told =
      std::find(received.begin(), received.end(), "setoption name UCI_Chess960 value true");
  const auto search = std::find(received.begin(), received.end(),
                                "position fen bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQkq - "
                                "0 1 moves g2g3 g7g6 f2f4");
  ASSERT_NE(search, received.end());
  EXPECT_LT(told, search);
  EXPECT_EQ(std::find(told, received.end(), "setoption name UCI_Chess960 value false"),
            received.end())
      << "the engine is told back the usual chess";
}

// After 1. e4 e5 2. Nf3 against the engine and a step back, White is to move again in the
// history: the user, who plays Black, cannot move for White, there or at the start.
TEST_F(GameSessionTest, AfterStepsBackTheUserStillCannotMoveTheEnginesSide) {
  Controller.SetUserColor(model::BLACK);
  StartEngine("e2e4 g1f3 d2d4");
  AwaitEngine();
  Play({"e7e5"});
  ASSERT_EQ(PieceAt(Controller.G(), "f3"), "N");
  Controller.StepBack();
  ASSERT_EQ(Controller.G().GetState().ActiveColor, model::WHITE);
  EXPECT_FALSE(Controller.Move(Coord("d2"), Coord("d4")));
  Controller.StepBack();
  Controller.StepBack();
  EXPECT_FALSE(Controller.Move(Coord("d2"), Coord("d4"))) << "at the start too";
  EXPECT_EQ(CountReceived("go"), 2);
}

}  // namespace
}  // namespace tarnel::play
