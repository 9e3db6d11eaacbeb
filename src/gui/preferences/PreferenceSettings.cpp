#include "gui/preferences/PreferenceSettings.hpp"

#include <utility>

namespace tarnel::gui {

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

PreferenceSettings::PreferenceSettings(std::function<void()> apply)
    : RegisteredSettings("Preferences", std::move(apply)) {}

std::string PreferenceSettings::PlayerName() const {
  return Settings.get<std::string>("PlayerName", "");
}

bool PreferenceSettings::Heard(model::SOUND sound) const {
  return Settings.get<std::string>(std::string("Sounds.") + SoundKey(sound), "on") != "off";
}

std::optional<std::string> PreferenceSettings::KeepPlayerName(const std::string& name) {
  return Keep("PlayerName", name);
}

std::optional<std::string> PreferenceSettings::KeepHeard(model::SOUND sound, bool heard) {
  return Keep(std::string("Sounds.") + SoundKey(sound), heard ? "on" : "off");
}

}  // namespace tarnel::gui
