/*
 * Takes one status line in a shown frame from a short text to a long one, through menu help and
 * back, comparing later heights and texts with those noted earlier, so the steps depend on their
 * order.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "gui/StatusLine.hpp"

namespace tarnel::gui {
namespace {

TEST(StatusLineTest, WrapsALongTextAndGrowsThenShrinksAgain) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "status", wxDefaultPosition, wxSize(450, 340));
  auto* line = new StatusLine(frame);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // The spacer takes the spare height; the line, at proportion 0, gets its minimum height and the
  // full width.
  sizer->AddStretchSpacer();
  sizer->Add(line, 0, wxEXPAND);
  frame->SetSizer(sizer);
  frame->Show();
  frame->Layout();

  ShowInStatusBar(frame, "White to move.");
  EXPECT_EQ(line->GetShownText(), "White to move.");
  const int oneLine = line->GetMinSize().y;

  const std::string sentence =
      "Engine \"/usr/games/an-engine-with-a-long-name\" played \"e8e6\", which is not a legal "
      "move here; you move Black. Last move: e2e4. Black to move.";
  ShowInStatusBar(frame, sentence);
  const wxString shown = line->GetShownText();
  EXPECT_GE(shown.Freq('\n'), 1u);
  // The '\0' turns off wxSplit's escape character, so a backslash before a line break would not
  // join two rows.
  for (const wxString& row : wxSplit(shown, '\n', '\0')) {
    EXPECT_LE(line->GetTextExtent(row).x, line->GetSize().x) << row;
  }
  EXPECT_EQ(line->GetText(), sentence) << "every word is kept";
  EXPECT_GT(line->GetMinSize().y, oneLine);
  frame->Layout();
  EXPECT_EQ(line->GetSize().y, line->GetMinSize().y) << "the sizer gives the line its rows";

  line->ShowHelp("Open a game from a PGN file");
  EXPECT_EQ(line->GetText(), "Open a game from a PGN file");
  line->EndHelp();
  EXPECT_EQ(line->GetText(), sentence) << "the text is back once the menu is closed";

  ShowInStatusBar(frame, "White to move.");
  EXPECT_EQ(line->GetMinSize().y, oneLine);
  // Destroying the frame also deletes its child line and its sizer.
  frame->Destroy();
}

}  // namespace
}  // namespace tarnel::gui
