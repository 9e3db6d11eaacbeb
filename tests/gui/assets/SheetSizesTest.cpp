// The installed sprite sheets must have the layout the skin loads: the theme menus list every
// file of assets/pieces and assets/boards, and the skin refuses a sheet of any other size.
// A sheet's licence lies beside it.

#include <gtest/gtest.h>
#include <wx/image.h>

#include <filesystem>
#include <string>

#include "support/SourceDirectory.hpp"

namespace {

namespace fs = std::filesystem;

struct SheetFolder {
  const char* folder;
  int width;
  int height;
  bool transparent;  // piece sheets need an alpha channel, square sheets are opaque
};

class SheetSizesTest : public testing::TestWithParam<SheetFolder> {
 protected:
  static void SetUpTestSuite() { wxInitAllImageHandlers(); }
};

TEST_P(SheetSizesTest, EveryFileIsASheetOfTheLoadedLayout) {
  const fs::path folder =
      fs::path(tarnel::test::SourceDirectory().string()) / "assets" / GetParam().folder;
  int sheets = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".LICENSE") {
      continue;  // the licence kept beside a sheet
    }
    const std::string path = entry.path().string();
    wxImage image;
    ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG)) << path;
    EXPECT_EQ(image.GetWidth(), GetParam().width) << path;
    EXPECT_EQ(image.GetHeight(), GetParam().height) << path;
    if (GetParam().transparent) {
      ASSERT_TRUE(image.HasAlpha()) << path;
      EXPECT_EQ(image.GetAlpha(0, 0), 0) << path;  // the corners stay clear of every piece
    } else {
      EXPECT_TRUE(!image.HasAlpha() || image.GetAlpha(0, 0) == 255) << path;
    }
    ++sheets;
  }
  EXPECT_GE(sheets, 3) << folder;
  EXPECT_TRUE(fs::exists(folder / (GetParam().transparent ? "cburnett.png" : "mirel_green.png")));
}

INSTANTIATE_TEST_SUITE_P(Assets, SheetSizesTest,
                         testing::Values(SheetFolder{"pieces", 400, 1200, true},
                                         SheetFolder{"boards", 400, 200, false}),
                         [](const testing::TestParamInfo<SheetFolder>& info) {
                           return std::string(info.param.folder);
                         });

}  // namespace
