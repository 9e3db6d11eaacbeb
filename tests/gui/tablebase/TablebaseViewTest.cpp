#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>
#include <vector>

#include "../board/WorkDirectory.hpp"
#include "gui/board/BoardPanel.hpp"
#include "gui/tablebase/TablebaseSettings.hpp"
#include "gui/tablebase/TablebaseView.hpp"
#include "tools/TarnelInstance.hpp"

namespace tarnel::gui {
namespace {

// Debian's gaviotatb package, the 3-piece tables.
const char* const kGaviotaFolder = "/usr/share/gaviotatb/gtb4";
// King and pawn: White's king on the sixth ahead of its pawn wins.
const char* const kKingAndPawn = "4k3/8/4K3/4P3/8/8/8/8 w - - 0 1";

class TablebaseViewTest : public ::testing::Test {
 protected:
  TablebaseViewTest()
      : Session(engine::EngineLimits(), kKingAndPawn),
        Frame(new wxFrame(nullptr, wxID_ANY, "board")),
        Board(new BoardPanel(Frame, Session)),
        Endings(*Frame, *Board, Session,
                [this](const std::string& sentence) { Told.push_back(sentence); }) {
    Board->OnGameChange([this] { Endings.Follow(); });  // as the window has its views follow
  }
  ~TablebaseViewTest() override { delete Frame; }

  test::WorkDirectory Work;
  play::GameSession Session;  // the game the panel shows, which outlives it
  wxFrame* Frame;
  BoardPanel* Board;
  TablebaseView Endings;
  std::vector<std::string> Told;
};

TEST_F(TablebaseViewTest, GivesEveryMovesResultAndPlaysTheOneClicked) {
  Endings.Open({kGaviotaFolder, ""});
  ASSERT_TRUE(Endings.Pane()->IsShown());
  EXPECT_EQ(Endings.Pane()->GetHeading().rfind("Win, mate in ", 0), 0u)
      << Endings.Pane()->GetHeading();
  const std::vector<std::string> rows = Endings.Pane()->GetRows();
  // The king's four moves back (d7, e7 and f7 are Black's king's); the pawn stands blocked.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows.front().find(" Win, mate in "), rows.front().find(' '));

  Endings.Pane()->ChooseRow(0);
  EXPECT_EQ(Session.G().GetPosition().SideToMove(), model::BLACK);
  EXPECT_EQ(Endings.Pane()->GetHeading().rfind("Loss, mated in ", 0), 0u)
      << Endings.Pane()->GetHeading();

  Endings.Show(false);  // the View menu's switch
  EXPECT_FALSE(Endings.Pane()->IsShown());
  Endings.Show(true);
  EXPECT_TRUE(Endings.Pane()->IsShown());
  EXPECT_TRUE(Told.empty());
}

TEST_F(TablebaseViewTest, AFolderWithoutTablesIsToldAndTheFoldersAreKept) {
  const std::string empty = Work.Path("none").string();
  Endings.Open({kGaviotaFolder, empty});
  ASSERT_EQ(Told.size(), 1u);
  EXPECT_EQ(Told[0], "No Syzygy tablebase in " + empty + ".");
  EXPECT_TRUE(Endings.Pane()->IsShown());  // Gaviota's tables still answer

  // The libraries hold one set of tables each: the next start's choice is read alone.
  TablebaseSettings next([] {});
  TarnelInstance::GetConfigManager().Configure();  // as the program does at its start
  EXPECT_EQ(next.Folders().Gaviota, kGaviotaFolder);
  EXPECT_EQ(next.Folders().Syzygy, empty);
}

}  // namespace
}  // namespace tarnel::gui
