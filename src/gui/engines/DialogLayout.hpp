#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace tarnel::gui {

// The layout the engine dialogs share: their body, under it the sentence that tells what
// came of the last action, and a row of the affirmative button and Cancel. Sets it as the
// dialog's sizer and gives it.
wxBoxSizer* LayOutWithVerdict(wxDialog& dialog, wxSizer* body, int bodyProportion,
                              wxStaticText* verdict, wxButton* affirmative);

}  // namespace tarnel::gui
