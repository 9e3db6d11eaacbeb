#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <chrono>
#include <string>

#include "gui/analysis/AnalysisPane.hpp"
#include "model/notation/San.hpp"

namespace tarnel::gui {
namespace {

// A long line in a narrow pane wraps: the moves of its second row are drawn, and a click
// on one enters the line up to it; a shorter line in its place no longer wraps.
TEST(AnalysisPaneTest, ALongLineWrapsAtThePanesEdge) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "pane", wxDefaultPosition, wxSize(260, 200));
  auto* pane = new AnalysisPane(frame);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(pane, 1, wxEXPAND);
  frame->SetSizer(sizer);
  frame->Show();
  frame->Layout();

  ShownAnalysis analysis;
  AnalysisLine line;
  line.Evaluation = model::PositionEvaluation{};
  line.Depth = 20;
  line.Text = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6";
  analysis.Lines.push_back(line);
  pane->ShowAnalysis("Scripted", analysis);

  // The window that draws the lines is the pane's child that is neither text nor choice.
  wxWindow* lines = nullptr;
  for (wxWindow* child : pane->GetChildren()) {
    if (wxString(child->GetClassInfo()->GetClassName()) == "wxWindow") {
      lines = child;
    }
  }
  ASSERT_NE(lines, nullptr);
  ASSERT_LT(lines->GetClientSize().GetWidth(), 300);
  std::size_t chosen = 0;
  pane->OnLineChosen([&chosen](std::size_t, std::size_t moves) { chosen = moves; });
  const int rowHeight = lines->GetCharHeight() + 2;
  // The moves a click along a row enters the line up to, the first found; none when the row
  // holds no move.
  const auto clickRow = [&](int row) {
    chosen = 0;
    for (int x = 2; x < lines->GetClientSize().GetWidth() && chosen == 0; x += 3) {
      wxMouseEvent click(wxEVT_LEFT_DOWN);
      click.SetPosition(wxPoint(x, 2 + row * rowHeight + rowHeight / 2));
      click.SetEventObject(lines);
      lines->GetEventHandler()->ProcessEvent(click);
    }
    return chosen;
  };
  // The pane is drawn once the window is on the screen.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (clickRow(0) == 0 && std::chrono::steady_clock::now() < end) {
    lines->Refresh();
    lines->Update();
    wxTheApp->Yield();
  }
  ASSERT_EQ(clickRow(0), 1u);
  EXPECT_GT(clickRow(1), 3u);  // a move past the first row's

  // The line replaced by a short one: its words are measured again, and the second row
  // holds no move any more.
  analysis.Lines[0].Text = "1. d4";
  pane->ShowAnalysis("Scripted", analysis);
  const auto shortEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (clickRow(1) != 0 && std::chrono::steady_clock::now() < shortEnd) {
    lines->Refresh();
    lines->Update();
    wxTheApp->Yield();
  }
  EXPECT_EQ(clickRow(1), 0u);
  EXPECT_EQ(clickRow(0), 1u);
  frame->Destroy();
}

}  // namespace
}  // namespace tarnel::gui
