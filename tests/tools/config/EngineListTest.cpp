/*
 * Checks the list of engines a user keeps, from the search that finds them to the setup that
 * starts one. EngineDiscovery searches in the background and gives its results as checks, Fill
 * turns the accepted ones into kept engines, and SetupOf turns a kept engine into a command with
 * its values. ToTree and FromTree carry the list through the configuration file by way of a module
 * of the manager. A name identifies an engine within the list, and the choices for games and for
 * analysis are such names, so adding, renaming and removing have to keep them consistent.
 */
#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempHome.hpp"
#include "tools/config/ConfigManager.hpp"
#include "tools/config/Configurable.hpp"
#include "tools/config/EngineList.hpp"
#include "tools/config/EngineStore.hpp"

namespace tarnel {
namespace {

namespace pt = boost::property_tree;

// Leaves the folder and the option values empty, for tests where just the name and the command
// line matter.
KeptEngine Kept(const std::string& name, const std::string& line) {
  return KeptEngine{name, line, "", {}};
}

std::vector<std::string> Names(const EngineList& list) {
  std::vector<std::string> names;
  for (const KeptEngine& kept : list.Engines()) {
    names.push_back(kept.name);
  }
  return names;
}

TEST(EngineList, AddsUnderNamesOfTheirOwn) {
  EngineList list;
  // Add returns the name it really gave, which may differ from the one asked for. Numbering starts
  // at 2 for the second of a name, and an empty name becomes "Engine".
  EXPECT_EQ(list.Add(Kept("Stockfish 16", "stockfish")), "Stockfish 16");
  EXPECT_EQ(list.Add(Kept("Stockfish 16", "ssh bighost stockfish")), "Stockfish 16 (2)");
  EXPECT_EQ(list.Add(Kept("Stockfish 16", "/opt/sf")), "Stockfish 16 (3)");
  EXPECT_EQ(list.Add(Kept("", "x")), "Engine");
  EXPECT_EQ(list.Find("Stockfish 16 (2)")->commandLine, "ssh bighost stockfish");
  EXPECT_EQ(list.Find("Toga"), nullptr);
}

// The two choices name engines of the list: they follow a rename and end with a removal.
TEST(EngineList, ChoicesFollowRenamesAndRemovals) {
  EngineList list;
  list.Add(Kept("Stockfish", "stockfish"));
  list.Add(Kept("Toga", "toga2"));
  list.ChooseForGames("Toga");
  list.ChooseForAnalysis("Stockfish");
  // A name that is not in the list is ignored, and the choice made before stays.
  list.ChooseForAnalysis("Nothing of the list");
  EXPECT_EQ(list.ForAnalysis(), "Stockfish");

  // An empty result means success; a refusal comes back as a sentence for the user and leaves both
  // the name and the choice as they were. A name of blanks counts as no name.
  EXPECT_EQ(list.Rename("Toga", "Toga II"), std::nullopt);
  EXPECT_EQ(list.ForGames(), "Toga II");
  EXPECT_EQ(list.Rename("Toga II", "Stockfish"),
            std::optional<std::string>("Another engine is called \"Stockfish\" already."));
  EXPECT_EQ(list.Rename("Toga II", "  "), std::optional<std::string>("An engine needs a name."));
  EXPECT_EQ(list.Rename("Toga II", "Toga II"), std::nullopt);  // its own name is no other's
  EXPECT_EQ(list.ForGames(), "Toga II");

  list.Remove("Stockfish");
  EXPECT_EQ(Names(list), std::vector<std::string>{"Toga II"});
  // Only the choice that named the removed engine is cleared; no other engine takes its place.
  EXPECT_EQ(list.ForAnalysis(), "");
  EXPECT_EQ(list.ForGames(), "Toga II");
}

// The first fill takes the UCI engines found, with their first values, and passes over the
// refused ones and those the user already keeps.
TEST(EngineList, FillsWithTheUciEnginesFoundOnce) {
  EngineList list;
  // Already kept under another name than the search reports. It is the command that shows the two
  // are the same engine, so "Toga II 4.0" is not added.
  list.Add(Kept("Mine", "/usr/games/toga2"));
  const engine::EngineOption threads =
      *engine::ParseEngineOption("option name Threads type spin default 1 min 1 max 64");
  // One engine to take with an option, one kept already, one with a refusal, and one that gave no
  // name and is therefore called after its file, "my engine".
  const std::vector<engine::EngineCheck> found = {
      {engine::EngineCommand{"/usr/games/stockfish", {}, {}}, "Stockfish 16", "", {threads}},
      {engine::EngineCommand{"/usr/games/toga2", {}, {}}, "Toga II 4.0", "", {}},
      {engine::EngineCommand{"/usr/games/gnuchess", {}, {}},
       "",
       "is not a UCI engine: it answered 'Chess'",
       {}},
      {engine::EngineCommand{"/usr/games/my engine", {}, {}}, "", "", {}}};
  EXPECT_FALSE(list.IsFilled());
  list.Fill(found, engine::Machine{8, 0});
  EXPECT_TRUE(list.IsFilled());
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Mine", "Stockfish 16", "my engine"}));
  // The first value is not the engine's default of 1: this machine description gives 4, within the
  // option's range of 1 to 64.
  EXPECT_EQ(list.Find("Stockfish 16")->values, (engine::OptionValues{{"Threads", "4"}}));
  // The path holds a blank, so it is quoted; unquoted, the command line would split into two
  // words.
  EXPECT_EQ(list.Find("my engine")->commandLine, "'/usr/games/my engine'");
}

// An empty refusal marks a check that the engine passed.
engine::EngineCheck Found(const std::string& program, const std::string& name) {
  return {engine::EngineCommand{program, {}, {}}, name, "", {}};
}

// With no choice made, the strongest engine found by its file name plays and analyses:
// Stockfish before all, else the next known one; a choice made already stays.
TEST(EngineList, ChoosesTheStrongestEngineFoundWhenNoneIsChosen) {
  struct Case {
    std::vector<engine::EngineCheck> found;
    std::string chosen;
  };
  // Stockfish wins although it is second in its list. In the next case the file name
  // "ethereal-chess" decides, while the choice is stored under the reported name. An unknown
  // engine is kept in the list but not chosen, even when it is the only one.
  const std::vector<Case> cases = {
      {{Found("/usr/games/toga2", "Toga II"), Found("/usr/games/stockfish", "Stockfish 15.1"),
        Found("/usr/games/glaurung", "Glaurung")},
       "Stockfish 15.1"},
      {{Found("/usr/games/glaurung", "Glaurung"), Found("/usr/games/sjaakii", "Sjaak II"),
        Found("/usr/games/ethereal-chess", "Ethereal 12"), Found("/opt/x/mine", "Mine")},
       "Ethereal 12"},
      {{Found("/opt/x/mine", "Mine")}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    EngineList list;
    list.Fill(c.found, engine::Machine{});
    EXPECT_EQ(list.ForGames(), c.chosen);
    EXPECT_EQ(list.ForAnalysis(), c.chosen);
  }
  EngineList chosen;
  chosen.Add(Kept("Mine", "/opt/x/mine"));
  chosen.ChooseForGames("Mine");
  chosen.Fill({Found("/usr/games/stockfish", "Stockfish 15.1")}, engine::Machine{});
  EXPECT_EQ(chosen.ForGames(), "Mine");
  // One choice made is enough to keep Fill from choosing: the analysis choice stays empty instead
  // of going to Stockfish.
  EXPECT_EQ(chosen.ForAnalysis(), "");
}

// The engine starts under the name the user keeps it by.
TEST(SetupOf, CarriesTheNameTheUserGave) {
  std::string refusal;
  const auto setup = SetupOf(Kept("My Fish", "/usr/games/stockfish"), refusal);
  ASSERT_TRUE(setup) << refusal;
  EXPECT_EQ(setup->name, "My Fish");
}

EngineList Sample() {
  EngineList list;
  list.Add(KeptEngine{"Stockfish 16", "/usr/games/stockfish", "", {{"Hash", "256"}}});
  // Hard cases for storing: a quoted argument, an option name with a dot, which a property tree
  // would take for a path separator, one with a blank, and an empty value.
  list.Add(KeptEngine{"Far away",
                      "ssh bighost 'stockfish 16'",
                      "/tmp",
                      {{"Syzygy.Path", "/tb"}, {"Skill Level", "3"}, {"Empty", ""}}});
  // Nothing was found, so no engine is added. The call is here for the mark that IsFilled reads,
  // which has to survive the round trip as well.
  list.Fill({}, engine::Machine{});
  list.ChooseForGames("Far away");
  list.ChooseForAnalysis("Stockfish 16");
  return list;
}

void ExpectSame(const EngineList& got, const EngineList& expected) {
  EXPECT_EQ(got.Engines(), expected.Engines());
  EXPECT_EQ(got.ForGames(), expected.ForGames());
  EXPECT_EQ(got.ForAnalysis(), expected.ForAnalysis());
  EXPECT_EQ(got.IsFilled(), expected.IsFilled());
}

// Through JSON text and back: option names with dots and blanks, empty values, the choices.
TEST(EngineList, ReadsBackWhatItWrites) {
  std::stringstream json;
  pt::write_json(json, Sample().ToTree());
  pt::ptree tree;
  pt::read_json(json, tree);
  ExpectSame(EngineList::FromTree(tree), Sample());
  ExpectSame(EngineList::FromTree(EngineList().ToTree()), EngineList());
}

TEST(EngineList, LeavesOutEntriesThatMeanNothing) {
  // "A" and "D" remain: the second entry has an empty name, "C" has no command, and the second "A"
  // repeats a name, where the first one wins. Odd options do not cost "D" its place. The choice
  // "Gone" names no kept engine and is dropped.
  std::istringstream json(R"({"Filled": "yes", "Games": "Gone", "List": [
      {"Name": "A", "Command": "a"}, {"Name": "", "Command": "b"}, {"Name": "C"},
      {"Name": "A", "Command": "other"}, {"Name": "D", "Command": "d", "Options": "odd"}]})");
  pt::ptree tree;
  pt::read_json(json, tree);
  const EngineList list = EngineList::FromTree(tree);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "D"}));
  EXPECT_EQ(list.Find("A")->commandLine, "a");
  EXPECT_EQ(list.ForGames(), "");
  EXPECT_TRUE(list.IsFilled());
}

