#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <set>
#include <tuple>
#include <vector>

#include "gui/analysis/EvaluationGraph.hpp"
#include "model/notation/Nag.hpp"

namespace tarnel::gui {
namespace {

const wxSize kSize(320, 80);

// Four moves of an even game, each with "[%eval 0.00]"; the glyph of each move, 0 for none.
class EvaluationGraphTest : public ::testing::Test {
 protected:
  EvaluationGraphTest()
      : Frame(new wxFrame(nullptr, wxID_ANY, "graph")),
        Graph(new EvaluationGraph(Frame, [](const model::GameState&) {})) {}
  ~EvaluationGraphTest() override { Frame->Destroy(); }

  wxImage Drawn(const std::vector<int>& nags) {
    model::Game game(model::kStartFen);
    const char* moves[][2] = {{"e2", "e4"}, {"e7", "e5"}, {"d1", "h5"}, {"b8", "c6"}};
    for (std::size_t move = 0; move < 4; ++move) {
      game.Move(model::Coord(moves[move][0]), model::Coord(moves[move][1]));
      game.AddComment("[%eval 0.00]");
      if (nags[move] != 0) {
        game.AddNag(nags[move]);
      }
    }
    game.ToStart();
    EXPECT_TRUE(Graph->Follow(game));
    wxBitmap bitmap(kSize);
    {
      wxMemoryDC dc(bitmap);
      Graph->Draw(dc, kSize);
    }
    return bitmap.ConvertToImage();
  }

  static std::tuple<int, int, int> Pixel(const wxImage& image, wxPoint at) {
    return {image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y)};
  }

  wxFrame* Frame;
  EvaluationGraph* Graph;
};

// Each of "?!", "?" and "??" puts a dot of its own colour on the curve at its move; an
// unmarked move has none.
TEST_F(EvaluationGraphTest, MistakesAreDotsOfThreeColours) {
  const wxImage plain = Drawn({0, 0, 0, 0});
  const wxImage marked = Drawn(
      {model::notation::kDubiousMove, model::notation::kMistake, model::notation::kBlunder, 0});
  std::set<std::tuple<int, int, int>> colours;
  for (std::size_t move = 0; move < 3; ++move) {
    const wxPoint dot = Graph->MistakeAt(move, kSize) + wxPoint(1, 1);
    EXPECT_NE(Pixel(marked, dot), Pixel(plain, dot)) << "move " << move;
    colours.insert(Pixel(marked, dot));
  }
  EXPECT_EQ(colours.size(), 3u);
  const wxPoint unmarked = Graph->MistakeAt(3, kSize) + wxPoint(-4, 1);
  EXPECT_EQ(Pixel(marked, unmarked), Pixel(plain, unmarked));
}

// The scale's labels are drawn at the left end of the gridlines of one and three pawns for
// either side: there the rows differ from the same rows in the middle of the even curve.
TEST_F(EvaluationGraphTest, TheScaleIsLabelledAtEachGridline) {
  const wxImage image = Drawn({0, 0, 0, 0});
  for (const int pawns : EvaluationGraph::kGridPawns) {
    const double share = model::BarShare(EvaluationGraph::GridEvaluation(pawns));
    const int gridline = static_cast<int>(kSize.y * (1 - share));
    int ink = 0;
    for (int y = gridline - 3; y <= gridline + 3; ++y) {
      for (int x = 2; x < 18; ++x) {  // clear of the curve's edge at the left
        ink += Pixel(image, wxPoint(x, y)) != Pixel(image, wxPoint(kSize.x / 2 + 8 + x, y));
      }
    }
    EXPECT_GT(ink, 10) << "no label at " << pawns;
  }
}

}  // namespace
}  // namespace tarnel::gui
