#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/clock/TimeControl.hpp"
#include "tools/config/Configurable.hpp"

namespace tarnel::gui {

// The choices kept for playing, in the configuration's block "Play": the time control of
// new games ("Kind" is "clock" or "move time", "White" and "Black" each side's control in
// the form of the PGN TimeControl tag, "300+3") and "Sound" ("on" or "off"). It registers
// with the process-wide configuration manager for as long as it lives; a stored control
// that cannot be read is logged and left aside.
class PlaySettings : public Configurable {
 public:
  // apply is called with the stored control, sound with the sound's setting, when the
  // configuration hands them over.
  PlaySettings(std::function<void(const model::TimeControl&)> apply,
               std::function<void(bool)> sound);
  ~PlaySettings();
  PlaySettings(const PlaySettings&) = delete;
  PlaySettings& operator=(const PlaySettings&) = delete;

  void Configure() override;
  // Stores the control and saves the configuration; gives the sentence saying why it could
  // not be saved, or nothing.
  std::optional<std::string> Choose(const model::TimeControl& control);
  std::optional<std::string> ChooseSound(bool on);

 private:
  void ConfigureControl();

  std::function<void(const model::TimeControl&)> Apply;
  std::function<void(bool)> Sound;
};

}  // namespace tarnel::gui