TEST(SetupOf, StartsTheCommandLineInTheFolderWithTheValues) {
  std::string refusal;
  const auto setup =
      SetupOf(KeptEngine{"Far", "ssh bighost stockfish", "/tmp", {{"Hash", "64"}}}, refusal);
  ASSERT_TRUE(setup) << refusal;
  // The first word of the line is the program and the others are its arguments. A line that cannot
  // be split gives no setup, and the reason goes into refusal.
  EXPECT_EQ(setup->command.program, "ssh");
  EXPECT_EQ(setup->command.arguments, (std::vector<std::string>{"bighost", "stockfish"}));
  EXPECT_EQ(setup->command.folder, "/tmp");
  EXPECT_EQ(setup->values, (engine::OptionValues{{"Hash", "64"}}));
  EXPECT_FALSE(SetupOf(KeptEngine{"Odd", "engine 'open", "", {}}, refusal));
  EXPECT_EQ(refusal,
            "The engine \"Odd\" cannot be started: The command line has an unclosed single quote.");
}

// The list in the configuration file, as the window keeps it: a module of the manager.
class EngineBlock : public Configurable {
 public:
  EngineBlock() : Configurable("Engines") {}
  // Settings holds the block by the time the manager calls this. The list is built anew from it,
  // so engines held before do not linger.
  void Configure() override { List = EngineList::FromTree(Settings); }
  EngineList List;
};

