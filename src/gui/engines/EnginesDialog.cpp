/*
 * Shows the engine list as a table and turns each button into a change of the caller's EngineList.
 * A handler reads the selected name, opens a further dialog where it needs one, changes the list,
 * and then rebuilds the table through Fill. Row n of the table stands for entry n of
 * Engines.Engines(), so a change to the entries has to be followed by Fill before the selection is
 * read again. Changes reach the list at once, and Close takes nothing back.
 */
#include "gui/engines/EnginesDialog.hpp"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>

#include "base/DisplayText.hpp"
#include "base/Translation.hpp"
#include "gui/engines/AddEngineDialog.hpp"
#include "gui/engines/EngineOptionsDialog.hpp"

namespace tarnel::gui {

namespace {

wxString Text(const std::string& utf8) { return wxString::FromUTF8(PrintableText(utf8)); }

// What the engine is chosen for, as its row says it.
std::string UseOf(const EngineList& engines, const std::string& name) {
  const bool games = engines.ForGames() == name;
  const bool analysis = engines.ForAnalysis() == name;
  return games && analysis ? Translated("games, analysis")
         : games           ? Translated("games")
         : analysis        ? Translated("analysis")
                           : "";
}

}  // namespace

EnginesDialog::EnginesDialog(wxWindow* parent, EngineList& engines)
    : wxDialog(parent, wxID_ANY, _("Engines"), wxDefaultPosition, wxSize(780, 360),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      Engines(engines) {
  Rows = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxLC_REPORT | wxLC_SINGLE_SEL);
  Rows->AppendColumn(_("Name"), wxLIST_FORMAT_LEFT, 200);
  Rows->AppendColumn(_("Command line"), wxLIST_FORMAT_LEFT, 260);
  Rows->AppendColumn(_("Used for"), wxLIST_FORMAT_LEFT, 120);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  // One table pairs each label with its handler, so a new action needs only a line here.
  // wxTRANSLATE merely marks a label for the catalogue; the translation happens in the loop,
  // through wxGetTranslation.
  const std::pair<const char*, void (EnginesDialog::*)(wxCommandEvent&)> actions[] = {
      {wxTRANSLATE("&Add..."), &EnginesDialog::OnAdd},
      {wxTRANSLATE("&Remove"), &EnginesDialog::OnRemove},
      {wxTRANSLATE("Re&name..."), &EnginesDialog::OnRename},
      {wxTRANSLATE("&Options..."), &EnginesDialog::OnOptions},
      {wxTRANSLATE("&Play against it"), &EnginesDialog::OnForGames},
      {wxTRANSLATE("Analyse &with it"), &EnginesDialog::OnForAnalysis}};
  for (const auto& [label, handler] : actions) {
    auto* button = new wxButton(this, wxID_ANY, wxGetTranslation(label));
    button->Bind(wxEVT_BUTTON, handler, this);
    buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 6);
  }
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_CANCEL, _("&Close")), 0, wxEXPAND);
  // Escape then acts as the Close button.
  SetEscapeId(wxID_CANCEL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(Rows, 1, wxEXPAND | wxRIGHT, 8);
  row->Add(buttons, 0, wxEXPAND);
  Verdict = new wxStaticText(this, wxID_ANY, "");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(row, 1, wxEXPAND | wxALL, 12);
  sizer->Add(Verdict, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizer(sizer);
  // The dialog opens with the engine for games selected, if the list holds it.
  Fill(Engines.ForGames());
}

// Rebuilds every row from the list and selects the one with the given name. A name that matches no
// engine leaves the table without a selection.
void EnginesDialog::Fill(const std::string& selected) {
  Rows->DeleteAllItems();
  long row = 0;
  for (const KeptEngine& kept : Engines.Engines()) {
    Rows->InsertItem(row, Text(kept.name));
    Rows->SetItem(row, 1, Text(kept.commandLine));
    Rows->SetItem(row, 2, UseOf(Engines, kept.name));
    if (kept.name == selected) {
      Rows->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
    ++row;
  }
  Rows->SetFocus();  // the arrow keys choose the next engine to act on
}

std::string EnginesDialog::Selected() const {
  const long row = Rows->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  // GetNextItem gives -1 when no row is selected; the upper bound keeps the index inside the list.
  if (row < 0 || row >= long(Engines.Engines().size())) {
    return "";
  }
  return Engines.Engines()[row].name;
}

std::string EnginesDialog::SelectedOrTell() {
  const std::string name = Selected();
  if (name.empty()) {
    Tell(Translated("Choose an engine in the list first."));
  }
  return name;
}

void EnginesDialog::OnAdd(wxCommandEvent&) {
  AddEngineDialog dialog(this);
  if (dialog.ShowModal() == wxID_OK && dialog.GetAdded()) {
    // The name that Add returns, not the one in the dialog's engine, is used to select the row and
    // to tell the result.
    const std::string name = Engines.Add(*dialog.GetAdded());
    Fill(name);
    Tell(Filled(Translated("%1% has been added."), {name}));
  }
}

void EnginesDialog::OnRemove(wxCommandEvent&) {
  const std::string name = SelectedOrTell();
  if (name.empty()) {
    return;
  }
  // No is the default button, so a hasty Enter removes nothing. The new labels change only the
  // words: the answer still comes back as wxID_YES or not.
  wxMessageDialog question(
      this, Text(Filled(Translated("Remove %1% and the values you gave its options?"), {name})),
      "Tarnel", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
  question.SetYesNoLabels(_("&Remove"), _("&Cancel"));
  if (question.ShowModal() != wxID_YES) {
    return;
  }
  Engines.Remove(name);
  Fill("");
  Tell(Filled(Translated("%1% has been removed."), {name}));
}

void EnginesDialog::OnRename(wxCommandEvent&) {
  const std::string name = SelectedOrTell();
  if (name.empty()) {
    return;
  }
  wxTextEntryDialog dialog(this, _("New name:"), _("Rename engine"), Text(name));
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  const std::string newName = dialog.GetValue().utf8_string();
  // A refusal is told and the table stays as it is. After a success the row has to be selected by
  // the new name, since Fill compares names.
  if (const auto refusal = Engines.Rename(name, newName)) {
    Tell(*refusal);
    return;
  }
  Fill(newName);
  Tell("");
}

void EnginesDialog::OnOptions(wxCommandEvent&) {
  const KeptEngine* kept = Engines.Find(SelectedOrTell());
  // Ends without a message of its own, because SelectedOrTell has already told the user when no
  // engine was selected.
  if (kept == nullptr) {
    return;
  }
  EngineOptionsDialog dialog(this, *kept);
  if (dialog.ShowModal() == wxID_OK) {
    Engines.KeepValues(kept->name, dialog.GetValues());
    // There is no Fill here, since none of the three columns shows an option's value.
    Tell(Filled(Translated("The options of %1% are kept; they are sent at its next start."),
                {kept->name}));
  }
}

void EnginesDialog::OnForGames(wxCommandEvent&) {
  const std::string name = Selected();
  Engines.ChooseForGames(name);
  // Choosing an engine can change two rows, the one that loses the use and the one that gains it,
  // so the whole table is rebuilt with the selection kept.
  Fill(name);
}

void EnginesDialog::OnForAnalysis(wxCommandEvent&) {
  const std::string name = Selected();
  Engines.ChooseForAnalysis(name);
  Fill(name);
}

void EnginesDialog::Tell(const std::string& sentence) {
  Verdict->SetLabel(Text(sentence));
  Layout();
}

}  // namespace tarnel::gui
