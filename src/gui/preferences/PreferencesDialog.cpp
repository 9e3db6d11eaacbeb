/*
 * Shows the preferences and reports each change the moment it is made, through the callbacks in
 * Changes; there is no OK step and nothing to undo on closing. The constructor sets the controls
 * from the values handed in and binds their handlers, with Switch building each check box. The
 * main sound switch also governs whether the boxes for single sounds can be used.
 */
#include "gui/preferences/PreferencesDialog.hpp"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

namespace tarnel::gui {

namespace {

struct EventLabel {
  model::SOUND Sound;
  const char* Label;
};
// wxTRANSLATE only marks the labels for the catalogue; they are translated when the boxes are
// made. Row n belongs to Events[n], so the table needs at least as many rows as Events has places.
const EventLabel kEvents[] = {
    {model::SOUND::MOVE, wxTRANSLATE("&Moves")},
    {model::SOUND::CAPTURE, wxTRANSLATE("Cap&tures")},
    {model::SOUND::CHECK, wxTRANSLATE("Chec&ks")},
    {model::SOUND::GAME_END, wxTRANSLATE("The game's &end")},
    {model::SOUND::LOW_TIME, wxTRANSLATE("Ten seconds &left")},
};

}  // namespace

PreferencesDialog::PreferencesDialog(wxWindow* parent, const Preferences& shown,
                                     PreferenceChanges changes)
    : wxDialog(parent, wxID_ANY, _("Preferences")), Changes(std::move(changes)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new wxStaticText(this, wxID_ANY, _("Your &name in saved games:")), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  Name = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(shown.PlayerName));
  Name->SetHint(_("your account's name"));
  // Runs at every edit, not on leaving the field. Trim works on a copy of the text, so "  Ann " is
  // reported as "Ann" while the field keeps its spaces.
  Name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    Changes.PlayerName(Name->GetValue().Trim().Trim(false).utf8_string());
  });
  nameRow->Add(Name, 1, wxEXPAND);
  sizer->Add(nameRow, 0, wxEXPAND | wxALL, 10);

  Sound = Switch(this, _("&Sounds"), shown.Sound, [this](bool on) {
    Changes.Sound(on);
    EnableEventSounds();
  });
  sizer->Add(Sound, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  for (std::size_t n = 0; n < Events.size(); ++n) {
    const model::SOUND sound = kEvents[n].Sound;
    // Heard is indexed by the sound's own value, not by n, so the rows may stand in another order
    // than the enumeration.
    Events[n] = Switch(this, wxGetTranslation(kEvents[n].Label),
                       shown.Heard[static_cast<std::size_t>(sound)],
                       [this, sound](bool on) { Changes.Heard(sound, on); });
    sizer->Add(Events[n], 0, wxLEFT | wxTOP, 10);
    // Replaces the 10 given to Add, setting these boxes further in than the switch they depend on.
    sizer->GetItem(Events[n])->SetBorder(30);
  }
  // Has to wait until the loop has filled Events, since it uses each pointer in it.
  EnableEventSounds();
  sizer->Add(
      Switch(this, _("Coor&dinates along the board"), shown.Coordinates, Changes.Coordinates), 0,
      wxLEFT | wxRIGHT | wxTOP, 10);
  sizer->Add(Switch(this, _("&Animation of moves and steps"), shown.Animation, Changes.Animation),
             0, wxLEFT | wxRIGHT | wxTOP, 10);
  sizer->Add(Switch(this, _("Dots on the squares a piece may &go to"), shown.LegalMoveDots,
                    Changes.LegalMoveDots),
             0, wxLEFT | wxRIGHT | wxTOP, 10);
  sizer->Add(Switch(this, _("A pawn on the last rank becomes a &queen at once"), shown.AutoQueen,
                    Changes.AutoQueen),
             0, wxLEFT | wxRIGHT | wxTOP, 10);
  sizer->Add(NotationChoice(shown.Notation), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  sizer->Add(CreateButtonSizer(wxCLOSE), 0, wxEXPAND | wxALL, 10);
  // Makes Escape act as the Close button, the only one here.
  SetEscapeId(wxID_CLOSE);
  SetSizerAndFit(sizer);
}

wxCheckBox* PreferencesDialog::Switch(wxWindow* parent, const wxString& label, bool on,
                                      std::function<void(bool)> changed) {
  auto* box = new wxCheckBox(parent, wxID_ANY, label);
  box->SetValue(on);
  // The callback must not be empty: calling an empty std::function throws at the first click.
  box->Bind(wxEVT_CHECKBOX,
            [changed = std::move(changed)](wxCommandEvent& event) { changed(event.IsChecked()); });
  return box;
}

// Each choice shows the knight's move to f3 as the move list would write it.
wxSizer* PreferencesDialog::NotationChoice(model::notation::PIECE_NAMES shown) {
  using model::notation::PIECE_NAMES;
  // Must follow the numeric order of PIECE_NAMES, and labels must match it row by row, because the
  // selected row is cast to and from the enumeration below.
  constexpr PIECE_NAMES kChoices[] = {PIECE_NAMES::LETTERS, PIECE_NAMES::FIGURINES,
                                      PIECE_NAMES::LANGUAGE};
  const wxString labels[] = {_("SAN's lette&rs"), _("&Figurines"), _("Letters of your lang&uage")};
  wxArrayString choices;
  for (std::size_t n = 0; n < std::size(kChoices); ++n) {
    const std::string example =
        model::notation::WithPieceNames("Nf3", model::notation::NamesOf(kChoices[n]));
    choices.Add(labels[n] + " (" + wxString::FromUTF8(example) + ")");
  }
  // The final 1 asks for a single column, which puts the choices below one another.
  auto* box = new wxRadioBox(this, wxID_ANY, _("Pieces in the move list"), wxDefaultPosition,
                             wxDefaultSize, choices, 1);
  box->SetSelection(static_cast<int>(shown));
  box->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent& event) {
    Changes.Notation(static_cast<PIECE_NAMES>(event.GetSelection()));
  });
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(box, 0, wxEXPAND);
  return sizer;
}

// Greys the boxes out without clearing them, so the single choices are back when sounds are
// switched on again.
void PreferencesDialog::EnableEventSounds() {
  for (wxCheckBox* event : Events) {
    event->Enable(Sound->GetValue());
  }
}

}  // namespace tarnel::gui
