/*
 * Checks what an engine is told at its start and what a check of an engine reports. The fixture's
 * tests build an EngineSetup, run one short search on the scripted engine and compare the first
 * recorded lines with the expected commands. The script has to be set before each Engine is built,
 * and the search must be answered before the record is read. The remaining tests call CheckEngine
 * and RefusalSentence directly and need no record.
 */
#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>
#include <fstream>
#include <string>
#include <vector>

#include "EngineTestSupport.hpp"
#include "engine/EngineSearch.hpp"

namespace tarnel::engine {
namespace {

using namespace test;

// The scripted engine, recording what it reads.
class EngineSetupTest : public testing::Test {
 protected:
  std::vector<std::string> Received() const { return Record.Lines(); }

  // Must exist before a test starts its engine, which the fixture ensures by holding it as a
  // member.
  EngineRecord Record;
};

// The user's values follow "uci" before the first "isready"; a value the engine would not
// take, for an option it does not offer, or for one the board sets itself, is left out.
TEST_F(EngineSetupTest, SendsTheUsersValuesOnceStartedAndLeavesOutThoseItWouldRefuse) {
  SetEngineScript("uci: option name UCI_Chess960 type check default false\n" + kNormalScript +
                  "go: bestmove e2e4\n");
  // Hash 5000 exceeds the announced maximum of 1024, "Wild" is not among the choices of Style, and
  // Threads is never announced. The refused second Hash does not undo the valid 256 before it.
  const EngineSetup setup(EngineCommand{kScriptedEngine, {}, {}}, {{"Hash", "256"},
                                                                   {"Style", "Risky"},
                                                                   {"Threads", "4"},
                                                                   {"Hash", "5000"},
                                                                   {"Style", "Wild"},
                                                                   {"Clear Hash", ""},
                                                                   {"UCI_Chess960", "true"}});
  Engine engine(setup);
  engine.StartSearch("startpos", std::chrono::milliseconds(100));
  ASSERT_EQ(PollToTheEnd(engine), SEARCH_STATE::ANSWERED);
  // UCI_Chess960 appears as false although the user gave true: this value follows the setup, whose
  // chess960 was not set.
  const std::vector<std::string> expected = {"uci", "setoption name Hash value 256",
                                             "setoption name Style value Risky",
                                             "setoption name UCI_Chess960 value false", "isready"};
  const std::vector<std::string> received = Received();
  // Guards the iterator arithmetic below, which would run past the end of a shorter record. Just
  // the beginning is compared, since the search's own commands follow.
  ASSERT_GE(received.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(received.begin(), received.begin() + expected.size()),
            expected);
}

TEST_F(EngineSetupTest, AChess960SetupIsToldSoAtItsStart) {
  SetEngineScript("uci: option name UCI_Chess960 type check default false\n" + kNormalScript +
                  "go: bestmove e2e4\n");
  EngineSetup setup(kScriptedEngine);
  // The same option as above, now set through the setup's own flag, which is the way that reaches
  // the engine.
  setup.chess960 = true;
  Engine engine(setup);
  engine.StartSearch("startpos", std::chrono::milliseconds(100));
  ASSERT_EQ(PollToTheEnd(engine), SEARCH_STATE::ANSWERED);
  const std::vector<std::string> received = Received();
  ASSERT_GE(received.size(), 2u);
  EXPECT_EQ(received[1], "setoption name UCI_Chess960 value true");
}

// What the options dialog shows: every option announced, with all of a combo's values.
// The folders of the tables go to an engine that takes them, unless the user has given it
// a folder of their own; an engine that does not take them is not told.
TEST_F(EngineSetupTest, TheTablebaseFoldersGoToAnEngineThatTakesThem) {
  SetEngineScript(
      "uci: option name SyzygyPath type string default <empty>\n"
      "uci: option name GaviotaTbPath type string default <empty>\n" +
      kNormalScript + "go: bestmove e2e4\n");
  // The user's "/mine" must win over the syzygyFolder set below, while Gaviota, for which the user
  // gave nothing, gets the setup's folder.
  EngineSetup setup(EngineCommand{kScriptedEngine, {}, {}}, {{"SyzygyPath", "/mine"}});
  setup.gaviotaFolder = "/usr/share/gaviotatb/gtb4";
  setup.syzygyFolder = "/tables/syzygy";
  Engine engine(setup);
  engine.StartSearch("startpos", std::chrono::milliseconds(100));
  ASSERT_EQ(PollToTheEnd(engine), SEARCH_STATE::ANSWERED);
  const std::vector<std::string> expected = {
      "uci", "setoption name SyzygyPath value /mine",
      "setoption name GaviotaTbPath value /usr/share/gaviotatb/gtb4", "isready"};
  const std::vector<std::string> received = Received();
  ASSERT_GE(received.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(received.begin(), received.begin() + expected.size()),
            expected);

  // Both engines write to the same record, so the length so far marks where the second engine's
  // lines begin.
  const std::size_t first = Received().size();
  SetEngineScript(kNormalScript + "go: bestmove e2e4\n");
  Engine other(setup);
  other.StartSearch("startpos", std::chrono::milliseconds(100));
  ASSERT_EQ(PollToTheEnd(other), SEARCH_STATE::ANSWERED);
  const std::vector<std::string> all = Received();
  // Without new lines the loop below would check nothing and pass.
  ASSERT_GT(all.size(), first);
  for (std::size_t k = first; k < all.size(); ++k) {
    EXPECT_EQ(all[k].find("GaviotaTbPath"), std::string::npos) << all[k];
  }
}

TEST(CheckEngine, TellsTheOptionsAnEngineAnnounces) {
  SetEngineScript(kNormalScript);
  const EngineCheck check =
      CheckEngine(EngineCommand{kScriptedEngine, {}, {}}, std::chrono::seconds(30));
  // The three options come from kNormalScript alone, in the order announced. Tests above rely on
  // the same Hash maximum and Style choices, so a change to that script affects them too.
  ASSERT_EQ(check.options.size(), 3u);
  EXPECT_EQ(check.options[0].name, "Hash");
  EXPECT_EQ(check.options[0].max, 1024);
  EXPECT_EQ(check.options[1].kind, EngineOption::BUTTON);
  EXPECT_EQ(check.options[2].choices, (std::vector<std::string>{"Solid", "Normal", "Risky"}));
  EXPECT_EQ(RefusalSentence(check), "");
}

TEST(RefusalSentence, NamesTheProgramRefused) {
  // The sentence is the program, a space, the refusal and a full stop, so a refusal text carries
  // neither the name nor the final stop.
  EXPECT_EQ(
      RefusalSentence(EngineCheck{
          EngineCommand{"/bin/cat", {}, {}}, "", "is not a UCI engine: it answered 'uci'", {}}),
      "/bin/cat is not a UCI engine: it answered 'uci'.");
  const EngineCheck missing =
      CheckEngine(EngineCommand{"/no/such/engine", {}, {}}, std::chrono::seconds(30));
  // The reason for a program that cannot be started is left open; the sentence must at least name
  // the path.
  EXPECT_NE(RefusalSentence(missing).find("/no/such/engine"), std::string::npos)
      << RefusalSentence(missing);
}

}  // namespace
}  // namespace tarnel::engine
