/*
 * Translates between typed preferences and the words stored in the "Preferences" block. The
 * getters read Settings on each call and fall back to a default, while the Keep methods turn a
 * value into its word and pass it to Keep. SoundKey and NotationKey serve both directions, so what
 * is written is what is later looked for.
 */
#include "gui/preferences/PreferenceSettings.hpp"

#include <utility>

namespace tarnel::gui {

// The word becomes part of a stored key, so changing one drops the choice users saved under it.
// The return after the switch catches values outside the enumeration.
const char* SoundKey(model::SOUND sound) {
  switch (sound) {
    case model::SOUND::MOVE:
      return "Move";
    case model::SOUND::CAPTURE:
      return "Capture";
    case model::SOUND::CHECK:
      return "Check";
    case model::SOUND::GAME_END:
      return "GameEnd";
    case model::SOUND::LOW_TIME:
      return "LowTime";
  }
  return "Move";
}

namespace {

const char* NotationKey(model::notation::PIECE_NAMES names) {
  switch (names) {
    case model::notation::PIECE_NAMES::FIGURINES:
      return "figurines";
    case model::notation::PIECE_NAMES::LANGUAGE:
      return "language";
    case model::notation::PIECE_NAMES::LETTERS:
      break;
  }
  return "letters";
}

}  // namespace

PreferenceSettings::PreferenceSettings(std::function<void()> apply)
    : RegisteredSettings("Preferences", std::move(apply)) {}

std::string PreferenceSettings::PlayerName() const {
  return Settings.get<std::string>("PlayerName", "");
}

// On unless exactly "off" is stored, so a missing or misspelt value leaves the sound heard.
// GAME_END is looked up as "Sounds.GameEnd".
bool PreferenceSettings::Heard(model::SOUND sound) const {
  return Settings.get<std::string>(std::string("Sounds.") + SoundKey(sound), "on") != "off";
}

// The other way round from LegalMoveDots: only an exact "on" turns it on.
bool PreferenceSettings::AutoQueen() const {
  return Settings.get<std::string>("AutoQueen", "off") == "on";
}

bool PreferenceSettings::LegalMoveDots() const {
  return Settings.get<std::string>("LegalMoveDots", "on") != "off";
}

// Tries the two words that differ from the default; anything else, such as "Figurines" with a
// capital, gives LETTERS.
model::notation::PIECE_NAMES PreferenceSettings::Notation() const {
  const std::string stored = Settings.get<std::string>("Notation", "letters");
  for (const auto names :
       {model::notation::PIECE_NAMES::FIGURINES, model::notation::PIECE_NAMES::LANGUAGE}) {
    if (stored == NotationKey(names)) {
      return names;
    }
  }
  return model::notation::PIECE_NAMES::LETTERS;
}

std::optional<std::string> PreferenceSettings::KeepAutoQueen(bool on) {
  return Keep("AutoQueen", on ? "on" : "off");
}

std::optional<std::string> PreferenceSettings::KeepLegalMoveDots(bool on) {
  return Keep("LegalMoveDots", on ? "on" : "off");
}

std::optional<std::string> PreferenceSettings::KeepNotation(model::notation::PIECE_NAMES names) {
  return Keep("Notation", NotationKey(names));
}

std::optional<std::string> PreferenceSettings::KeepPlayerName(const std::string& name) {
  return Keep("PlayerName", name);
}

std::optional<std::string> PreferenceSettings::KeepHeard(model::SOUND sound, bool heard) {
  return Keep(std::string("Sounds.") + SoundKey(sound), heard ? "on" : "off");
}

}  // namespace tarnel::gui
