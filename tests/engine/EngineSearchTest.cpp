#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>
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
  for (const char* name : {"stockfish", "stockfish_16", "fairy-stockfish", "toga2", "fruit"}) {
    EXPECT_TRUE(IsKnownEngineName(name)) << name;
  }
  for (const char* name : {"chessx", "scid", "cat", "reboot", "toga", "gnuchess", ""}) {
    EXPECT_FALSE(IsKnownEngineName(name)) << name;
  }
}

TEST(EngineFolders, AreThoseOfPathThenTheGamesFolder) {
  EXPECT_EQ(
      EngineFolders("/usr/local/bin:/usr/bin::/bin"),
      (std::vector<boost::filesystem::path>{"/usr/local/bin", "/usr/bin", "/bin", "/usr/games"}));
}

}  // namespace
}  // namespace tarnel::engine
