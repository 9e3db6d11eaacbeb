/*
 * Asks for a time control in a list and, for the last choice, in a second dialog with number
 * fields. The list holds the standard controls, then the engine's time per move, then the custom
 * entry, and the selected index alone decides what is returned. Cancelling either dialog gives
 * nothing.
 */
#include "gui/TimeControlDialog.hpp"

#include <wx/choicdlg.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <array>

#include "base/Translation.hpp"

namespace tarnel::gui {

namespace {

using std::chrono::minutes;
using std::chrono::seconds;

// What a row of a list takes beyond its text's height, with the toolkit's own room.
constexpr int kListRowPadding = 7;

// The custom control's fields: what each asks, its range and its first value.
struct Field {
  // Kept in English and translated when the dialog is built, since the table is a compile-time
  // constant.
  const char* Label;
  int Max;
  int Initial;
};
// AskCustom reads the fields by position: 0 and 1 for White, 2 and 3 for Black, 4 and 5 for both
// sides. A change of order here must be made there too.
constexpr std::array<Field, 6> kFields{
    {{wxTRANSLATE("White: minutes"), 600, 5},
     {wxTRANSLATE("White: seconds added per move"), 600, 3},
     {wxTRANSLATE("Black: minutes"), 600, 5},
     {wxTRANSLATE("Black: seconds added per move"), 600, 3},
     {wxTRANSLATE("Moves in the first period (0: the whole game)"), 200, 0},
     {wxTRANSLATE("Then minutes added for the rest"), 600, 0}}};

// SideOf(90, 30, 40, 30) gives 40 moves in 90 minutes, then 30 minutes for the rest, with 30
// seconds added per move in both periods. If either of the last two numbers is 0 there is only the
// first period, so minutes for the rest count only with a number of moves.
model::SideControl SideOf(int baseMinutes, int incrementSeconds, int periodMoves, int restMinutes) {
  const model::TimePeriod first{periodMoves, minutes(baseMinutes), seconds(incrementSeconds)};
  if (periodMoves == 0 || restMinutes == 0) {
    return {first};
  }
  return {first, model::TimePeriod{0, minutes(restMinutes), seconds(incrementSeconds)}};
}

// The list of the dialog tall enough for all its rows, within the screen's height, so that
// the last choice is not hidden below its scroll.
void ShowEveryChoice(wxDialog& dialog, std::size_t rows) {
  // The list is the choice dialog's own child, so it is looked for by its type.
  for (wxWindow* child : dialog.GetChildren()) {
    if (auto* list = dynamic_cast<wxListBox*>(child)) {
      const int rowHeight = list->GetCharHeight() + kListRowPadding;
      const int room = wxDisplay(&dialog).GetClientArea().GetHeight() * 2 / 3;
      // One row is added to spare: 12 rows of 24 pixels ask for 13 * 24 = 312, unless two thirds
      // of the screen's usable height is less.
      list->SetMinSize(wxSize(list->GetMinSize().x, std::min(room, int(rows + 1) * rowHeight)));
    }
  }
  dialog.Fit();
  dialog.CentreOnParent();
}

std::optional<model::TimeControl> AskCustom(wxWindow* parent) {
  wxDialog dialog(parent, wxID_ANY, _("Custom time control"));
  auto* grid = new wxFlexGridSizer(2, wxSize(12, 6));
  std::array<wxSpinCtrl*, kFields.size()> spins{};
  for (std::size_t n = 0; n < kFields.size(); ++n) {
    grid->Add(new wxStaticText(&dialog, wxID_ANY, wxGetTranslation(kFields[n].Label)), 0,
              wxALIGN_CENTER_VERTICAL);
    // The base minutes of each side (fields 0 and 2) start at 1, the other fields at 0, so neither
    // side can begin without time.
    spins[n] =
        new wxSpinCtrl(&dialog, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                       n % 2 == 0 && n < 4 ? 1 : 0, kFields[n].Max, kFields[n].Initial);
    grid->Add(spins[n]);
  }
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 0, wxALL, 12);
  column->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 12);
  dialog.SetSizerAndFit(column);
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  const auto value = [&spins](std::size_t n) { return spins[n]->GetValue(); };
  model::TimeControl control;
  control.White = SideOf(value(0), value(1), value(4), value(5));
  control.Black = SideOf(value(2), value(3), value(4), value(5));
  return control;
}

}  // namespace

std::optional<model::TimeControl> AskTimeControl(wxWindow* parent,
                                                 const model::TimeControl& current) {
  const auto& standard = model::StandardTimeControls();
  wxArrayString labels;
  // With 8 standard controls, 0 to 7 are theirs, 8 is the engine's time and 9 the custom entry,
  // which stays chosen if nothing below matches.
  int chosen = static_cast<int>(standard.size()) + 1;  // a control of the user's own
  for (std::size_t n = 0; n < standard.size(); ++n) {
    labels.Add(wxString::FromUTF8(standard[n].Label));
    if (standard[n].Control == current) {
      chosen = static_cast<int>(n);
    }
  }
  const model::TimeControl moveTime = model::MoveTimeControl(current.MoveTime);
  labels.Add(wxString::Format(_("Engine: %s, no clock"),
                              wxString::FromUTF8(model::TimeControlLabel(moveTime))));
  labels.Add(wxString::FromUTF8(Translated("Custom\u2026")));
  // Checked after the loop, so that a fixed time per move wins over any match found there.
  if (current.FixedMoveTime) {
    chosen = static_cast<int>(standard.size());
  }
  wxSingleChoiceDialog dialog(parent, _("The time each side has for the game:"),
                              wxString::FromUTF8(Translated("New game with\u2026")), labels);
  dialog.SetSelection(chosen);
  ShowEveryChoice(dialog, labels.size());
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  const auto selection = static_cast<std::size_t>(dialog.GetSelection());
  if (selection < standard.size()) {
    return standard[selection].Control;
  }
  if (selection == standard.size()) {
    return moveTime;
  }
  return AskCustom(parent);
}

}  // namespace tarnel::gui
