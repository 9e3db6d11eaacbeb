#pragma once

#include <wx/dialog.h>

#include <array>
#include <functional>
#include <string>

#include "model/input/MoveSound.hpp"
#include "model/notation/PieceNames.hpp"

class wxCheckBox;
class wxTextCtrl;

namespace tarnel::gui {

// What the dialog shows, and what it changes at once, as each control changes.
struct Preferences {
  std::string PlayerName;
  bool Sound = true;
  std::array<bool, 5> Heard{true, true, true, true, true};  // by model::SOUND
  bool Coordinates = true;
  bool Animation = true;
  bool AutoQueen = false;
  bool LegalMoveDots = true;
  model::notation::PIECE_NAMES Notation = model::notation::PIECE_NAMES::LETTERS;
};

struct PreferenceChanges {
  std::function<void(const std::string&)> PlayerName;
  std::function<void(bool)> Sound;
  std::function<void(model::SOUND, bool)> Heard;
  std::function<void(bool)> Coordinates;
  std::function<void(bool)> Animation;
  std::function<void(bool)> AutoQueen;
  std::function<void(bool)> LegalMoveDots;
  std::function<void(model::notation::PIECE_NAMES)> Notation;
};

// Edit > Preferences: the player's name, the sounds (all, and each event), the coordinates,
// the animation, the queen at once, the dots of the legal moves and the move list's piece
// names. Every change applies at once; Close only closes.
class PreferencesDialog : public wxDialog {
 public:
  PreferencesDialog(wxWindow* parent, const Preferences& shown, PreferenceChanges changes);

 private:
  wxCheckBox* Switch(wxWindow* parent, const wxString& label, bool on,
                     std::function<void(bool)> changed);
  void EnableEventSounds();
  wxSizer* NotationChoice(model::notation::PIECE_NAMES shown);

  PreferenceChanges Changes;
  wxTextCtrl* Name = nullptr;
  wxCheckBox* Sound = nullptr;
  std::array<wxCheckBox*, 5> Events{};
};

}  // namespace tarnel::gui
