/*
 * Puts one status line through a short sentence, a wrapped one, a cut one and a menu help text
 * inside a real frame. The steps share that line and build on each other: the height measured
 * first is the reference for the later sentences, and the help step needs the longest sentence
 * still in place.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

#include "gui/StatusLine.hpp"

namespace tarnel::gui {
namespace {

// A window without a tooltip gives an empty string, so callers can compare the result without a
// null check.
wxString ToolTipOf(const wxWindow& window) {
  const wxToolTip* tip = window.GetToolTip();
  return tip == nullptr ? wxString() : tip->GetTip();
}

// The line keeps the height of two rows whatever it shows, so that what stands above it
// never moves; a sentence of more rows is cut with an ellipsis and kept whole in the tooltip.
TEST(StatusLineTest, KeepsItsHeightWhileTheSentenceWrapsOrIsCut) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "status", wxDefaultPosition, wxSize(450, 340));
  auto* line = new StatusLine(frame);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddStretchSpacer();
  // Proportion 0 leaves the spare height to the spacer above.
  sizer->Add(line, 0, wxEXPAND);
  frame->SetSizer(sizer);
  frame->Show();
  frame->Layout();

  ShowInStatusBar(frame, "White to move.");
  EXPECT_EQ(line->GetShownText(), "White to move.");
  EXPECT_EQ(ToolTipOf(*line), "");
  const int height = line->GetSize().y;
  EXPECT_GE(height, 2 * line->GetCharHeight());

  const std::string twoRows =
      "Engine \"/usr/games/an-engine\" played \"e8e6\", which is not a legal move here. Last "
      "move: e2e4. Black to move.";
  const std::string manyRows = twoRows + " " + twoRows + " " + twoRows;
  for (const std::string& sentence : {twoRows, manyRows}) {
    SCOPED_TRACE(sentence);
    ShowInStatusBar(frame, sentence);
    frame->Layout();
    // The '\0' turns off wxSplit's default backslash escape, so only line breaks separate rows.
    const wxArrayString rows = wxSplit(line->GetShownText(), '\n', '\0');
    EXPECT_EQ(rows.size(), 2u);
    for (const wxString& row : rows) {
      EXPECT_LE(line->GetTextExtent(row).x, line->GetSize().x) << row;
    }
    EXPECT_EQ(line->GetText(), sentence) << "every word is kept";
    EXPECT_EQ(line->GetSize().y, height) << "the line keeps its place";
  }
  // The loop ended with manyRows, so that sentence is the one examined here.
  EXPECT_TRUE(line->GetShownText().EndsWith(wxString::FromUTF8("\u2026")));
  EXPECT_EQ(ToolTipOf(*line), wxString::FromUTF8(manyRows));

  line->ShowHelp("Open a game from a PGN file");
  EXPECT_EQ(line->GetText(), "Open a game from a PGN file");
  line->EndHelp();
  EXPECT_EQ(line->GetText(), manyRows) << "the text is back once the menu is closed";

  ShowInStatusBar(frame, "White to move.");
  EXPECT_EQ(ToolTipOf(*line), "") << "a sentence shown whole needs no tooltip";
  frame->Destroy();
}

}  // namespace
}  // namespace tarnel::gui
