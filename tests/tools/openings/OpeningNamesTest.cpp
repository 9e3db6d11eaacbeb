#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include "support/TempDirectory.hpp"
#include "tools/openings/OpeningNames.hpp"

namespace tarnel {
namespace {

namespace fs = boost::filesystem;

// A data root "data" in a working directory of its own, whose "openings" is a link to the
// tables, as a test's or a user's link to an installed folder is.
class OpeningNamesReading : public testing::Test {
 protected:
  OpeningNamesReading() : Previous(fs::current_path()) {
    for (const char* table : {"a", "b", "c", "d", "e"}) {
      test::WriteFile(Tables.Path() / (std::string(table) + ".tsv"), "eco\tname\tpgn\n");
    }
    test::WriteFile(Tables.Path() / "c.tsv",
                    "eco\tname\tpgn\nC60\tRuy Lopez\t1. e4 e5 2. Nf3 Nc6 3. Bb5\n");
    fs::create_directory(Work.Path() / "data");
    fs::create_directory_symlink(Tables.Path(), Work.Path() / "data" / "openings");
    fs::current_path(Work.Path());
  }
  ~OpeningNamesReading() override { fs::current_path(Previous); }

  test::TempDirectory Tables;
  test::TempDirectory Work;
  fs::path Previous;
};

TEST_F(OpeningNamesReading, ReadsTheFolderFoundWhenAskedThoughTheWorkingDirectoryMovesOn) {
  OpeningNames names({"data"});
  EXPECT_EQ(names.Book(), nullptr);
  fs::remove(Work.Path() / "data" / "openings");
  fs::current_path(Previous);
  EXPECT_EQ(names.WaitForBook().Size(), 1u);
}

}  // namespace
}  // namespace tarnel
