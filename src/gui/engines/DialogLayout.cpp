/*
 * Stacks body, verdict and buttons in one column, where a bodyProportion of 1 gives the body the
 * spare height and 0 leaves it at its own.
 */
#include "gui/engines/DialogLayout.hpp"

namespace tarnel::gui {

wxBoxSizer* LayOutWithVerdict(wxDialog& dialog, wxSizer* body, int bodyProportion,
                              wxStaticText* verdict, wxButton* affirmative) {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // Takes the spare width, which pushes both buttons to the right.
  buttons->AddStretchSpacer();
  buttons->Add(affirmative);
  buttons->Add(new wxButton(&dialog, wxID_CANCEL, _("Cancel")), 0, wxLEFT, 8);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(body, bodyProportion, wxEXPAND | wxALL, 12);
  sizer->Add(verdict, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 12);
  dialog.SetSizer(sizer);
  return sizer;
}

}  // namespace tarnel::gui
