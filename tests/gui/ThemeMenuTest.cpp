// The Pieces and Board menus of the main window: names instead of paths, the theme in use
// checked, and the choice kept for the next start.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>

#include <boost/filesystem.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/WorkDirectory.hpp"
#include "board/controller/TestSheets.hpp"
#include "gui/MainFrame.hpp"
#include "gui/StatusLine.hpp"
#include "gui/board/BoardPanel.hpp"
#include "tools/TarnelInstance.hpp"

namespace tarnel::gui {
namespace {

namespace fs = boost::filesystem;

const std::string R = "\xEF\xBF\xBD";  // U+FFFD, the replacement character

// A window over a user directory that holds a few piece sheets, some with names that are
// not fit to show as they are, and more boards than the Board menu has room for.
class ThemeMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserRoot = TarnelInstance::GetConfigManager().GetRoots().front();
    ASSERT_EQ(UserRoot.string().rfind(fs::temp_directory_path().string(), 0), 0u)
        << "the test writes themes only into a user directory of its own";
    testing::WritePieceSheet(UserRoot / "pieces" / "wood_grain.png", 1);
    for (const char* name : {"\xff\xfe.png", "evil\tCtrl+Q", "glass & steel.png"}) {
      std::ofstream((UserRoot / "pieces" / name).string()) << "";
    }
    for (int n = 0; n < 150; ++n) {
      std::ofstream((UserRoot / "boards" / ("board" + std::to_string(n + 100) + ".png")).string())
          << "";
    }
  }

  // What the tests saved is forgotten: the manager takes the emptied file as its base.
  void TearDown() override {
    delete Frame;
    fs::remove_all(ConfigFile());
    std::ofstream(ConfigFile().string()) << "{}";
    EXPECT_EQ(TarnelInstance::GetConfigManager().Save(), std::nullopt);
    fs::remove(ConfigFile());
    for (const char* kind : {"pieces", "boards"}) {
      for (const auto& entry : fs::directory_iterator(UserRoot / kind)) {
        fs::remove_all(entry.path());
      }
    }
  }

  // A start of the program: the window, the configuration handed to its modules, then
  // what the window leaves for after its first paint, the theme lists among it.
  void Start() {
    delete Frame;
    Frame = new MainFrame("Tarnel", wxPoint(50, 50), wxSize(450, 340));
    TarnelInstance::GetConfigManager().Configure();
    wxTheApp->ProcessPendingEvents();
  }

  wxMenu* Menu(const char* title) const {
    return Frame->GetMenuBar()->GetMenu(Frame->GetMenuBar()->FindMenu(title));
  }

  static std::vector<std::string> Labels(wxMenu* menu) {
    std::vector<std::string> labels;
    for (const wxMenuItem* item : menu->GetMenuItems()) {
      labels.push_back(item->GetItemLabelText().utf8_string());
    }
    return labels;
  }

  static std::vector<std::string> Checked(wxMenu* menu) {
    std::vector<std::string> checked;
    for (const wxMenuItem* item : menu->GetMenuItems()) {
      EXPECT_TRUE(item->IsRadio());
      if (item->IsChecked()) {
        checked.push_back(item->GetItemLabelText().utf8_string());
      }
    }
    return checked;
  }

  void Choose(wxMenu* menu, const std::string& label) {
    const int id = menu->FindItem(wxString::FromUTF8(label));
    ASSERT_NE(id, wxNOT_FOUND) << label;
    menu->Check(id, true);
    wxCommandEvent event(wxEVT_MENU, id);
    Frame->ProcessWindowEvent(event);
  }

  Skin& ActiveSkin() const { return *Frame->GetBoard()->ToolBox().ActiveSkin; }

  test::WorkDirectory Work;
  fs::path UserRoot;
  static const fs::path& ConfigFile() { return TarnelInstance::GetConfigManager().GetConfigFile(); }
  MainFrame* Frame = nullptr;
};

