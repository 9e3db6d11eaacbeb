#include <gtest/gtest.h>
#include <wx/menu.h>

#include <map>
#include <string>
#include <vector>

#include "WorkDirectory.hpp"
#include "gui/MainFrame.hpp"
#include "gui/help/HelpMenu.hpp"
#include "support/FileLines.hpp"
#include "support/SourceDirectory.hpp"

namespace tarnel::gui {
namespace {

// The letter after the label's "&", lower-cased; 0 when it has none.
char AccessKey(const wxString& label) {
  const int at = label.Find('&');
  if (at == wxNOT_FOUND || static_cast<std::size_t>(at) + 1 >= label.size()) {
    return 0;
  }
  return static_cast<char>(wxTolower(label[static_cast<std::size_t>(at) + 1]));
}

class MenuKeysTest : public ::testing::Test {
 protected:
  MenuKeysTest() : Frame(new MainFrame("Tarnel", wxPoint(50, 50), wxSize(860, 700))) {}
  ~MenuKeysTest() override { delete Frame; }

  // Every item of the menu and its submenus, each with an access key none of its
  // neighbours shares. The lists of themes and of recent files are numbered or named by
  // their files and walked with the arrow keys instead.
  void ExpectAccessKeys(const wxMenu& menu, const std::string& path) {
    std::map<char, std::string> taken;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
      if (item->IsSeparator() ||
          (item->GetId() >= ID_FirstPiecesTheme && item->GetId() <= ID_LastBoardTheme) ||
          (item->GetId() >= wxID_FILE1 && item->GetId() <= wxID_FILE9)) {
        continue;
      }
      const std::string label = path + " > " + item->GetItemLabel().utf8_string();
      const char key = AccessKey(item->GetItemLabel());
      EXPECT_NE(key, 0) << label << " has no access key";
      if (key != 0 && !taken.emplace(key, label).second) {
        ADD_FAILURE() << label << " shares its access key with " << taken[key];
      }
      if (item->IsSubMenu()) {
        ExpectAccessKeys(*item->GetSubMenu(), label);
      }
    }
  }

  test::WorkDirectory Work;
  MainFrame* Frame;
};

TEST_F(MenuKeysTest, EveryMenuAndItemHasAnAccessKeyOfItsOwn) {
  const wxMenuBar& menus = *Frame->GetMenuBar();
  std::map<char, std::string> titles;
  for (std::size_t n = 0; n < menus.GetMenuCount(); ++n) {
    const wxString title = menus.GetMenuLabel(n);
    const char key = AccessKey(title);
    EXPECT_NE(key, 0) << title << " has no access key";
    if (key != 0 && !titles.emplace(key, title.utf8_string()).second) {
      ADD_FAILURE() << title << " shares its access key with " << titles[key];
    }
    ExpectAccessKeys(*menus.GetMenu(n), menus.GetMenuLabelText(n).utf8_string());
  }
}

// The guide's page of keys names every shortcut the menus hold.
TEST_F(MenuKeysTest, TheGuideListsEveryShortcut) {
  const std::string page =
      test::ReadFile(test::SourceDirectory() / "assets" / "help" / "keys.html");
  const std::vector<Shortcut> shortcuts = KeyboardShortcuts(*Frame->GetMenuBar());
  EXPECT_GT(shortcuts.size(), 20u);
  for (const Shortcut& shortcut : shortcuts) {
    if (shortcut.Does.rfind("Board: ", 0) == 0) {
      continue;  // the board's keys, written out in the guide's own words
    }
    EXPECT_NE(page.find("<kbd>" + shortcut.Keys + "</kbd>"), std::string::npos)
        << shortcut.Keys << " (" << shortcut.Does << ") is not in keys.html";
  }
}

}  // namespace
}  // namespace tarnel::gui
