#pragma once

#include <boost/optional.hpp>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "gui/RegisteredSettings.hpp"
#include "model/Color.hpp"

namespace tarnel::gui {

// What the board keeps for the next start, in the configuration's block "BoardPanel": the
// engine (its path, move time and strength), the side the user plays and the colour shown
// at the bottom of the board. A value that means nothing is logged and left out.
class BoardSettings : public RegisteredSettings {
 public:
  // apply is called when the configuration hands over the stored values.
  explicit BoardSettings(std::function<void()> apply);

  std::optional<std::chrono::milliseconds> MoveTime() const;
  std::optional<std::string> EnginePath() const;
  std::optional<std::string> Strength() const;
  std::optional<model::COLOR> UserColor() const;
  std::optional<model::COLOR> Orientation() const;

  using RegisteredSettings::Keep;

 private:
  std::optional<model::COLOR> Color(const std::string& key) const;
};

// A move time in milliseconds from its configuration text: a positive whole number.
boost::optional<std::chrono::milliseconds> ParseMoveTime(const std::string& text);

}  // namespace tarnel::gui
