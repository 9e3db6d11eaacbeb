#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/clock/TimeControl.hpp"
#include "tools/config/Configurable.hpp"

namespace tarnel::gui {

// The time control chosen for new games, kept in the configuration's block "Clock": "Kind"
// is "clock" or "move time", "White" and "Black" each side's control in the form of the
// PGN TimeControl tag ("300+3"). It registers with the process-wide configuration manager
// for as long as it lives; a stored value that cannot be read is logged and left aside.
class ClockSettings : public Configurable {
 public:
  // apply is called with the stored control when the configuration hands it over.
  explicit ClockSettings(std::function<void(const model::TimeControl&)> apply);
  ~ClockSettings();
  ClockSettings(const ClockSettings&) = delete;
  ClockSettings& operator=(const ClockSettings&) = delete;

  void Configure() override;
  // Stores the control and saves the configuration; gives the sentence saying why it could
  // not be saved, or nothing.
  std::optional<std::string> Choose(const model::TimeControl& control);

 private:
  std::function<void(const model::TimeControl&)> Apply;
};

}  // namespace tarnel::gui
