/*
 * Checks the move of one old program folder into the separate folders for settings, data and
 * state. A test writes a map of files, calls MoveOldHome and compares the map of everything then
 * under the home, so a file lost, replaced, misplaced or left over makes it fail. The sentence
 * that the move returns is checked against what really happened, and the last test runs several
 * moves at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <boost/filesystem.hpp>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/TempHome.hpp"
#include "tools/config/OldHome.hpp"

namespace fs = boost::filesystem;

namespace tarnel {
namespace {

using Files = std::map<std::string, std::string>;  // path under the home -> contents

class OldHomeTest : public test::TempHome {
 protected:
  // The order is settings, state, cache, data. The cache folder is passed along, but the tests
  // expect no file in it.
  XdgFolders Folders() const {
    return {ConfigFolder(), StateFolder(), Home / "cache", DataFolder()};
  }

  void Write(const Files& files) const {
    for (const auto& [path, text] : files) {
      test::WriteFile(Home / path, text);
    }
  }

  // Every file under the home but the working directory, with its contents.
  Files Held() const {
    Files files;
    for (fs::recursive_directory_iterator entry(Home), end; entry != end; ++entry) {
      if (entry->path().filename() == "work") {
        // Keeps the walk out of the working directory, while the walk itself goes on.
        entry.disable_recursion_pending();
      } else if (fs::is_regular_file(entry->symlink_status())) {
        // Paths are taken relative to the home, so the result compares directly with the maps
        // written in the tests. Folders do not appear in it, which is why the old folder's removal
        // is checked separately.
        files[entry->path().lexically_relative(Home).string()] = test::ReadFile(entry->path());
      }
    }
    return files;
  }
};

// An old home as earlier versions left it, and where each of its files belongs.
const Files kOldHome{
    {".tarnel/config.json", R"({"Engines": {}})"},
    {".tarnel/config", "{}"},
    {".tarnel/notes.txt", "mine"},
    {".tarnel/pieces/wood.png", "w"},
    {".tarnel/boards/slate.png", "s"},
    {".tarnel/logs/tarnel.txt", "last run"},
    {".tarnel/logs/engines_traces.txt", "uci"},
    {".tarnel/recovery.pgn", "1. e4 *"},
    {".tarnel/recovery-2.pgn", "1. d4 *"},
    {".tarnel/.recovery.lock", ""},
};
// Themes go to the data folder, logs and recovery files with their lock to the state folder. What
// remains goes with the settings, even a file the program does not know, such as notes.txt.
const Files kMoved{
    {".config/tarnel/config.json", R"({"Engines": {}})"},
    {".config/tarnel/config", "{}"},
    {".config/tarnel/notes.txt", "mine"},
    {".local/share/tarnel/pieces/wood.png", "w"},
    {".local/share/tarnel/boards/slate.png", "s"},
    {".local/state/tarnel/logs/tarnel.txt", "last run"},
    {".local/state/tarnel/logs/engines_traces.txt", "uci"},
    {".local/state/tarnel/recovery.pgn", "1. e4 *"},
    {".local/state/tarnel/recovery-2.pgn", "1. d4 *"},
    {".local/state/tarnel/.recovery.lock", ""},
};

TEST_F(OldHomeTest, EveryFileGoesToItsFolderAndNothingIsLostOrReplaced) {
  struct Case {
    const char* name;
    Files before;
    Files after;
    bool told;
    std::vector<std::string> stayed;  // names told as left in the old folder
  };
  // Where a place is taken, the file already there wins and the old one stays, even inside a
  // folder that is merged: wood.png moves beside glass.png, but not over another wood.png. The
  // half-moved case shows that a later run finishes the work.
  const std::vector<Case> cases{
      {"a whole old home", kOldHome, kMoved, true, {}},
      {"no old home",
       {{".config/tarnel/config.json", "{}"}},
       {{".config/tarnel/config.json", "{}"}},
       false,
       {}},
      {"an old home that is a file", {{".tarnel", "x"}}, {{".tarnel", "x"}}, false, {}},
      // A run stopped in the middle: some entries moved already, the rest still there.
      {"half moved",
       {{".tarnel/config.json", "c"},
        {".local/share/tarnel/pieces/wood.png", "w"},
        {".local/state/tarnel/recovery.pgn", "1. e4 *"}},
       {{".config/tarnel/config.json", "c"},
        {".local/share/tarnel/pieces/wood.png", "w"},
        {".local/state/tarnel/recovery.pgn", "1. e4 *"}},
       true,
       {}},
      // Folders merge; a file whose place is taken stays, and so does the old folder.
      {"places taken",
       {{".tarnel/config.json", "old"},
        {".tarnel/pieces/wood.png", "w"},
        {".config/tarnel/config.json", "new"},
        {".local/share/tarnel/pieces/glass.png", "g"}},
       {{".tarnel/config.json", "old"},
        {".config/tarnel/config.json", "new"},
        {".local/share/tarnel/pieces/wood.png", "w"},
        {".local/share/tarnel/pieces/glass.png", "g"}},
       true,
       {"config.json"}},
      {"a file in a merged folder whose place is taken",
       {{".tarnel/pieces/wood.png", "old"}, {".local/share/tarnel/pieces/wood.png", "new"}},
       {{".tarnel/pieces/wood.png", "old"}, {".local/share/tarnel/pieces/wood.png", "new"}},
       true,
       {"wood.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveProgramFolders();
    // The old folder outlives a case in which files stayed, so it is removed before the next one.
    fs::remove_all(Home / ".tarnel");
    Write(c.before);

    const auto told = MoveOldHome(Home / ".tarnel", Folders());

    EXPECT_EQ(Held(), c.after);
    ASSERT_EQ(told.has_value(), c.told);
    // No sentence means that there was nothing to move, and the checks below would read an empty
    // optional.
    if (!told) {
      continue;
    }
    EXPECT_EQ(told->rfind("Tarnel moved its files from \"" + (Home / ".tarnel").string() +
                              "\" to the desktop's folders: the settings to \"" +
                              ConfigFolder().string() + "\"",
                          0),
              0u)
        << *told;
    // The old folder goes exactly when nothing had to stay in it.
    EXPECT_EQ(fs::exists(Home / ".tarnel"), !c.stayed.empty());
    for (const std::string& name : c.stayed) {
      EXPECT_NE(told->find("as their places are taken: \"" + name + "\""), std::string::npos)
          << *told;
    }
    if (c.stayed.empty()) {
      EXPECT_EQ(told->find("Left in"), std::string::npos) << *told;
    }
  }
}

// Windows started at once: one moves the folder, the others find it gone.
TEST_F(OldHomeTest, WindowsStartedAtOnceMoveItOnce) {
  Files many = kOldHome;
  // The 300 extra files make the move last longer, so the threads are likelier to meet in the
  // middle of it.
  for (int n = 0; n < 300; ++n) {
    many[".tarnel/boards/board" + std::to_string(n) + ".png"] = std::to_string(n);
  }
  Write(many);
  std::atomic<int> told{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> windows;
  for (int n = 0; n < 4; ++n) {
    windows.emplace_back([&] {
      // Holds the threads back until all four exist; otherwise the first could be done before the
      // last has started.
      while (!go) {
      }
      if (MoveOldHome(Home / ".tarnel", Folders())) {
        ++told;
      }
    });
  }
  go = true;
  for (std::thread& window : windows) {
    window.join();
  }
  // A single caller gets the sentence, so the user is told once however many windows open.
  EXPECT_EQ(told, 1);
  Files expected = kMoved;
  for (int n = 0; n < 300; ++n) {
    expected[".local/share/tarnel/boards/board" + std::to_string(n) + ".png"] = std::to_string(n);
  }
  // The whole map is compared, so a file dropped or left half written by threads in each other's
  // way would show.
  EXPECT_EQ(Held(), expected);
  EXPECT_FALSE(fs::exists(Home / ".tarnel"));
}

}  // namespace
}  // namespace tarnel