using EngineListFile = test::TempHome;

TEST_F(EngineListFile, IsKeptInTheConfigurationOverARestart) {
  {
    ConfigManager manager;
    EngineBlock block;
    manager.AddModule(&block);
    // The list reaches the file through the module's settings tree: changing List alone would not
    // be saved.
    block.SetSettings(Sample().ToTree());
    ASSERT_EQ(manager.Save(), std::nullopt);
  }
  ConfigManager manager;
  EngineBlock block;
  manager.AddModule(&block);
  manager.Configure();
  ExpectSame(block.List, Sample());
}

// The last engine removed leaves an empty list in the file, not the one before.
TEST_F(EngineListFile, KeepsTheListEmptiedOfItsLastEngine) {
  {
    ConfigManager manager;
    EngineBlock block;
    manager.AddModule(&block);
    EngineList one;
    one.Add(Kept("Stockfish", "/usr/games/stockfish"));
    block.SetSettings(one.ToTree());
    ASSERT_EQ(manager.Save(), std::nullopt);
    // The first save has put an engine into the file, and Save keeps what the modules do not set.
    // The empty list must therefore still write something that replaces the old entries.
    block.SetSettings(EngineList().ToTree());
    ASSERT_EQ(manager.Save(), std::nullopt);
  }
  ConfigManager manager;
  EngineBlock block;
  manager.AddModule(&block);
  manager.Configure();
  EXPECT_TRUE(block.List.Engines().empty());
}

