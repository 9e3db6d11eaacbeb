#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gui/RegisteredSettings.hpp"
#include "model/input/MoveSound.hpp"
#include "model/notation/PieceNames.hpp"

namespace tarnel::gui {

// The preferences that no menu holds, in the configuration's block "Preferences": the
// player's name for the PGN tags ("PlayerName"; empty for the account's name) and which of
// the game's sounds are heard ("Sounds": "Move", "Capture", "Check", "GameEnd", "LowTime",
// each "on" or "off", on unless stored off), a pawn on the last rank made a queen at once
// ("AutoQueen", off unless stored on), the dots on the squares a piece may go to
// ("LegalMoveDots", on unless stored off) and how the move list names the pieces ("Notation":
// "letters", SAN's and the default, "figurines" or "language").
class PreferenceSettings : public RegisteredSettings {
 public:
  // apply is called when the configuration hands the stored values over.
  explicit PreferenceSettings(std::function<void()> apply);

  std::string PlayerName() const;
  bool Heard(model::SOUND sound) const;
  bool AutoQueen() const;
  bool LegalMoveDots() const;
  model::notation::PIECE_NAMES Notation() const;

  // Each stores its value and saves the configuration; gives the sentence saying why it
  // could not be saved, or nothing.
  std::optional<std::string> KeepPlayerName(const std::string& name);
  std::optional<std::string> KeepHeard(model::SOUND sound, bool heard);
  std::optional<std::string> KeepAutoQueen(bool on);
  std::optional<std::string> KeepLegalMoveDots(bool on);
  std::optional<std::string> KeepNotation(model::notation::PIECE_NAMES names);
};

// The key of a sound in the block "Sounds".
const char* SoundKey(model::SOUND sound);

}  // namespace tarnel::gui
