/*
 * Runs FindXdgFolders over a table of environments and compares the four folders it returns with
 * those expected. The environment comes in through a lookup function, so the real variables of the
 * process play no part, and the home folder is fixed at /home/u.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tools/config/XdgFolders.hpp"

namespace tarnel {
namespace {

struct XdgCase {
  std::map<std::string, std::string> Environment;
  XdgFolders Expected;
};

TEST(XdgFoldersTest, VariablesWinWhenAbsoluteAndDefaultsOtherwise) {
  const std::vector<XdgCase> cases{
      {{},
       {"/home/u/.config/tarnel", "/home/u/.local/state/tarnel", "/home/u/.cache/tarnel",
        "/home/u/.local/share/tarnel"}},
      {{{"XDG_CONFIG_HOME", "/c"},
        {"XDG_STATE_HOME", "/s"},
        {"XDG_CACHE_HOME", "/k"},
        {"XDG_DATA_HOME", "/d"}},
       {"/c/tarnel", "/s/tarnel", "/k/tarnel", "/d/tarnel"}},
      // Empty and relative values are to be ignored.
      {{{"XDG_CONFIG_HOME", ""}, {"XDG_CACHE_HOME", "relative/cache"}},
       {"/home/u/.config/tarnel", "/home/u/.local/state/tarnel", "/home/u/.cache/tarnel",
        "/home/u/.local/share/tarnel"}},
  };
  for (const XdgCase& c : cases) {
    const XdgFolders folders = FindXdgFolders("/home/u", [&c](const char* name) -> const char* {
      const auto found = c.Environment.find(name);
      // An absent name yields nullptr while one set to nothing yields an empty string, so the two
      // cases reach the code apart. The pointer stays valid because c outlives the call.
      return found == c.Environment.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(folders.Config, c.Expected.Config);
    EXPECT_EQ(folders.State, c.Expected.State);
    EXPECT_EQ(folders.Cache, c.Expected.Cache);
    EXPECT_EQ(folders.Data, c.Expected.Data);
  }
}

}  // namespace
}  // namespace tarnel
