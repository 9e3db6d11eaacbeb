/*
 * Carries the play choices between the configuration and two callbacks: Configure hands the stored
 * values out, while Choose and ChooseSound write new ones and save at once. Choosing does not call
 * the callbacks, so the caller puts the choice into effect itself.
 */
#include "gui/PlaySettings.hpp"

#include <utility>

#include "base/log.hpp"
#include "tools/TarnelInstance.hpp"

namespace tarnel::gui {

PlaySettings::PlaySettings(std::function<void(const model::TimeControl&)> apply,
                           std::function<void(bool)> sound)
    : Configurable("Play"), Apply(std::move(apply)), Sound(std::move(sound)) {
  TarnelInstance::GetConfigManager().AddModule(this);
}

PlaySettings::~PlaySettings() { TarnelInstance::GetConfigManager().RemoveModule(this); }

void PlaySettings::Configure() {
  // Anything but "off" counts as on, a missing value included.
  Sound(Settings.get<std::string>("Sound", "on") != "off");
  ConfigureControl();
}

void PlaySettings::ConfigureControl() {
  const std::string kind = Settings.get<std::string>("Kind", "");
  if (kind != "clock") {
    return;  // the engine's time per move, which the board keeps itself
  }
  model::TimeControl control;
  // Apply is reached only when both sides were read: with "300+3" for White and an unreadable
  // Black, neither is used.
  for (const auto& [key, side] : {std::pair{"White", &control.White}, {"Black", &control.Black}}) {
    const std::string text = Settings.get<std::string>(key, "");
    const auto read = model::ReadSideControl(text);
    if (!read) {
      BOOST_LOG_TRIVIAL(warning) << "Ignoring the time control of \"Play\" in the "
                                    "configuration: \""
                                 << key << "\" is \"" << text
                                 << "\", not a control such as \"300+3\".";
      return;
    }
    *side = *read;
  }
  Apply(control);
}

std::optional<std::string> PlaySettings::Choose(const model::TimeControl& control) {
  ConfSet("Kind", control.FixedMoveTime ? "move time" : "clock");
  // A move time leaves "White" and "Black" unwritten, and ConfigureControl does not look at them
  // for that kind.
  if (!control.FixedMoveTime) {
    ConfSet("White", model::SideControlText(control.White));
    ConfSet("Black", model::SideControlText(control.Black));
  }
  return TarnelInstance::GetConfigManager().Save();
}

std::optional<std::string> PlaySettings::ChooseSound(bool on) {
  ConfSet("Sound", on ? "on" : "off");
  return TarnelInstance::GetConfigManager().Save();
}

}  // namespace tarnel::gui
