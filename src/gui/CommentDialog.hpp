#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <string>
#include <vector>

#include "model/notation/MoveAnnotation.hpp"

namespace tarnel::gui {

// The comment editor of one move: the words before it and after it, each in a field of
// several lines, and a palette of glyphs by group (the move, the position, the time). A
// glyph's button is pressed while the move has it; a move has one glyph of its quality and
// one assessment, so pressing one of these releases the other of its kind. Glyphs the
// palette does not hold are kept.
class CommentDialog : public wxDialog {
 public:
  // move is how the dialog names it: "Nf3".
  CommentDialog(wxWindow* parent, const std::string& move,
                const model::notation::MoveAnnotation& annotation);

  model::notation::MoveAnnotation Annotation() const;

  wxTextCtrl* BeforeField() const { return Before; }
  wxTextCtrl* AfterField() const { return After; }
  // The button of a glyph; none when the palette does not hold it.
  wxToggleButton* ButtonOf(int nag) const;
  // A click on a glyph's button.
  void Press(int nag);

 private:
  struct GlyphButton {
    int Nag;
    wxToggleButton* Button;
  };

  wxSizer* Palette(const std::vector<int>& given);
  // A glyph pressed releases the one of its kind pressed before.
  void ReleaseOthers(int nag);

  wxTextCtrl* Before = nullptr;
  wxTextCtrl* After = nullptr;
  std::vector<GlyphButton> Glyphs;
  std::vector<int> Unlisted;  // glyphs of the move the palette does not hold
};

}  // namespace tarnel::gui
