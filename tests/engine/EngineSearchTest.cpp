#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "EngineTestSupport.hpp"
#include "engine/EngineSearch.hpp"
#include "support/TempDirectory.hpp"

namespace tarnel::engine {
namespace {

using namespace test;
using tarnel::test::ReadFile;
using tarnel::test::TempDirectory;
using tarnel::test::WriteFile;

// A program given by name with arguments runs in its folder: here a shell that notes where
// it runs, then becomes the scripted engine.
TEST(EngineCommand, RunsAProgramFromPathWithArgumentsInItsFolder) {
  TempDirectory folder;
  SetEngineScript(kNormalScript);
  const EngineCheck check =
      CheckEngine(EngineCommand{"sh", {"-c", "pwd >where; exec " + kScriptedEngine}, folder.Path()},
                  std::chrono::seconds(30));
  EXPECT_EQ(check.name, "Alpha Beta");
  EXPECT_EQ(check.refusal, "");
  EXPECT_EQ(ReadFile(folder.Path() / "where"), folder.Path().string() + "\n");
}

// Each program of the folders is asked "uci": Debian's engines answer with their names,
// other programs are refused with the reason.
TEST(FindEngines, AsksEveryProgramAndRefusesThoseThatAreNoUciEngine) {
  for (const char* engine : {"/usr/games/stockfish", "/usr/games/toga2"}) {
    if (!boost::filesystem::exists(engine)) {
      GTEST_SKIP() << engine << " is not installed (scripts/install-deps installs it)";
    }
  }
  TempDirectory folder;
  boost::filesystem::create_symlink("/usr/games/stockfish", folder.Path() / "a-stockfish");
  boost::filesystem::create_symlink("/usr/games/toga2", folder.Path() / "b-toga2");
  boost::filesystem::create_symlink("/bin/cat", folder.Path() / "c-cat");
  WriteFile(folder.Path() / "d-banner", "#!/bin/sh\necho 'Chess 2.0'\n");
  boost::filesystem::permissions(folder.Path() / "d-banner", boost::filesystem::owner_all);
  WriteFile(folder.Path() / "e-not-executable", "uciok\n");

  const std::vector<EngineCheck> checks =
      FindEngines({folder.Path(), folder.Path()}, std::chrono::seconds(30));
  ASSERT_EQ(checks.size(), 4u);
  EXPECT_EQ(checks[0].name.rfind("Stockfish", 0), 0u) << checks[0].name;
  EXPECT_EQ(checks[1].name.rfind("Toga", 0), 0u) << checks[1].name;
  EXPECT_EQ(checks[2].refusal, "is not a UCI engine: it answered 'uci'");
  EXPECT_EQ(checks[3].refusal, "is not a UCI engine: it answered 'Chess 2.0'");
  EXPECT_TRUE(ChildPids().empty());
}

TEST(IsKnownEngineName, TakesDebiansUciEnginesAndNoOtherProgram) {
  for (const char* name : {"stockfish", "stockfish_16", "fairy-stockfish", "toga2", "fruit",
                           "ethereal-chess", "sjaakii", "glaurung"}) {
    EXPECT_TRUE(IsKnownEngineName(name)) << name;
  }
  for (const char* name : {"chessx", "scid", "cat", "reboot", "toga", "gnuchess", ""}) {
    EXPECT_FALSE(IsKnownEngineName(name)) << name;
  }
}

TEST(KnownEngineRank, PutsStockfishFirstAndTheWeakerEnginesAfterTheStronger) {
  EXPECT_EQ(KnownEngineRank("stockfish"), std::optional<std::size_t>(0));
  EXPECT_EQ(KnownEngineRank("stockfish_16"), std::optional<std::size_t>(0));
  EXPECT_EQ(KnownEngineRank("ethereal"), KnownEngineRank("ethereal-chess"));
  EXPECT_LT(*KnownEngineRank("ethereal-chess"), *KnownEngineRank("toga2"));
  EXPECT_LT(*KnownEngineRank("toga2"), *KnownEngineRank("glaurung"));
  EXPECT_EQ(KnownEngineRank("gnuchess"), std::nullopt);
}

// Debian's registry: the command line of a plugin file, its bare program found in the
// folders, and a working folder given by "cd"; files that are not plugins, engines of other
// games and programs that are nowhere give none.
TEST(RegisteredEngine, ReadsThePluginFilesOfDebiansEngineRegistry) {
  TempDirectory folder;
  WriteFile(folder.Path() / "sjaakii", "");
  const std::vector<boost::filesystem::path> folders = {"/no/such/folder", folder.Path()};
  const auto sjaak = RegisteredEngine(
      "plugin spec 0.0 \nsjaakii \nchess,shogi,xiangqi,shatranj,capablanca \n\n", folders);
  ASSERT_TRUE(sjaak);
  EXPECT_EQ(sjaak->program, folder.Path() / "sjaakii");
  EXPECT_TRUE(sjaak->arguments.empty());

  const auto withFolder = RegisteredEngine(
      "plugin spec 0.0\ncd /opt/engine\n/opt/engine/pos --io-mode uci\nchess,chess960\n", folders);
  ASSERT_TRUE(withFolder);
  EXPECT_EQ(withFolder->program, "/opt/engine/pos");
  EXPECT_EQ(withFolder->arguments, (std::vector<std::string>{"--io-mode", "uci"}));
  EXPECT_EQ(withFolder->folder, "/opt/engine");

  for (const char* text : {"", "sjaakii\nchess\n", "plugin spec 0.0\nsjaakii\nshogi,xiangqi\n",
                           "plugin spec 0.0\nnowhere-engine\nchess\n", "plugin spec 0.0\n"}) {
    EXPECT_EQ(RegisteredEngine(text, folders), std::nullopt) << text;
  }
}

// The registry's engines are asked after those of the folders, each program once.
TEST(FindEngines, AsksTheRegisteredEnginesOnce) {
  TempDirectory folder;
  TempDirectory registry;
  SetEngineScript(kNormalScript);
  boost::filesystem::create_symlink(kScriptedEngine, folder.Path() / "stockfish");
  WriteFile(registry.Path() / "alpha.eng", "plugin spec 0.0\n" + kScriptedEngine + "\nchess\n");
  WriteFile(registry.Path() / "again.eng", "plugin spec 0.0\nstockfish\nchess\n");
  WriteFile(registry.Path() / "notes.txt", "plugin spec 0.0\n/bin/cat\nchess\n");
  const auto registered = RegisteredEngines({registry.Path()}, {folder.Path()});
  ASSERT_EQ(registered.size(), 2u);
  const auto checks = FindEngines({}, std::chrono::seconds(30), IsKnownEngineName, registered);
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].name, "Alpha Beta");
}

