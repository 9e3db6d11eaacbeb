#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>

#include "WorkDirectory.hpp"
#include "board/controller/TestSheets.hpp"
#include "gui/MainFrame.hpp"
#include "gui/board/BoardPanel.hpp"

namespace tarnel::gui {
namespace {

using model::Coord;
using testing::Near;
using testing::PixelAt;

// The View menu of a window that is never shown; its board is painted into a bitmap of
// 400 × 400 pixels: squares of 46 pixels, a8's corner at (16, 16).
class ViewMenuTest : public ::testing::Test {
 protected:
  ViewMenuTest() : Frame(new MainFrame("Tarnel", wxPoint(50, 50), wxSize(450, 340))) {}
  ~ViewMenuTest() override { delete Frame; }

  wxMenu* View() { return Frame->GetMenuBar()->GetMenu(Frame->GetMenuBar()->FindMenu("View")); }

  BoardPanel* Panel() { return Frame->GetBoard(); }

  // What choosing the item does: its check mark flips and the frame hears of it.
  void Choose(int id) {
    const bool checked = !View()->IsChecked(id);
    View()->Check(id, checked);
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetInt(checked ? 1 : 0);
    Frame->GetEventHandler()->ProcessEvent(event);
  }

  wxImage Paint() {
    wxBitmap canvas(400, 400, 24);
    {
      wxMemoryDC dc(canvas);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      Panel()->render(dc);
    }
    return canvas.ConvertToImage();
  }

  // Pixels of the margin left of the board that are not the background.
  static int MarkedInLeftMargin(const wxImage& image) {
    int marked = 0;
    for (int y = 16; y < 384; ++y) {
      for (int x = 0; x < 16; ++x) {
        marked += Near(PixelAt(image, x, y), *wxWHITE, 30) ? 0 : 1;
      }
    }
    return marked;
  }

  test::WorkDirectory Work;
  MainFrame* Frame;
};

TEST_F(ViewMenuTest, CoordinatesAndAnimationAreCheckItemsOnAtTheStart) {
  ASSERT_NE(Frame->GetMenuBar()->FindMenu("View"), wxNOT_FOUND);
  ASSERT_NE(Panel(), nullptr);
  for (const int id : {ID_ViewCoordinates, ID_ViewAnimation}) {
    EXPECT_TRUE(View()->FindItem(id)->IsCheckable()) << id;
    EXPECT_TRUE(View()->IsChecked(id)) << id;
  }
  EXPECT_EQ(View()->GetLabelText(ID_ViewCoordinates), "Coordinates");
  EXPECT_EQ(View()->GetLabelText(ID_ViewAnimation), "Animation");
}

TEST_F(ViewMenuTest, CoordinatesComeAndGoWithTheirItem) {
  EXPECT_GT(MarkedInLeftMargin(Paint()), 20);
  Choose(ID_ViewCoordinates);
  EXPECT_EQ(MarkedInLeftMargin(Paint()), 0);
  Choose(ID_ViewCoordinates);
  EXPECT_GT(MarkedInLeftMargin(Paint()), 20);
}

TEST_F(ViewMenuTest, WithoutAnimationAStepShowsThePieceOnItsSquareAtOnce) {
  Frame->GetSession().Move(Coord("e2"), Coord("e4"));
  Paint();
  Choose(ID_ViewAnimation);
  Frame->GetSession().G().Previous();
  const wxImage image = Paint();
  const wxPoint e2(16 + 4 * 46 + 23, 16 + 6 * 46 + 29);  // the white pawn's body
  EXPECT_PRED3(Near, PixelAt(image, e2.x, e2.y), *wxWHITE, 10);
}

}  // namespace
}  // namespace tarnel::gui
