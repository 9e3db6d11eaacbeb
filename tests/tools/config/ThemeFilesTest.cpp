/*
 * Checks how a chosen theme is written into the settings and found again. StoredThemeName shortens
 * a path to its name below the given folder of a root, and FindStoredTheme looks that name up in
 * the roots. A theme outside them keeps its full path. Stored names therefore do not depend on
 * where a root lies or on the working directory.
 */
#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDirectory.hpp"
#include "tools/config/ThemeFiles.hpp"

namespace fs = boost::filesystem;

namespace tarnel {
namespace {

// A user root and an installed root, each with a sheet, and a sheet outside both.
class ThemeFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const fs::path& sheet :
         {User / "pieces" / "mine.png", Installed / "pieces" / "cburnett.png",
          Installed / "pieces" / "sets" / "alpha.png", Installed / "boards" / "wood.png",
          Elsewhere}) {
      test::WriteFile(sheet, "png");
    }
  }

  // Declared first because the paths below are built from it, and members are initialised in the
  // order of their declaration.
  const test::TempDirectory Directory;
  const fs::path User = Directory.Path() / "home" / ".tarnel";
  const fs::path Installed = Directory.Path() / "usr" / "share" / "tarnel";
  // Its folder is called "pieces" too, so the folder name alone must not make it a theme of a
  // root.
  const fs::path Elsewhere = Directory.Path() / "downloads" / "pieces" / "odd.png";
  const std::vector<fs::path> Roots{User, Installed};
};

TEST_F(ThemeFilesTest, StoresAThemeByItsNameWithinItsRoot) {
  EXPECT_EQ(StoredThemeName(Installed / "pieces" / "cburnett.png", Roots, "pieces"),
            "cburnett.png");
  EXPECT_EQ(StoredThemeName(Installed / "pieces" / "sets" / "alpha.png", Roots, "pieces"),
            "sets/alpha.png");
  EXPECT_EQ(StoredThemeName(User / "pieces" / "mine.png", Roots, "pieces"), "mine.png");
  EXPECT_EQ(StoredThemeName(Installed / "boards" / "wood.png", Roots, "boards"), "wood.png");
  EXPECT_EQ(StoredThemeName(Elsewhere, Roots, "pieces"), Elsewhere.string());
  // Once ".." is resolved, the sheet lies in boards and not in pieces, so the resolved full path
  // is stored.
  EXPECT_EQ(StoredThemeName(Installed / "pieces" / ".." / "boards" / "wood.png", Roots, "pieces"),
            (Installed / "boards" / "wood.png").string());
}

TEST_F(ThemeFilesTest, FindsAStoredThemeFromAnyFolderAndReadsOldPaths) {
  const fs::path previous = fs::current_path();
  fs::create_directories(Directory.Path() / "elsewhere");
  // No theme lies in this folder, so plain names must be found through the roots, while the case
  // with "../usr" is resolved from here.
  fs::current_path(Directory.Path() / "elsewhere");
  struct Case {
    std::string stored;
    std::optional<fs::path> found;
  };
  const std::vector<Case> cases = {
      {"cburnett.png", Installed / "pieces" / "cburnett.png"},
      {"sets/alpha.png", Installed / "pieces" / "sets" / "alpha.png"},
      {"mine.png", User / "pieces" / "mine.png"},
      {"assets/pieces/cburnett.png", Installed / "pieces" / "cburnett.png"},  // earlier versions
      {"../usr/share/tarnel/pieces/sets/alpha.png", Installed / "pieces" / "sets" / "alpha.png"},
      {Elsewhere.string(), Elsewhere},
      {"gone.png", std::nullopt},
      {(Directory.Path() / "gone.png").string(), std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(FindStoredTheme(c.stored, Roots, "pieces"), c.found);
  }
  // The working directory is put back before the temporary folder that holds it is removed.
  fs::current_path(previous);
}

}  // namespace
}  // namespace tarnel
