#include <gtest/gtest.h>
#include <wx/menu.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "WorkDirectory.hpp"
#include "gui/MainFrame.hpp"
#include "tools/TarnelInstance.hpp"

namespace tarnel::gui {
namespace {

// The theme menus of a window built over a user directory that holds a few piece themes
// and more board themes than the Board menu has room for.
class ThemeMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserRoot = TarnelInstance::GetConfigManager().GetRoots().front();
    const auto temp = boost::filesystem::temp_directory_path().string();
    ASSERT_EQ(UserRoot.string().rfind(temp, 0), 0u)
        << "the test writes themes only into a user directory of its own";
    for (const char* name : {"wood.png", "glass & steel.png", "plain"}) {
      Touch(UserRoot / "pieces" / name);
    }
    for (int n = 0; n < 105; ++n) {
      Touch(UserRoot / "boards" / ("board" + std::to_string(n) + ".png"));
    }
    Frame = new MainFrame("Tarnel", wxPoint(50, 50), wxSize(450, 340));
  }

  void TearDown() override {
    if (Frame == nullptr) {
      return;
    }
    delete Frame;
    for (const char* kind : {"pieces", "boards"}) {
      for (const auto& entry : boost::filesystem::directory_iterator(UserRoot / kind)) {
        boost::filesystem::remove_all(entry.path());
      }
    }
  }

  static void Touch(const boost::filesystem::path& file) { std::ofstream(file.string()) << ""; }

  wxMenu* Menu(const char* title) {
    const int index = Frame->GetMenuBar()->FindMenu(title);
    return index == wxNOT_FOUND ? nullptr : Frame->GetMenuBar()->GetMenu(index);
  }

  // The items of a menu as (id, label) pairs, in menu order.
  static std::vector<std::pair<int, std::string>> Items(wxMenu* menu) {
    std::vector<std::pair<int, std::string>> items;
    for (const auto* item : menu->GetMenuItems()) {
      items.emplace_back(item->GetId(), item->GetItemLabelText().utf8_string());
    }
    return items;
  }

  // What a theme menu must hold: the listed paths, from the first id on, at most 100.
  static std::vector<std::pair<int, std::string>> Expected(const std::vector<std::string>& themes,
                                                           int firstId) {
    std::vector<std::pair<int, std::string>> items;
    for (std::size_t n = 0; n < themes.size() && n < 100; ++n) {
      items.emplace_back(firstId + static_cast<int>(n), themes[n]);
    }
    return items;
  }

  test::WorkDirectory Work;
  boost::filesystem::path UserRoot;
  MainFrame* Frame = nullptr;
};

TEST_F(ThemeMenusTest, MenuBarReadsFileHelpPiecesBoardGameEngine) {
  const auto* bar = Frame->GetMenuBar();
  ASSERT_EQ(bar->GetMenuCount(), 6u);
  const std::vector<std::string> expected = {"File", "Help", "Pieces", "Board", "Game", "Engine"};
  for (std::size_t n = 0; n < expected.size(); ++n) {
    EXPECT_EQ(bar->GetMenuLabelText(n).utf8_string(), expected[n]);
  }
}

TEST_F(ThemeMenusTest, ThemeItemsAreTheListedPathsInOrderFromTheirFirstId) {
  auto& manager = TarnelInstance::GetConfigManager();
  const auto pieces = manager.ListPiecesThemes();
  EXPECT_EQ(Items(Menu("Pieces")), Expected(pieces, 200));
  EXPECT_NE(std::find(pieces.begin(), pieces.end(),
                      (manager.GetRoots().front() / "pieces" / "glass & steel.png").string()),
            pieces.end());
  const auto boards = manager.ListBoardThemes();
  ASSERT_GT(boards.size(), 100u);
  EXPECT_EQ(Items(Menu("Board")), Expected(boards, 300));
  EXPECT_EQ(Items(Menu("Board")).back().first, 399);
}

}  // namespace
}  // namespace tarnel::gui