// An engine that writes its settings into its home at its start writes them into a
// scratch home; the user's home stays as it was.
TEST(CheckEngine, LeavesNothingInTheUsersHome) {
  SetEngineScript(kNormalScript);
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  const std::string marker = "tarnel-check-engine-" + std::to_string(::getpid());
  const EngineCheck check = CheckEngine(
      EngineCommand{
          "sh",
          {"-c", "mkdir -p \"$XDG_CONFIG_HOME\" && echo $HOME >\"$XDG_CONFIG_HOME/" + marker +
                     "\" && echo $HOME >$HOME/" + marker + " && exec " + kScriptedEngine},
          {}},
      std::chrono::seconds(30));
  EXPECT_EQ(check.name, "Alpha Beta");
  EXPECT_FALSE(boost::filesystem::exists(boost::filesystem::path(home) / marker));
  EXPECT_FALSE(boost::filesystem::exists(boost::filesystem::path(home) / ".config" / marker));
}

// The empty entry between the two colons, which a shell takes for the current folder, yields no
// folder.
TEST(EngineFolders, AreThoseOfPathThenTheGamesFolder) {
  EXPECT_EQ(
      EngineFolders("/usr/local/bin:/usr/bin::/bin"),
      (std::vector<boost::filesystem::path>{"/usr/local/bin", "/usr/bin", "/bin", "/usr/games"}));
}

}  // namespace
}  // namespace tarnel::engine
