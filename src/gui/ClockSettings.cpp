/*
 * Carries the chosen time control between the configuration and the board. Choose writes what
 * Configure later reads, so the keys and the two values of "Kind" have to agree in both.
 */
#include "gui/ClockSettings.hpp"

#include <utility>

#include "base/log.hpp"
#include "tools/TarnelInstance.hpp"

namespace tarnel::gui {

ClockSettings::ClockSettings(std::function<void(const model::TimeControl&)> apply)
    : Configurable("Clock"), Apply(std::move(apply)) {
  // Registered last, when Apply is already set for a call of Configure.
  TarnelInstance::GetConfigManager().AddModule(this);
}

ClockSettings::~ClockSettings() { TarnelInstance::GetConfigManager().RemoveModule(this); }

void ClockSettings::Configure() {
  const std::string kind = Settings.get<std::string>("Kind", "");
  if (kind != "clock") {
    return;  // the engine's time per move, which the board keeps itself
  }
  // Filled completely before Apply is called: if either side cannot be read, neither takes effect.
  model::TimeControl control;
  for (const auto& [key, side] : {std::pair{"White", &control.White}, {"Black", &control.Black}}) {
    const std::string text = Settings.get<std::string>(key, "");
    const auto read = model::ReadSideControl(text);
    if (!read) {
      BOOST_LOG_TRIVIAL(warning) << "Ignoring the time control of \"Clock\" in the "
                                    "configuration: \""
                                 << key << "\" is \"" << text
                                 << "\", not a control such as \"300+3\".";
      return;
    }
    *side = *read;
  }
  Apply(control);
}

std::optional<std::string> ClockSettings::Choose(const model::TimeControl& control) {
  ConfSet("Kind", control.FixedMoveTime ? "move time" : "clock");
  // With a fixed move time the stored "White" and "Black" stay as they were; Configure skips them
  // because "Kind" is then not "clock".
  if (!control.FixedMoveTime) {
    ConfSet("White", model::SideControlText(control.White));
    ConfSet("Black", model::SideControlText(control.Black));
  }
  return TarnelInstance::GetConfigManager().Save();
}

}  // namespace tarnel::gui