// The search runs while the caller goes on; its result is taken once, when it has ended.
// Only programs named as engines are asked: any other program is never run.
TEST(EngineDiscovery, AsksTheProgramsNamedAsEnginesOffTheCallingThread) {
  test::TempDirectory folder;
  const auto executable = [&](const char* name, const std::string& script) {
    test::WriteFile(folder.Path() / name, script);
    boost::filesystem::permissions(folder.Path() / name, boost::filesystem::owner_all);
  };
  // Passes the name filter but merely echoes its input, so it answers "uci" with "uci" and is
  // refused.
  boost::filesystem::create_symlink("/bin/cat", folder.Path() / "stockfish-cat");
  executable("toga2",
             "#!/bin/sh\nwhile read line; do case $line in\n"
             "uci) echo 'id name Shell Engine'; echo uciok;;\n"
             "isready) echo readyok;;\nquit) exit 0;;\nesac; done\n");
  // Leaves a file beside itself when run, which proves below whether it was started.
  executable("chessgui", "#!/bin/sh\ntouch \"$0.ran\"\n");
  EngineDiscovery discovery;
  EXPECT_EQ(discovery.TakeFound(), std::nullopt);
  discovery.Start({folder.Path()}, std::chrono::seconds(30));
  EXPECT_TRUE(discovery.IsRunning());
  std::optional<std::vector<engine::EngineCheck>> found;
  // An empty result means that the search has not ended. The loop has no time limit of its own.
  while (!(found = discovery.TakeFound())) {
    std::this_thread::yield();
  }
  // Two, not three: a program passed over by its name gives no entry at all, while one that was
  // asked and failed gives an entry with its refusal.
  ASSERT_EQ(found->size(), 2u);
  EXPECT_EQ((*found)[0].refusal, "is not a UCI engine: it answered 'uci'");
  EXPECT_EQ((*found)[1].name, "Shell Engine");
  EXPECT_FALSE(discovery.IsRunning());
  EXPECT_FALSE(boost::filesystem::exists(folder.Path() / "chessgui.ran"));
  EngineList list;
  list.Fill(*found, engine::Machine{});
  EXPECT_EQ(Names(list), std::vector<std::string>{"Shell Engine"});
}

}  // namespace
}  // namespace tarnel
