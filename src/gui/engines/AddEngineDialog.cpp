/*
 * Turns a typed command line and folder into a kept engine, but only after the program has been
 * checked in the background. OnAdd parses the two fields and starts the check; its answer comes
 * back later to Checked, which either tells the refusal and leaves the dialog open for another
 * try, or fills Added and ends the dialog.
 */
#include "gui/engines/AddEngineDialog.hpp"

#include <wx/button.h>
#include <wx/sizer.h>

#include "base/DisplayText.hpp"
#include "base/Translation.hpp"
#include "base/log.hpp"
#include "engine/EngineCommandLine.hpp"
#include "gui/engines/DialogLayout.hpp"

namespace tarnel::gui {

AddEngineDialog::AddEngineDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Add engine")),
      Check([this](const engine::EngineCheck& check) { Checked(check); }) {
  auto* fields = new wxFlexGridSizer(2, wxSize(8, 8));
  fields->AddGrowableCol(1);
  fields->Add(new wxStaticText(this, wxID_ANY, _("Command line:")), 0, wxALIGN_CENTER_VERTICAL);
  CommandLine =
      new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(360, -1), wxTE_PROCESS_ENTER);
  CommandLine->SetHint(_("/usr/games/stockfish, or ssh bighost stockfish"));
  fields->Add(CommandLine, 1, wxEXPAND);
  fields->Add(new wxStaticText(this, wxID_ANY, _("Working folder:")), 0, wxALIGN_CENTER_VERTICAL);
  Folder = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  Folder->SetHint(_("the program's own"));
  fields->Add(Folder, 1, wxEXPAND);
  Verdict = new wxStaticText(this, wxID_ANY, "");
  AddButton = new wxButton(this, wxID_ANY, _("Add"));
  LayOutWithVerdict(*this, fields, 0, Verdict, AddButton)->SetSizeHints(this);
  AddButton->SetDefault();
  // The button has no standard id, so pressing it does not close the dialog by itself; only
  // Checked ends it with wxID_OK.
  AddButton->Bind(wxEVT_BUTTON, &AddEngineDialog::OnAdd, this);
  // With wxTE_PROCESS_ENTER a field gets the Enter key itself instead of pressing the default
  // button, so both fields are bound to the same handler.
  CommandLine->Bind(wxEVT_TEXT_ENTER, &AddEngineDialog::OnAdd, this);
  Folder->Bind(wxEVT_TEXT_ENTER, &AddEngineDialog::OnAdd, this);
  CommandLine->SetFocus();
}

void AddEngineDialog::OnAdd(wxCommandEvent&) {
  // Enter in a field still arrives here while the button is disabled. A second Start would replace
  // the running check's future, and that would block the window until the first check ended.
  if (Check.IsRunning()) {
    return;
  }
  std::string refusal;
  const auto command = engine::CommandFromLine(CommandLine->GetValue().utf8_string(),
                                               Folder->GetValue().utf8_string(), refusal);
  if (!command) {
    Tell(refusal);
    return;
  }
  Tell(Filled(Translated("Asking %1% whether it is a UCI engine\u2026"),
              {command->program.string()}));
  AddButton->Disable();
  Check.Start(*command);
}

void AddEngineDialog::Checked(const engine::EngineCheck& check) {
  AddButton->Enable();
  if (!check.refusal.empty()) {
    const std::string refusal = engine::RefusalSentence(check);
    BOOST_LOG_TRIVIAL(warning) << "Engine not added: " << refusal;
    Tell(refusal);
    return;
  }
  Added = KeptEngineOf(check, engine::ThisMachine());
  EndModal(wxID_OK);
}

void AddEngineDialog::Tell(const std::string& sentence) {
  Verdict->SetLabel(wxString::FromUTF8(PrintableText(sentence)));
  // The 24 is the verdict's left and right border of 12 each in the shared layout. Wrapping can
  // change the number of lines, so the dialog is fitted again afterwards.
  Verdict->Wrap(GetClientSize().GetWidth() - 24);
  GetSizer()->Fit(this);
}

}  // namespace tarnel::gui
