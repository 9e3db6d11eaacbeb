#include <gtest/gtest.h>
#include <wx/frame.h>

#include "gui/StatusLine.hpp"

namespace tarnel::gui {
namespace {

TEST(StatusLineTest, WrapsALongTextAndGrowsThenShrinksAgain) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "status", wxDefaultPosition, wxSize(450, 340));
  auto* line = new StatusLine(frame);
  frame->SetStatusBar(line);
  frame->Show();

  ShowInStatusBar(frame, "White to move.");
  EXPECT_EQ(line->GetStatusText(), "White to move.");
  const int oneLine = line->GetSize().y;

  const std::string sentence =
      "Engine \"/usr/games/an-engine-with-a-long-name\" played \"e8e6\", which is not a legal "
      "move here; you move Black. Last move: e2e4. Black to move.";
  ShowInStatusBar(frame, sentence);
  const wxString shown = line->GetStatusText();
  EXPECT_GE(shown.Freq('\n'), 1u);
  for (const wxString& row : wxSplit(shown, '\n', '\0')) {
    EXPECT_LE(line->GetTextExtent(row).x, line->GetSize().x) << row;
  }
  wxString joined = shown;
  joined.Replace("\n", " ");
  EXPECT_EQ(joined.utf8_string(), sentence) << "every word is kept";
  EXPECT_GT(line->GetSize().y, oneLine);

  ShowInStatusBar(frame, "White to move.");
  EXPECT_EQ(line->GetSize().y, oneLine);
  frame->Destroy();
}

}  // namespace
}  // namespace tarnel::gui
