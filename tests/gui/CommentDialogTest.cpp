#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

#include "gui/CommentDialog.hpp"

namespace tarnel::gui {
namespace {

// A move's annotation in the editor: the words in fields of several lines, the glyphs it
// has pressed in the palette; a glyph pressed releases the one of its kind (the move's
// quality, the assessment), the others add to it, and a glyph the palette lacks is kept.
TEST(CommentDialogTest, ThePaletteKeepsOneGlyphOfEachKindAndTheWordsOnSeveralLines) {
  wxFrame frame(nullptr, wxID_ANY, "board");
  model::notation::MoveAnnotation given;
  given.Before = "Before it";
  given.After = "After it";
  given.Nags = {2, 16, 146};
  CommentDialog dialog(&frame, "Nf3", given);
  EXPECT_TRUE(dialog.BeforeField()->IsMultiLine());
  EXPECT_TRUE(dialog.AfterField()->IsMultiLine());
  ASSERT_NE(dialog.ButtonOf(2), nullptr);
  EXPECT_TRUE(dialog.ButtonOf(2)->GetValue());
  EXPECT_TRUE(dialog.ButtonOf(16)->GetValue());
  EXPECT_FALSE(dialog.ButtonOf(1)->GetValue());
  EXPECT_EQ(dialog.ButtonOf(146), nullptr);
  EXPECT_EQ(dialog.Annotation().Nags, given.Nags);

  const struct {
    int Pressed;
    std::vector<int> Nags;
  } presses[] = {
      {4, {4, 16, 146}},             // the move's quality: "??" for "?"
      {18, {4, 18, 146}},            // the assessment: "+−" for "±"
      {36, {4, 18, 36, 146}},        // the initiative, beside the assessment
      {138, {4, 18, 36, 138, 146}},  // the time
      {4, {18, 36, 138, 146}},       // pressed again, released
  };
  for (const auto& press : presses) {
    dialog.Press(press.Pressed);
    EXPECT_EQ(dialog.Annotation().Nags, press.Nags) << press.Pressed;
  }

  dialog.AfterField()->SetValue("First line\nsecond line");
  EXPECT_EQ(dialog.Annotation().After, "First line\nsecond line");
  EXPECT_EQ(dialog.Annotation().Before, "Before it");
}

}  // namespace
}  // namespace tarnel::gui