TEST_F(ThemeMenuTest, ShowsNamesSortedWithinEachRootAndHarmlessly) {
  Start();
  EXPECT_EQ(Labels(Menu("Pieces")),
            (std::vector<std::string>{"Evil" + R + "Ctrl+Q", "Glass & steel", "Wood grain", R + R,
                                      "Bold contrast", "Cburnett", "Mirel bases", "Ruby pearl",
                                      "Serif ebony"}));
  const wxMenuItem* exit = Frame->GetMenuBar()->FindItem(wxID_EXIT);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->GetAccel(), nullptr) << "no theme name is a shortcut";
  for (const wxMenuItem* item : Menu("Pieces")->GetMenuItems()) {
    EXPECT_EQ(item->GetAccel(), nullptr) << item->GetItemLabelText().utf8_string();
  }
  EXPECT_EQ(Checked(Menu("Pieces")), std::vector<std::string>{"Cburnett"});
  EXPECT_EQ(Checked(Menu("Board")), std::vector<std::string>{"Mirel green"});
}

TEST_F(ThemeMenuTest, ManyUserBoardsLeaveTheBundledOnesListed) {
  Start();
  wxMenu* boards = Menu("Board");
  const std::vector<std::string> labels = Labels(boards);
  ASSERT_EQ(labels.size(), 100u);
  EXPECT_EQ(labels.front(), "Board100");
  EXPECT_EQ(std::vector<std::string>(labels.end() - 3, labels.end()),
            (std::vector<std::string>{"Mirel green", "Slate blue", "Walnut grain"}));
  EXPECT_EQ(boards->FindItemByPosition(0)->GetId(), ID_FirstBoardTheme);
  EXPECT_EQ(boards->FindItemByPosition(99)->GetId(), ID_LastBoardTheme);
}

TEST_F(ThemeMenuTest, AChoiceIsCheckedAndUsedAgainAtTheNextStart) {
  Start();
  Choose(Menu("Pieces"), "Wood grain");
  Choose(Menu("Board"), "Slate blue");
  const std::string wood = (UserRoot / "pieces" / "wood_grain.png").string();
  EXPECT_EQ(ActiveSkin().GetPiecesPath(), wood);
  EXPECT_EQ(ActiveSkin().GetSquaresPath(), "assets/boards/slate_blue.png");
  EXPECT_EQ(Checked(Menu("Pieces")), std::vector<std::string>{"Wood grain"});
  boost::property_tree::ptree saved;
  boost::property_tree::read_json(ConfigFile().string(), saved);
  // Stored by name within their data roots, so any working folder finds them.
  EXPECT_EQ(saved.get<std::string>("Themes.Pieces"), "wood_grain.png");
  EXPECT_EQ(saved.get<std::string>("Themes.Board"), "slate_blue.png");

  Start();
  EXPECT_EQ(ActiveSkin().GetPiecesPath(), wood);
  EXPECT_EQ(ActiveSkin().GetSquaresPath(), "assets/boards/slate_blue.png");
  const wxImage knight = ActiveSkin().Get('N')->ConvertToImage();
  EXPECT_PRED3(testing::Near,
               testing::PixelAt(knight, knight.GetWidth() / 2, knight.GetHeight() / 2),
               testing::TileColour('N', 1), 0);
  EXPECT_EQ(Checked(Menu("Pieces")), std::vector<std::string>{"Wood grain"});
  EXPECT_EQ(Checked(Menu("Board")), std::vector<std::string>{"Slate blue"});
}

TEST_F(ThemeMenuTest, AChoiceThatCannotBeSavedIsUsedAndToldInTheStatusBar) {
  Start();
  fs::create_directory(ConfigFile());
  Choose(Menu("Pieces"), "Wood grain");
  EXPECT_EQ(ActiveSkin().GetPiecesPath(), (UserRoot / "pieces" / "wood_grain.png").string());
  EXPECT_EQ(FindStatusLine(Frame)->GetText(),
            "The settings cannot be saved to \"" + ConfigFile().string() +
                "\": it cannot be read (it is not a regular file).");
}

}  // namespace
}  // namespace tarnel::gui
