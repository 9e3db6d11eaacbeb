#include <gtest/gtest.h>
#include <signal.h>

#include <boost/algorithm/string/predicate.hpp>
#include <boost/filesystem/operations.hpp>
#include <boost/process.hpp>
#include <string>
#include <vector>

#include "LineBook.hpp"
#include "model/notation/PgnGame.hpp"
#include "model/notation/PgnReader.hpp"
#include "support/FileLines.hpp"
#include "support/TempDirectory.hpp"

namespace tarnel::play {
namespace {

namespace bp = boost::process;
using tarnel::test::ReadFile;
using tarnel::test::TempDirectory;
using tarnel::test::WriteFile;

// White mates at once with Ra8.
constexpr const char* kMateInOne = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1";

// The start-up answers come first because an engine has to get through "uci" and "isready" before
// it is asked for a move. `play` adds the rules for "go"; when it is empty the engine starts
// normally but has no answer to a search.
std::string Script(const std::string& play) {
  return "uci: id name Scripted\nuci: uciok\nisready: readyok\n" + play;
}

// The words of an -engine option that starts the scripted engine with its script, noting
// every line it reads in `record` when one is named.
std::vector<std::string> ScriptedEngine(const std::string& name, const std::string& play,
                                        const std::string& record = "") {
  // The command is env, which takes NAME=value words first and then the program to run. This gives
  // each engine a script of its own although one match process starts them both.
  std::vector<std::string> words{"-engine", "name=" + name, "cmd=env",
                                 "arg=TARNEL_ENGINE_SCRIPT=" + Script(play)};
  if (!record.empty()) {
    words.push_back("arg=TARNEL_ENGINE_RECORD=" + record);
  }
  // The program has to be the last word: env takes the first word without "=" as the command and
  // hands whatever follows to it as arguments.
  words.push_back(std::string("arg=") + TARNEL_SCRIPTED_ENGINE);
  return words;
}

// Flattens the groups into one argument list and keeps their order, so every option stays directly
// behind the engine or switch it was written after.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

struct MatchRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Output goes to files in `folder`, not to pipes, so the child cannot block on a full pipe while
// the test sits in wait(). The files are read only after the child has ended, when they are
// complete.
MatchRun RunMatch(const TempDirectory& folder, const std::vector<std::string>& arguments) {
  const auto out = folder.Path() / "stdout";
  const auto err = folder.Path() / "stderr";
  bp::child match(std::string(TARNEL_MATCH), bp::args(arguments), bp::std_out > out.string(),
                  bp::std_err > err.string(), bp::std_in < bp::null);
  match.wait();
  return MatchRun{match.exit_code(), ReadFile(out), ReadFile(err)};
}

// One game as read back from the PGN file: its tags, the reader's error text (expected to be empty
// for a sound game) and the comment on the final position, where the tests look for the reason the
// game ended.
struct SavedGame {
  std::string white;
  std::string black;
  std::string result;
  std::string termination;
  std::string round;
  std::string error;
  std::string lastComment;
};

// Reads the whole file through the program's own PGN reader. The builder calls the lambda with
// each game, and the lambda copies out what the tests need, so nothing refers to the game
// afterwards.
std::vector<SavedGame> SavedGames(const boost::filesystem::path& pgn) {
  std::vector<SavedGame> games;
  model::notation::PgnGameBuilder builder(
      [&](model::notation::PgnGame& game, const std::string& error) {
        // Follows the first continuation from the root to the end of the main line. A game without
        // moves stays at the root, so its comment is taken from there.
        const model::GameState* node = &game.GetGame().Root();
        while (!node->NextStates.empty()) {
          node = node->NextStates.front();
        }
        games.push_back(SavedGame{game.TagValue("White"), game.TagValue("Black"),
                                  game.TagValue("Result"), game.TagValue("Termination"),
                                  game.TagValue("Round"), error,
                                  node->Comments.empty() ? "" : node->Comments.back()});
      });
  std::ifstream in(pgn.string());
  model::notation::PgnReader reader(in);
  while (reader.ReadGame(builder)) {
  }
  return games;
}

// Both engines know only Ra8, so whoever has White mates at once. With colours swapped on the one
// opening, each engine wins once, and the winner's name shows who had White.
TEST(MatchRunTest, TheRulesEndGamesAndEachOpeningIsPlayedWithBothColours) {
  TempDirectory folder;
  const auto suite = folder.Path() / "mate.epd";
  WriteFile(suite, std::string(kMateInOne) + "\n");
  const auto pgn = folder.Path() / "games.pgn";
  const MatchRun run =
      RunMatch(folder, Joined({ScriptedEngine("Alpha", "go: bestmove a1a8"),
                               ScriptedEngine("Beta", "go: bestmove a1a8"),
                               {"-each", "tc=60+0.1", "-games", "2", "-repeat", "-openings",
                                "file=" + suite.string(), "-pgnout", pgn.string()}}));
  ASSERT_EQ(run.status, 0) << run.err;
  // The numbers are Alpha's wins, losses and draws, then its score: one point from two games is
  // 0.500.
  EXPECT_NE(run.out.find("Score of Alpha vs Beta: 1 - 1 - 0  [0.500] 2"), std::string::npos)
      << run.out;
  // The five counts are for pairs of games worth 0, 0.5, 1, 1.5 and 2 points. One win and one loss
  // make 1 point, so the single pair lands in the middle.
  EXPECT_NE(run.out.find("Pentanomial: [0, 0, 1, 0, 0]"), std::string::npos) << run.out;
  const std::vector<SavedGame> games = SavedGames(pgn);
  ASSERT_EQ(games.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(games[i].error, "");
    EXPECT_EQ(games[i].result, "1-0");
    EXPECT_EQ(games[i].termination, "normal");
    EXPECT_EQ(games[i].lastComment, "White wins by checkmate (1-0).");
    // The number before the dot is the round and the one after it the game within the round: both
    // games of the pair belong to round 1, giving "1.1" and "1.2".
    EXPECT_EQ(games[i].round, "1." + std::to_string(i + 1));
  }
  EXPECT_EQ(games[0].white, "Alpha");
  EXPECT_EQ(games[1].white, "Beta");
  const std::string text = ReadFile(pgn);
  EXPECT_NE(text.find("[FEN \"" + std::string(kMateInOne) + "\"]"), std::string::npos) << text;
  // The clock text is cut before the last digit of the seconds, so the match does not depend on
  // exactly what is left after the move and the 0.1 s increment.
  EXPECT_NE(text.find("1. Ra8# {[%clk 0:01:0"), std::string::npos) << text;
}

// The engine that fails plays White in both games, and a new one is started for the second.
TEST(MatchRunTest, AnEngineThatCrashesStallsOrMovesIllegallyLosesAndIsStartedAgain) {
  // Each case gives the failing engine's rules, the Termination tag and the start of the closing
  // comment. The failure comes on White's first move, so the other engine's e7e5 is never needed.
  const struct {
    std::string play;
    std::string termination;
    std::string why;
  } cases[] = {
      {"go: !crash", "abandoned", "Failing has ended"},
      {"", "time forfeit", "White lost on time"},  // it never answers "go"
      {"go: bestmove e2e5", "rules infraction",
       "Failing played \"e2e5\", which is not a legal move here"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.termination);
    TempDirectory folder;
    const auto pgn = folder.Path() / "games.pgn";
    const auto record = folder.Path() / "record";
    // The time control is only 0.2 s, so the engine that stays silent loses on time quickly and
    // the case does not hold up the test run.
    const MatchRun run =
        RunMatch(folder, Joined({ScriptedEngine("Failing", c.play, record.string()),
                                 ScriptedEngine("Steady", "go: bestmove e7e5"),
                                 {"-each", "tc=0.2", "-rounds", "2", "-pgnout", pgn.string()}}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Score of Failing vs Steady: 0 - 2 - 0"), std::string::npos) << run.out;
    const std::vector<SavedGame> games = SavedGames(pgn);
    ASSERT_EQ(games.size(), 2u);
    for (const SavedGame& game : games) {
      EXPECT_EQ(game.white, "Failing");
      EXPECT_EQ(game.result, "0-1");
      EXPECT_EQ(game.termination, c.termination);
      EXPECT_TRUE(boost::starts_with(game.lastComment, c.why)) << game.lastComment;
    }
    const std::vector<std::string> lines = tarnel::test::FileLines(record);
    // An engine process is sent "uci" once, when it starts. Two such lines therefore mean two
    // starts; one process kept for both games would have left a single line.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "uci"), 2);
  }
}

// What else ends a game or plays its moves: the book while the game is in it, the tables
// once a move reaches them, the rules on the engines' scores.
TEST(MatchRunTest, TheBookTheTablesAndTheScoresPlayAndEndTheGames) {
  TempDirectory folder;
  const auto suite = folder.Path() / "suite.epd";
  const std::string book = (folder.Path() / "e4e5.bin").string();
  play::test::WriteLineBook(book, {"e2e4", "e7e5"});
  // In the book case the book supplies 1. e4 e5, then the engines play Nf3 and Nc6. Alpha's rule
  // answers g1f3 again, but the knight has already left g1, so Alpha loses by an illegal move. In
  // the tables case Rxd2 takes the knight and leaves king and rook against king. In the
  // resignation case each engine has two moves, both scored 900 from its own side's view, beyond
  // the limit of 500 for the two moves asked for.
  const struct {
    const char* name;
    std::string opening;  // the suite's one position, none for the initial one
    std::string whitePlays;
    std::string blackPlays;
    std::vector<std::string> options;
    std::string result;
    std::string termination;
    std::string lastComment;
    std::string movesStart;  // how the saved game's moves begin
  } cases[] = {
      {"book",
       "",
       "go: bestmove g1f3",
       "go: bestmove b8c6",
       {"-book", "file=" + book},
       "0-1",
       "rules infraction",
       "Alpha played \"g1f3\"",
       "1. e4 {[%clk 0:01:00]} 1... e5 {[%clk 0:01:00]} 2. Nf3"},
      {"tables",
       "4k3/8/8/8/8/8/3n4/3RK3 w - - 0 1",
       "go: bestmove d1d2",
       "go: bestmove e8e7",
       {"-tb", "gaviota=/usr/share/gaviotatb/gtb4"},
       "1-0",
       "adjudication",
       "White wins by the tablebase",
       "1. Rxd2 {[%clk"},
      {"resignation",
       "",
       "go: info score cp 900\ngo: !answers g1f3 b1c3",
       "go: info score cp -900\ngo: !answers g8f6 b8c6",
       {"-resign", "movecount=2", "score=500"},
       "1-0",
       "adjudication",
       "White wins by adjudication",
       "1. Nf3 {[%eval 9.00] [%clk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> options = c.options;
    // With no opening given, the option is left out altogether and the game starts from the
    // initial position.
    if (!c.opening.empty()) {
      WriteFile(suite, c.opening + "\n");
      options.insert(options.end(), {"-openings", "file=" + suite.string()});
    }
    // The cases share one folder, so the files carry the case's name. Otherwise games of an
    // earlier case could be counted with this one, and the book case's record could not be read
    // after the loop.
    const auto pgn = folder.Path() / (std::string(c.name) + ".pgn");
    const auto record = folder.Path() / (std::string(c.name) + ".record");
    const MatchRun run =
        RunMatch(folder, Joined({ScriptedEngine("Alpha", c.whitePlays, record.string()),
                                 ScriptedEngine("Beta", c.blackPlays),
                                 {"-each", "tc=60", "-pgnout", pgn.string()},
                                 options}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<SavedGame> games = SavedGames(pgn);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].result, c.result);
    EXPECT_EQ(games[0].termination, c.termination);
    EXPECT_TRUE(boost::starts_with(games[0].lastComment, c.lastComment)) << games[0].lastComment;
    const std::string text = ReadFile(pgn);
    // The book moves show the full 0:01:00 because they cost no thinking time. In the resignation
    // case "score cp 900" is written in pawns, 900 / 100 = 9.00.
    EXPECT_NE(text.find(c.movesStart), std::string::npos) << text;
  }
  // Out of the book, the engine is told the book's moves.
  const std::vector<std::string> told = tarnel::test::FileLines(folder.Path() / "book.record");
  // The whole line must be equal, so this finds the search in which Alpha first had to think for
  // itself, after exactly the two book moves.
  EXPECT_NE(std::find(told.begin(), told.end(), "position startpos moves e2e4 e7e5"), told.end());
}

// Runs the same match twice on one PGN file: the first run is interrupted during game 2, the
// second must pick up there and neither replay nor lose game 1.
TEST(MatchRunTest, AStoppedMatchIsResumedFromItsFile) {
  TempDirectory folder;
  const auto suite = folder.Path() / "mate.epd";
  WriteFile(suite, std::string(kMateInOne) + "\n");
  const auto pgn = folder.Path() / "games.pgn";
  // Shared by both runs, so the second finds the same PGN file and the same two rounds to play.
  const std::vector<std::string> match{
      "-each",   "tc=60",      "-rounds",         "2", "-openings", "file=" + suite.string(),
      "-pgnout", pgn.string(), "-ratinginterval", "0"};
  {
    // The first engine mates in the first game and then thinks without end.
    bp::ipstream out;
    // Output goes to a pipe here, since the test has to see the first game finish before it sends
    // the signal.
    bp::child first(std::string(TARNEL_MATCH),
                    bp::args(Joined({ScriptedEngine("Alpha", "go: !answers a1a8 -"),
                                     ScriptedEngine("Beta", "go: bestmove a1a8"), match})),
                    bp::std_out > out, bp::std_err > bp::null, bp::std_in < bp::null);
    std::string line;
    // The loop also ends when the output does, so the assertion after it tells a finished game
    // from a program that ended early.
    while (std::getline(out, line) && !boost::starts_with(line, "Finished game 1 ")) {
    }
    ASSERT_TRUE(boost::starts_with(line, "Finished game 1 "));
    ::kill(first.id(), SIGINT);
    std::string rest;
    // Reads until the program closes its end of the pipe, and only then waits. Waiting first could
    // hang both sides if the remaining output filled the pipe.
    while (std::getline(out, line)) {
      rest += line + "\n";
    }
    first.wait();
    // 130 is 128 + 2, the shell convention for a program ended by SIGINT, which is signal 2. The
    // program returns it itself after it has reported the stop.
    EXPECT_EQ(first.exit_code(), 130);
    EXPECT_NE(rest.find("Match stopped"), std::string::npos) << rest;
    // Game 2 was in progress when the signal came and must not be in the file, or the resumed
    // match would count it as played.
    EXPECT_EQ(SavedGames(pgn).size(), 1u);
  }
  // Takes only the second run's output files; the PGN file to resume from stays in `folder`.
  TempDirectory runFolder;
  const MatchRun resumed = RunMatch(runFolder, Joined({ScriptedEngine("Alpha", "go: bestmove a1a8"),
                                                       ScriptedEngine("Beta", "go: bestmove a1a8"),
                                                       match,
                                                       {"-resume"}}));
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_NE(resumed.out.find("Resuming the match: 1 of 2 games already played"), std::string::npos)
      << resumed.out;
  EXPECT_EQ(resumed.out.find("Finished game 1 "), std::string::npos) << resumed.out;
  EXPECT_NE(resumed.out.find("Finished game 2 "), std::string::npos) << resumed.out;
  // The win read from the file counts too: one game from before the stop and one played now make
  // 2.
  EXPECT_NE(resumed.out.find("Score of Alpha vs Beta: 2 - 0 - 0"), std::string::npos)
      << resumed.out;
  const std::vector<SavedGame> games = SavedGames(pgn);
  ASSERT_EQ(games.size(), 2u);
  // Two rounds of one game each, so the second game is "2.1" and not "1.2" as in a repeated pair.
  EXPECT_EQ(games[1].round, "2.1");
}

TEST(MatchRunTest, ABadCommandLineIsToldWithTheUsage) {
  TempDirectory folder;
  const auto engine = ScriptedEngine("Alpha", "go: bestmove e2e4");
  // Each command line is meant to fail for one reason, the one named in its message; the remaining
  // options are kept valid so that another complaint does not come first.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {Joined({engine, {"-each", "tc=1"}}), "a match needs two -engine options at least"},
      {Joined({engine, engine}), "engine Alpha has no time control: give tc="},
      {Joined({engine, engine, {"-each", "tc=1", "-games", "none"}}),
       "-games needs a whole number of at least 1, not 'none'"},
      {Joined({engine, engine, {"-each", "tc=1", "-bogus"}}), "unknown option -bogus"},
      {Joined({engine, {"-engine", "cmd=/no/such/engine", "-each", "tc=1"}}),
       "engine engine: /no/such/engine is no program that can be run"},
      {Joined({engine, engine, {"-each", "tc=1", "-openings", "file=/no/such.epd"}}),
       "/no/such.epd: the file cannot be read"},
      {Joined({engine, engine, {"-each", "tc=fast"}}), "'fast' is no time control"},
  };
  for (const auto& c : cases) {
    const MatchRun run = RunMatch(folder, c.arguments);
    // Status 2 is what sets a refused command line apart from a match that was played, which ends
    // with 0.
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find("tarnel-match: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// A real engine through the whole match, its file read back by another program.
TEST(MatchRunTest, AStockfishMatchIsSavedAsPgnThatPgnExtractReads) {
  const std::string stockfish = "/usr/games/stockfish";
  const std::string pgnExtract = "/usr/games/pgn-extract";
  // Both programs are optional on a machine, so their absence skips the test and does not fail it.
  if (!boost::filesystem::exists(stockfish) || !boost::filesystem::exists(pgnExtract)) {
    GTEST_SKIP() << "scripts/install-deps installs stockfish and pgn-extract";
  }
  TempDirectory folder;
  const auto suite = folder.Path() / "openings.epd";
  WriteFile(suite,
            "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - c0 \"e4\";\n"
            "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - c0 \"d4\";\n");
  const auto pgn = folder.Path() / "games.pgn";
  // Real engines do not play predictably, and two games run at once, so the test asks only for
  // what holds however the games go: both are saved, read back without error, and contain no move
  // the match rejected.
  const MatchRun run = RunMatch(folder, {"-engine",
                                         "cmd=" + stockfish,
                                         "name=SF1",
                                         "-engine",
                                         "cmd=" + stockfish,
                                         "name=SF2",
                                         "-each",
                                         "tc=1+0.01",
                                         "option.Hash=16",
                                         "option.Threads=1",
                                         "-games",
                                         "2",
                                         "-repeat",
                                         "-concurrency",
                                         "2",
                                         "-openings",
                                         "file=" + suite.string(),
                                         "order=random",
                                         "seed=3",
                                         "-pgnout",
                                         pgn.string(),
                                         "-sprt",
                                         "elo0=0",
                                         "elo1=5"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("SPRT: llr "), std::string::npos) << run.out;
  const std::vector<SavedGame> games = SavedGames(pgn);
  ASSERT_EQ(games.size(), 2u);
  for (const SavedGame& game : games) {
    EXPECT_EQ(game.error, "");
    EXPECT_NE(game.termination, "rules infraction");
  }
  const auto report = folder.Path() / "extract";
  // With -r pgn-extract checks the games and reports on stderr without writing them out, which is
  // why only stderr is kept.
  bp::child reader(pgnExtract, bp::args({"-r", pgn.string()}), bp::std_out > bp::null,
                   bp::std_err > report.string());
  reader.wait();
  const std::string said = ReadFile(report);
  EXPECT_NE(said.find("2 games matched out of 2."), std::string::npos) << said;
  // Its complaints about a game name the line number, so none may appear beside the count of 2
  // games.
  EXPECT_EQ(said.find("Line number"), std::string::npos) << said;
}

}  // namespace
}  // namespace tarnel::play
