/*
 * Asks an engine for its options in the background, then builds a form of controls from the
 * answer. Announced fills Options and Current side by side, and ShowRows makes controls for the
 * options that match the search. The controls are short-lived: TakeShownValues copies their
 * contents into Current before they are destroyed and again on OK, so an edit survives a change of
 * the search. OnOk checks Current as a whole and hands over only what differs from the defaults.
 */
#include "gui/engines/EngineOptionsDialog.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <climits>

#include "base/DisplayText.hpp"
#include "base/Translation.hpp"
#include "base/log.hpp"
#include "gui/engines/DialogLayout.hpp"

namespace tarnel::gui {

namespace {

wxString Text(const std::string& utf8) { return wxString::FromUTF8(PrintableText(utf8)); }

// Narrows a limit to what the spin control's int can hold: with a 32-bit int, 5000000000 becomes
// 2147483647.
int SpinLimit(long value) { return int(std::clamp<long>(value, INT_MIN, INT_MAX)); }

// The value the user keeps for the option, or the engine's default.
std::string ValueOf(const engine::OptionValues& values, const engine::EngineOption& option) {
  const auto kept = std::find_if(values.begin(), values.end(),
                                 [&](const auto& value) { return value.first == option.name; });
  return kept == values.end() ? option.defaultValue : kept->second;
}

}  // namespace

EngineOptionsDialog::EngineOptionsDialog(wxWindow* parent, const KeptEngine& kept)
    : wxDialog(parent, wxID_ANY, wxString::Format(_("Options of %s"), Text(kept.name)),
               wxDefaultPosition, wxSize(520, 560), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      Kept(kept),
      Check([this](const engine::EngineCheck& check) { Announced(check); }) {
  Verdict = new wxStaticText(this, wxID_ANY, "");
  Body = new wxBoxSizer(wxVERTICAL);
  OkButton = new wxButton(this, wxID_ANY, _("&OK"));
  // Stays disabled until the options have arrived. OK before that would find Options empty and end
  // the dialog with no values at all.
  OkButton->Disable();
  LayOutWithVerdict(*this, Body, 1, Verdict, OkButton);
  OkButton->Bind(wxEVT_BUTTON, &EngineOptionsDialog::OnOk, this);
  std::string refusal;
  const auto setup = SetupOf(kept, refusal);
  // Without a setup there is nothing to ask, so the dialog opens with the reason and Cancel as the
  // only way on.
  if (!setup) {
    Tell(refusal);
    return;
  }
  Tell(Filled(Translated("Asking %1% for its options\u2026"), {kept.name}));
  Check.Start(setup->command);
}

void EngineOptionsDialog::Announced(const engine::EngineCheck& check) {
  if (!check.refusal.empty()) {
    Tell(engine::RefusalSentence(check));
    return;
  }
  for (const engine::EngineOption& option : check.options) {
    // Both vectors grow together, so that index n means the same option in each; AddField,
    // TakeShownValues and OnOk rely on this.
    if (!engine::IsSetByTheBoard(option.name)) {
      Options.push_back(option);
      Current.push_back(ValueOf(Kept.values, option));
    }
  }
  if (Options.size() > kRowsShown) {
    Finder = new wxTextCtrl(this, wxID_ANY);
    Finder->SetHint(wxString::Format(_("Find among the %zu options by name"), Options.size()));
    Finder->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ShowRows(Finder->GetValue()); });
    Body->Add(Finder, 0, wxEXPAND | wxBOTTOM, 6);
  }
  Rows = new wxScrolledWindow(this);
  Rows->SetScrollRate(0, 10);
  Body->Add(Rows, 1, wxEXPAND);
  ShowRows("");
  OkButton->Enable();
  OkButton->SetDefault();
  if (FirstControl != nullptr) {
    FirstControl->SetFocus();
  }
  BOOST_LOG_TRIVIAL(info) << "Options of " << Kept.name << ": " << Options.size() << " shown.";
}

void EngineOptionsDialog::ShowRows(const wxString& found) {
  // This has to come before DestroyChildren: the readers in Fields hold plain pointers to the
  // controls about to be destroyed. For the same reason Fields and FirstControl are emptied before
  // new controls are made.
  TakeShownValues();
  Fields.clear();
  FirstControl = nullptr;
  Rows->Freeze();
  Rows->DestroyChildren();
  auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
  grid->AddGrowableCol(1);
  const wxString lowered = found.Lower();
  std::size_t matching = 0;
  for (std::size_t n = 0; n < Options.size(); ++n) {
    if (!lowered.empty() && !Text(Options[n].name).Lower().Contains(lowered)) {
      continue;
    }
    // Counting goes on past the limit so that the sentence below can give the total: of 120
    // matches the first 50 get controls, and matching ends at 120.
    if (++matching <= kRowsShown) {
      AddField(Rows, grid, n);
    }
  }
  // The scrolled window takes ownership of the new grid and deletes the one from the previous
  // search.
  Rows->SetSizer(grid);
  Rows->FitInside();
  Rows->Thaw();
  if (Options.empty()) {
    Tell(Filled(Translated("%1% announces no options you set."), {Kept.name}));
  } else if (matching > kRowsShown) {
    Tell(Filled(Translated("The first %1% of %2% options are shown; type a part of a name to "
                           "find the others."),
                {std::to_string(kRowsShown), std::to_string(matching)}));
  } else {
    Tell(matching == 0
             ? Filled(Translated("No option's name holds \"%1%\"."), {found.utf8_string()})
             : "");
  }
  Layout();
}

