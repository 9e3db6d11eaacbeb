/*
 * Builds the main window over a temporary user directory filled with theme files, then checks its
 * menu bar, the shortcuts of the Annotate menu and the board's place when the status text wraps.
 * The themes have to be on disk before the window is built. HOME stays the same for the whole
 * process, so TearDown empties the theme directories again for the tests that follow.
 */
#include <gtest/gtest.h>
#include <wx/menu.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "WorkDirectory.hpp"
#include "gui/AnnotationMenu.hpp"
#include "gui/MainFrame.hpp"
#include "gui/StatusLine.hpp"
#include "gui/board/BoardPanel.hpp"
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
    // rfind with position 0 tests whether the path starts with the temporary directory. On failure
    // SetUp ends before anything is written, Frame stays null, and TearDown therefore deletes
    // nothing.
    ASSERT_EQ(UserRoot.string().rfind(temp, 0), 0u)
        << "the test writes themes only into a user directory of its own";
    // Includes a name with an ampersand, which menu labels use to mark access keys, and one
    // without an extension.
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

  // Opening the stream creates an empty file. The directory has to exist already, since a stream
  // that fails to open does so silently.
  static void Touch(const boost::filesystem::path& file) { std::ofstream(file.string()) << ""; }

  test::WorkDirectory Work;
  boost::filesystem::path UserRoot;
  MainFrame* Frame = nullptr;
};

TEST_F(ThemeMenusTest, MenuBarReadsFilePiecesBoardViewGameEngineDatabaseAnnotateAndHelpLast) {
  const auto* bar = Frame->GetMenuBar();
  ASSERT_EQ(bar->GetMenuCount(), 9u);
  const std::vector<std::string> expected = {"File",   "Pieces",   "Board",    "View", "Game",
                                             "Engine", "Database", "Annotate", "Help"};
  for (std::size_t n = 0; n < expected.size(); ++n) {
    EXPECT_EQ(bar->GetMenuLabelText(n).utf8_string(), expected[n]);
  }
}

// Every item of the Annotate menu has a key of its own, and none is Take back's.
TEST_F(ThemeMenusTest, AnnotationKeysAreDistinctAndLeaveTakeBacksAlone) {
  const auto* bar = Frame->GetMenuBar();
  const wxMenuItem* takeBack = bar->FindItem(ID_TakeBack);
  ASSERT_NE(takeBack, nullptr);
  // GetAccel returns a new object that the caller has to delete.
  const std::unique_ptr<wxAcceleratorEntry> takeBackKey(takeBack->GetAccel());
  // Starting the set with Take back's key makes a clash with it fail the same insertion as a clash
  // between two annotation keys.
  std::set<std::string> keys{takeBackKey->ToString().utf8_string()};
  std::vector<int> ids = {ID_Comment, ID_UndoEdit};
  // Symbol ids follow one another without gaps, so the first id the bar does not know ends the
  // list. The total of 16 is the two ids above plus 14 symbols.
  for (int id = ID_FirstSymbol; bar->FindItem(id) != nullptr; ++id) {
    ids.push_back(id);
  }
  EXPECT_EQ(ids.size(), 16u);
  for (int id : ids) {
    const std::unique_ptr<wxAcceleratorEntry> accel(bar->FindItem(id)->GetAccel());
    ASSERT_TRUE(accel) << id;
    EXPECT_TRUE(keys.insert(accel->ToString().utf8_string()).second) << accel->ToString();
  }
  const std::unique_ptr<wxAcceleratorEntry> undoKey(bar->FindItem(ID_UndoEdit)->GetAccel());
  EXPECT_EQ(undoKey->GetKeyCode(), WXK_BACK);
}

// Searches depth first, testing a child before its own children, and returns null when no board is
// found.
BoardPanel* FindBoard(wxWindow& window) {
  for (wxWindow* child : window.GetChildren()) {
    if (auto* board = dynamic_cast<BoardPanel*>(child)) {
      return board;
    }
    if (BoardPanel* board = FindBoard(*child)) {
      return board;
    }
  }
  return nullptr;
}

// A sentence that needs a second row leaves the board where it stood, as large as it was.
TEST_F(ThemeMenusTest, TheBoardKeepsItsPlaceWhenTheStatusLineWraps) {
  Frame->Show();
  // Layout and the pending events come first, so that the rectangle taken below is the settled
  // one.
  Frame->Layout();
  wxTheApp->ProcessPendingEvents();
  BoardPanel* board = FindBoard(*Frame);
  ASSERT_NE(board, nullptr);
  // Combines the position of the board's parent with the board's own size, so both a shift and a
  // resize would show.
  const wxRect before(board->GetParent()->GetPosition(), board->GetSize());
  ShowInStatusBar(
      Frame,
      "Engine \"/usr/games/an-engine\" played \"e8e6\", which is not a legal move here. "
      "Last move: e2e4. Black to move.");
  // Without a line break in the shown text the comparison below would prove nothing.
  ASSERT_GE(FindStatusLine(Frame)->GetShownText().Freq('\n'), 1u) << "the sentence wraps";
  wxTheApp->ProcessPendingEvents();
  Frame->Layout();
  EXPECT_EQ(wxRect(board->GetParent()->GetPosition(), board->GetSize()), before);
}

}  // namespace
}  // namespace tarnel::gui
