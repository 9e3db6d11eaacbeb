/*
 * Builds a modal editor for one move's annotation and gives the edited result back as a new
 * MoveAnnotation. The constructor fills both text fields and lets Palette create the toggle
 * buttons, which records each in Glyphs and puts nags without a button in Unlisted. From then on
 * the controls hold the state: Annotation reads the fields and buttons whenever it is called, and
 * the annotation passed in is not changed. Clicks and Press both end in ReleaseOthers, which keeps
 * exclusive glyphs apart.
 */
#include "gui/CommentDialog.hpp"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/wrapsizer.h>

#include <algorithm>

#include "model/notation/Nag.hpp"

namespace tarnel::gui {

namespace {

bool Holds(const std::vector<int>& nags, int nag) {
  return std::find(nags.begin(), nags.end(), nag) != nags.end();
}

wxTextCtrl* CommentField(wxWindow* parent, const std::string& text) {
  return new wxTextCtrl(parent, wxID_ANY, wxString::FromUTF8(text), wxDefaultPosition,
                        wxSize(420, 90), wxTE_MULTILINE);
}

// The glyph as its button shows it: a glyph that stands for either side ("↑", the
// initiative) with the side's letter, "↑ W".
wxString ButtonText(const model::notation::NagGroup& group,
                    const model::notation::NagChoice& choice) {
  const wxString glyph = wxString::FromUTF8(choice.Text);
  const auto sameGlyph = [&choice](const model::notation::NagChoice& other) {
    return other.Nag != choice.Nag && std::string(other.Text) == choice.Text;
  };
  // Only a glyph that another nag of the same group shares needs the letter; one that is alone in
  // its group is shown bare.
  if (std::none_of(group.Choices.begin(), group.Choices.end(), sameGlyph)) {
    return glyph;
  }
  // Tests for the prefix "White" in the untranslated meaning, so the choice of letter does not
  // depend on the user's language. Any other beginning gives B.
  const bool white = std::string(choice.Meaning).rfind("White", 0) == 0;
  return glyph + " " + (white ? _("W") : _("B"));
}

}  // namespace

CommentDialog::CommentDialog(wxWindow* parent, const std::string& move,
                             const model::notation::MoveAnnotation& annotation)
    : wxDialog(parent, wxID_ANY, _("Comment"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* about = new wxStaticText(
      this, wxID_ANY, wxString::Format(_("Comment on the move %s"), wxString::FromUTF8(move)));
  about->SetFont(about->GetFont().Bold());
  sizer->Add(about, 0, wxLEFT | wxTOP, 10);
  Before = CommentField(this, annotation.Before);
  After = CommentField(this, annotation.After);
  sizer->Add(new wxStaticText(this, wxID_ANY, _("Before the move:")), 0, wxLEFT | wxTOP, 10);
  sizer->Add(Before, 1, wxEXPAND | wxALL, 10);
  sizer->Add(new wxStaticText(this, wxID_ANY, _("After the move:")), 0, wxLEFT, 10);
  sizer->Add(After, 1, wxEXPAND | wxALL, 10);
  sizer->Add(Palette(annotation.Nags), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  sizer->Add(new wxStaticText(this, wxID_ANY, _("Ctrl+Return: done")), 0, wxLEFT | wxRIGHT, 10);
  sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(sizer);
  After->SetFocus();
  // Return starts a line in a field; Ctrl+Return is done, as the OK button.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    const bool done = event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER;
    if (done && event.ControlDown()) {
      // EndModal requires that the dialog was opened with ShowModal.
      EndModal(wxID_OK);
    } else {
      // Passes the key on, so that a plain Return still reaches the field and other keys work as
      // usual.
      event.Skip();
    }
  });
}

// Fills Glyphs and Unlisted besides building the sizer, so it is to run once per dialog: a second
// call would append to both lists again.
wxSizer* CommentDialog::Palette(const std::vector<int>& given) {
  auto* palette = new wxBoxSizer(wxVERTICAL);
  for (const model::notation::NagGroup& group : model::notation::NagGroups()) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxGetTranslation(group.Name));
    auto* buttons = new wxWrapSizer(wxHORIZONTAL);
    for (const model::notation::NagChoice& choice : group.Choices) {
      auto* button = new wxToggleButton(box->GetStaticBox(), wxID_ANY, ButtonText(group, choice),
                                        wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
      button->SetToolTip(wxGetTranslation(choice.Meaning));
      button->SetValue(Holds(given, choice.Nag));
      button->Bind(wxEVT_TOGGLEBUTTON,
                   [this, nag = choice.Nag](wxCommandEvent&) { ReleaseOthers(nag); });
      buttons->Add(button, 0, wxALL, 2);
      // The order of this list is the order in which Annotation writes the nags.
      Glyphs.push_back({choice.Nag, button});
    }
    box->Add(buttons, 0, wxEXPAND);
    palette->Add(box, 0, wxEXPAND | wxBOTTOM, 4);
  }
  // Runs after the buttons are made, since ButtonOf searches Glyphs. With nags 1 and 999 given and
  // a button only for 1, Unlisted becomes {999}.
  for (const int nag : given) {
    if (ButtonOf(nag) == nullptr) {
      Unlisted.push_back(nag);
    }
  }
  return palette;
}

wxToggleButton* CommentDialog::ButtonOf(int nag) const {
  for (const GlyphButton& glyph : Glyphs) {
    if (glyph.Nag == nag) {
      return glyph.Button;
    }
  }
  return nullptr;
}

void CommentDialog::Press(int nag) {
  if (wxToggleButton* button = ButtonOf(nag)) {
    // SetValue sends no toggle event, so the handler bound in Palette does not run and the others
    // have to be released here.
    button->SetValue(!button->GetValue());
    ReleaseOthers(nag);
  }
}

// The nag must have a button, as the result of ButtonOf is used unchecked; Press tests this first,
// and the click handlers pass nags that have one.
void CommentDialog::ReleaseOthers(int nag) {
  // A button that was just let go releases nothing, so a move may end up with no glyph of a kind.
  if (!ButtonOf(nag)->GetValue()) {
    return;
  }
  for (const GlyphButton& glyph : Glyphs) {
    // Two glyphs are of one kind when ExclusiveNags gives equal results for them.
    if (glyph.Nag != nag &&
        model::notation::ExclusiveNags(glyph.Nag) == model::notation::ExclusiveNags(nag)) {
      glyph.Button->SetValue(false);
    }
  }
}

// The move's quality first, as players write "Nf3! +=", then the palette's order.
model::notation::MoveAnnotation CommentDialog::Annotation() const {
  model::notation::MoveAnnotation annotation;
  annotation.Before = Before->GetValue().utf8_string();
  annotation.After = After->GetValue().utf8_string();
  for (const GlyphButton& glyph : Glyphs) {
    if (glyph.Button->GetValue()) {
      annotation.Nags.push_back(glyph.Nag);
    }
  }
  // Nags without a button go last, in the order they were given, so editing does not lose them.
  annotation.Nags.insert(annotation.Nags.end(), Unlisted.begin(), Unlisted.end());
  return annotation;
}

}  // namespace tarnel::gui