void EngineOptionsDialog::TakeShownValues() {
  for (const OptionField& field : Fields) {
    Current[field.index] = field.value();
  }
}

// Adds a label and a control for one option, starting from its value in Current. The control's
// reader goes into Fields with the option's index, which is how TakeShownValues finds its way
// back.
void EngineOptionsDialog::AddField(wxWindow* parent, wxFlexGridSizer* grid, std::size_t index) {
  const engine::EngineOption& option = Options[index];
  const std::string& value = Current[index];
  grid->Add(new wxStaticText(parent, wxID_ANY, Text(option.name)), 0, wxALIGN_CENTER_VERTICAL);
  wxWindow* control = nullptr;
  std::function<std::string()> read;
  switch (option.kind) {
    case engine::EngineOption::SPIN: {
      auto* spin = new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxSP_ARROW_KEYS, SpinLimit(option.min), SpinLimit(option.max),
                                  SpinLimit(option.min));
      spin->SetValue(Text(value));
      read = [spin] { return std::to_string(spin->GetValue()); };
      control = spin;
      break;
    }
    case engine::EngineOption::CHECK: {
      auto* box = new wxCheckBox(parent, wxID_ANY, "");
      box->SetValue(value == "true");
      read = [box] { return std::string(box->GetValue() ? "true" : "false"); };
      control = box;
      break;
    }
    case engine::EngineOption::COMBO: {
      auto* choice = new wxChoice(parent, wxID_ANY);
      for (const std::string& name : option.choices) {
        // The labels pass through PrintableText and may differ from the engine's own words, so the
        // reader uses the selected position to look up the original text in its copy of the
        // choices.
        choice->Append(Text(name));
      }
      const auto at = std::find(option.choices.begin(), option.choices.end(), value);
      // A value that is not among the choices selects the first one.
      choice->SetSelection(at == option.choices.end() ? 0 : int(at - option.choices.begin()));
      const std::vector<std::string> choices = option.choices;
      read = [choice, choices] {
        const int n = choice->GetSelection();
        return n >= 0 && n < int(choices.size()) ? choices[n] : std::string();
      };
      control = choice;
      break;
    }
    case engine::EngineOption::STRING: {
      // Unlike the labels, the value goes in without PrintableText, because what the field holds
      // is read back as the option's value.
      auto* text = new wxTextCtrl(parent, wxID_ANY, wxString::FromUTF8(value));
      read = [text] { return text->GetValue().utf8_string(); };
      control = text;
      break;
    }
    case engine::EngineOption::BUTTON: {
      auto* button = new wxButton(parent, wxID_ANY, Text(option.name));
      // A button has no value: read stays empty, no entry is added to Fields, and OnOk passes over
      // the option.
      button->Disable();
      button->SetToolTip(_("Pressed in a running engine"));
      control = button;
      break;
    }
  }
  control->SetName(Text(option.name));
  if (FirstControl == nullptr) {
    FirstControl = control;
  }
  grid->Add(control, 1, wxEXPAND);
  if (read) {
    Fields.push_back(OptionField{index, read});
  }
}

void EngineOptionsDialog::OnOk(wxCommandEvent&) {
  // Only the controls on show are read here; options hidden by the search already have their last
  // values in Current.
  TakeShownValues();
  engine::OptionValues values;
  for (std::size_t n = 0; n < Options.size(); ++n) {
    const engine::EngineOption& option = Options[n];
    if (option.kind == engine::EngineOption::BUTTON) {
      continue;
    }
    // The first refused value stops the loop with the dialog still open. Values is assigned only
    // after the whole loop has passed, so it never holds half a set.
    if (const auto refusal = engine::OptionValueRefusal(option, Current[n])) {
      Tell(*refusal + ".");
      return;
    }
    // With a default of 16, a value of 16 is left out and 256 is kept. The comparison is between
    // texts, not numbers.
    if (Current[n] != option.defaultValue) {
      values.emplace_back(option.name, Current[n]);
    }
  }
  Values = std::move(values);
  EndDialog(wxID_OK);
}

void EngineOptionsDialog::Tell(const std::string& sentence) {
  Verdict->SetLabel(Text(sentence));
  // The 24 is the verdict's border of 12 on each side.
  Verdict->Wrap(GetClientSize().GetWidth() - 24);
  Layout();
}

}  // namespace tarnel::gui
