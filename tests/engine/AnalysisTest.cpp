/*
 * Checks how lines written by a chess engine become values, how values become commands for it, and
 * how one endless analysis runs against a scripted engine. Most tests are tables: a literal line
 * goes into one function and the result is compared with the expected value, with an empty
 * optional standing for "not given" or "refused". The last test joins the pieces: an Engine is
 * polled for its lines, restarted on a new position and abandoned, and the commands it sent are
 * then read back from a record file. That file is named in an environment variable, which is
 * therefore set before the Engine is built.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <string>
#include <vector>

#include "EngineTestSupport.hpp"
#include "engine/Engine.hpp"
#include "engine/EngineOption.hpp"
#include "engine/GameMoves.hpp"
#include "engine/SearchInfo.hpp"
#include "support/FileLines.hpp"

namespace tarnel::engine {
namespace {

using namespace test;
using std::chrono::milliseconds;

// The start position as FEN. A game begun from it is expected to reach the engine as "position
// startpos", not as this FEN.
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Bound defaults to EXACT, so just the rows with "lowerbound" or "upperbound" have to name one.
MoverScore Score(MoverScore::KIND kind, int value, MoverScore::BOUND bound = MoverScore::EXACT) {
  return MoverScore{kind, value, bound};
}

TEST(ParseInfo, ReadsTheValuesOfAnInfoLine) {
  // An empty optional demands that the line leave the value unset, which differs from a value of
  // zero.
  struct Case {
    const char* line;
    std::optional<int> depth, selDepth, multiPv;
    std::optional<MoverScore> score;
    std::vector<std::string> pv;
    std::optional<long long> nodes, nps;
  };
  // A bad value costs its own field and no more: in "depth x score cp nodes 5" depth and score
  // stay empty, yet "nodes" is still recognised as a keyword and gives 5. After "string" the rest
  // is free text, so the "pv" and "depth" in it count for nothing. Numbers beyond the limits are
  // clamped, not dropped: cp 2147483647 becomes 30000, while -30000, the limit itself, passes
  // unchanged.
  const Case cases[] = {
      {"info depth 20 seldepth 28 multipv 1 score cp 34 nodes 1234567 nps 987654 hashfull 3 "
       "tbhits 0 time 1250 pv e2e4 e7e5 g1f3",
       20,
       28,
       1,
       Score(MoverScore::CENTIPAWNS, 34),
       {"e2e4", "e7e5", "g1f3"},
       1234567,
       987654},
      {"info depth 5 score mate -3 pv e1e2",
       5,
       {},
       {},
       Score(MoverScore::MATE, -3),
       {"e1e2"},
       {},
       {}},
      {"info depth 12 score cp -47 lowerbound nodes 10",
       12,
       {},
       {},
       Score(MoverScore::CENTIPAWNS, -47, MoverScore::LOWER),
       {},
       10,
       {}},
      {"info score mate 2 upperbound multipv 3",
       {},
       {},
       3,
       Score(MoverScore::MATE, 2, MoverScore::UPPER),
       {},
       {},
       {}},
      {"info  depth  7   pv a2a3   b7b6 ", 7, {}, {}, {}, {"a2a3", "b7b6"}, {}, {}},
      {"info depth x score cp nodes 5", {}, {}, {}, {}, {}, 5, {}},
      {"info string pv e2e4 depth 3", {}, {}, {}, {}, {}, {}, {}},
      {"info currmove e2e4 currmovenumber 1", {}, {}, {}, {}, {}, {}, {}},
      // Scores no engine means, kept within bounds the program can negate.
      {"info score cp -2147483648", {}, {}, {}, Score(MoverScore::CENTIPAWNS, -30000), {}, {}, {}},
      {"info score cp 2147483647", {}, {}, {}, Score(MoverScore::CENTIPAWNS, 30000), {}, {}, {}},
      {"info score mate -2147483648", {}, {}, {}, Score(MoverScore::MATE, -1000), {}, {}, {}},
      {"info score cp -30000", {}, {}, {}, Score(MoverScore::CENTIPAWNS, -30000), {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto info = ParseInfo(c.line);
    // Leaves the test when the line was refused, because the checks below dereference the
    // optional.
    ASSERT_TRUE(info);
    EXPECT_EQ(info->depth, c.depth);
    EXPECT_EQ(info->selDepth, c.selDepth);
    EXPECT_EQ(info->multiPv, c.multiPv);
    EXPECT_EQ(info->score, c.score);
    EXPECT_EQ(info->pv, c.pv);
    EXPECT_EQ(info->nodes, c.nodes);
    EXPECT_EQ(info->nps, c.nps);
  }
  // These are refused whole. "information" merely begins with "info", and a multipv below 1 voids
  // the entire line, unlike an unreadable depth, which loses that field alone.
  for (const char* other : {"bestmove e2e4", "information", "info multipv 0 score cp 10 pv e2e4",
                            "info depth 3 multipv -2 score cp 5 pv d2d4"}) {
    EXPECT_FALSE(ParseInfo(other)) << other;
  }
}

// Moves are played one after another, each judged in the position the earlier ones left. The
// second "e2e4" fails because e2 is empty by then, so one move remains.
TEST(LineMoves, EndsAtTheFirstMoveThatIsNotLegal) {
  EXPECT_EQ(LineMoves(kStart, {"e2e4", "e7e5", "g1f3"}).size(), 3u);
  EXPECT_EQ(LineMoves(kStart, {"e2e4", "e7e5", "g1f"}).size(), 2u) << "a line cut short";
  EXPECT_EQ(LineMoves(kStart, {"e2e4", "e2e4"}).size(), 1u);
}

TEST(ParseEngineOption, ReadsEveryKindIntoItsValue) {
  using O = EngineOption;
  // The values are name, kind, default, min, max and choices; min and max stay 0 for kinds other
  // than spin. Names and combo values may hold spaces, so they run on to the next keyword.
  // "<empty>" is read as an empty string. A default must fit its own option: 30 is refused for a
  // range of 0 to 20, and "Solid" for a combo that lists no "var".
  const std::pair<const char*, std::optional<EngineOption>> cases[] = {
      {"option name Hash type spin default 16 min 1 max 33554432",
       O{"Hash", O::SPIN, "16", 1, 33554432, {}}},
      {"option name Ponder type check default false", O{"Ponder", O::CHECK, "false", 0, 0, {}}},
      {"option name Style type combo default Very Solid var Very Solid var Normal var Risky",
       O{"Style", O::COMBO, "Very Solid", 0, 0, {"Very Solid", "Normal", "Risky"}}},
      {"option name Debug Log File type string default <empty>",
       O{"Debug Log File", O::STRING, "", 0, 0, {}}},
      {"option name NalimovPath type string default c:\\tb",
       O{"NalimovPath", O::STRING, "c:\\tb", 0, 0, {}}},
      {"option name Clear Hash type button", O{"Clear Hash", O::BUTTON, "", 0, 0, {}}},
      {"option name Skill type spin default 30 min 0 max 20", std::nullopt},
      {"option name Skill type spin default 3 min x max 20", std::nullopt},
      {"option name Odd type slider default 3", std::nullopt},
      {"option name EmptyCombo type combo default", std::nullopt},
      {"option name EmptyCombo type combo default Solid", std::nullopt},
      {"option type check default true", std::nullopt},
      {"id name Hash", std::nullopt},
      {"options name Hash type check default true", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [line, option] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(ParseEngineOption(line), option);
  }
}

TEST(IsSetByTheBoard, TakesTheOptionsTheProtocolLeavesToTheBoard) {
  for (const char* name : {"UCI_Chess960", "Ponder", "UCI_AnalyseMode", "UCI_Opponent",
                           "UCI_ShowCurrLine", "UCI_LimitStrength", "UCI_Elo"}) {
    EXPECT_TRUE(IsSetByTheBoard(name)) << name;
  }
  // The comparison heeds case: "Ponder" belongs to the board, "ponder" does not.
  for (const char* name : {"Hash", "Threads", "MultiPV", "Skill Level", "SyzygyPath", "ponder"}) {
    EXPECT_FALSE(IsSetByTheBoard(name)) << name;
  }
}

TEST(OptionValueRefusal, TellsWhyAValueDoesNotFit) {
  // The optionals are dereferenced unchecked here and below, so these announcements must stay ones
  // that ParseEngineOption accepts.
  const EngineOption hash =
      *ParseEngineOption("option name Hash type spin default 16 min 1 max 1024");
  const EngineOption ponder = *ParseEngineOption("option name Ponder type check default false");
  const EngineOption style =
      *ParseEngineOption("option name Style type combo default Normal var Normal var Risky");
  const EngineOption clear = *ParseEngineOption("option name Clear Hash type button");
  const EngineOption path = *ParseEngineOption("option name SyzygyPath type string default x");
  // The tuples hold references to the options above, which must outlive the table. No refusal
  // means the value fits. Both ends of a range count as inside it (1024 passes, 0 does not), and
  // "64MB" is refused although it starts with a number. A line break is refused because the
  // protocol is line based: "a\nquit" would reach the engine as a second command.
  const std::tuple<const EngineOption&, const char*, std::optional<std::string>> cases[] = {
      {hash, "64", std::nullopt},
      {hash, "1024", std::nullopt},
      {hash, "0", "Hash takes a whole number from 1 to 1024"},
      {hash, "64MB", "Hash takes a whole number from 1 to 1024"},
      {ponder, "true", std::nullopt},
      {ponder, "yes", "Ponder is either \"true\" or \"false\""},
      {style, "Risky", std::nullopt},
      {style, "risky", "Style takes one of its own values, not \"risky\""},
      {clear, "", std::nullopt},
      {clear, "1", "Clear Hash is a button and takes no value"},
      {path, "/usr/share/syzygy", std::nullopt},
      {path, "a\nquit", "SyzygyPath takes a text of one line"},
  };
  for (const auto& [option, value, refusal] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(OptionValueRefusal(option, value), refusal);
  }
  // The reverse of parsing: an empty text is written as "<empty>", and a button is sent without a
  // "value" part.
  EXPECT_EQ(SetOptionCommand("SyzygyPath", ""), "setoption name SyzygyPath value <empty>");
  EXPECT_EQ(PressCommand("Clear Hash"), "setoption name Clear Hash");
}

TEST(GoArgs, SendsTheClocksOrTheMoveTime) {
  SearchLimits clocks;
  clocks.whiteTime = milliseconds(300000);
  clocks.blackTime = milliseconds(297000);
  clocks.whiteIncrement = milliseconds(3000);
  clocks.blackIncrement = milliseconds(2000);
  EXPECT_EQ(GoCommand(false, false, GoArgs(clocks)),
            "go wtime 300000 btime 297000 winc 3000 binc 2000");
  clocks.movesToGo = 20;
  EXPECT_EQ(GoCommand(false, false, GoArgs(clocks)),
            "go wtime 300000 btime 297000 winc 3000 binc 2000 movestogo 20");
  // With a move time alone, no clock may appear in the command, not even as zero.
  SearchLimits moveTime;
  moveTime.moveTime = milliseconds(500);
  EXPECT_EQ(GoCommand(false, false, GoArgs(moveTime)), "go movetime 500");
  SearchLimits analysis;
  analysis.infinite = true;
  // The infinite flag goes to GoCommand beside the arguments, and the word must still appear just
  // once.
  EXPECT_EQ(GoCommand(false, analysis.infinite, GoArgs(analysis)), "go infinite");
}

// The analysis searches without end, starts again on each new position (the old search
// stopped, its answer dropped), and tells its lines as values.
TEST(EngineAnalysis, SearchesEachPositionUntilStoppedAndTellsItsLines) {
  const auto record = boost::filesystem::temp_directory_path() /
                      boost::filesystem::unique_path("tarnel-analysis-%%%%%%%%");
  ::setenv("TARNEL_ENGINE_RECORD", record.c_str(), 1);
  // The script gives "go" two info lines but no best move, so the search stays open until "stop"
  // is read. MultiPV is announced with a maximum of 500 so that the two lines requested below are
  // within range.
  SetEngineScript("uci: option name MultiPV type spin default 1 min 1 max 500\n" + kNormalScript +
                  "go: info depth 10 multipv 1 score cp 30 pv e7e5 g1f3\n"
                  "go: info depth 10 multipv 2 score cp 25 pv c7c5\n"
                  "stop: bestmove e7e5\n");
  Engine engine(kScriptedEngine);
  // Start-up is finished first, so that the polls below can expect THINKING from the very first
  // one.
  ASSERT_EQ(PollToTheEnd(engine), SEARCH_STATE::IDLE);
  model::Game game(kStart);
  game.Move(model::Coord("e2"), model::Coord("e4"));
  engine.StartAnalysis(game, 2);
  std::vector<SearchInfo> infos;
  // A poll may bring no line, one or both. The cap on polls turns a silent engine into a failed
  // assertion instead of an endless loop.
  for (int poll = 0; poll < 1000000 && infos.size() < 2; ++poll) {
    EXPECT_EQ(engine.Poll(), SEARCH_STATE::THINKING);
    for (SearchInfo& info : engine.TakeSearchInfos()) {
      infos.push_back(std::move(info));
    }
  }
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[0].pv, (std::vector<std::string>{"e7e5", "g1f3"}));
  EXPECT_EQ(infos[1].multiPv, 2);

  game.Move(model::Coord("e7"), model::Coord("e5"));
  // Started while the first search still runs: the engine must get "stop" before the new position,
  // and the "bestmove e7e5" it answers must not end the new search.
  engine.StartAnalysis(game, 2);
  EXPECT_EQ(engine.Poll(), SEARCH_STATE::THINKING) << "the stopped search's answer is dropped";
  // The search counts as over at once, without waiting for the engine's answer to "stop".
  engine.AbandonSearch();
  EXPECT_FALSE(engine.IsSearching());

  // What the engine read, once it has read the last "stop".
  std::vector<std::string> received;
  const auto start = std::chrono::steady_clock::now();
  // The engine is a separate process and may record its input late, so the file is read again
  // until both "stop" lines are there or a minute has passed.
  while (std::count(received.begin(), received.end(), "stop") < 2 && SecondsSince(start) < 60) {
    received = tarnel::test::FileLines(record);
    // The "isready" lines are left out so that the comparison covers just the order of the other
    // commands.
    received.erase(std::remove(received.begin(), received.end(), "isready"), received.end());
  }
  ::unsetenv("TARNEL_ENGINE_RECORD");
  boost::filesystem::remove(record);
  // MultiPV is sent once: the second analysis asks for the same two lines, so the option is not
  // repeated.
  EXPECT_THAT(received,
              testing::ElementsAre("uci", "setoption name MultiPV value 2",
                                   "position startpos moves e2e4", "go infinite", "stop",
                                   "position startpos moves e2e4 e7e5", "go infinite", "stop"));
}

}  // namespace
}  // namespace tarnel::engine
