#pragma once

#include <boost/optional.hpp>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "model/pieces/Piece.hpp"
#include "tools/config/Configurable.hpp"

namespace tarnel::gui {

// What the board keeps for the next start, in the configuration's block "BoardPanel": the
// engine (its path, move time and strength), the side the user plays and the colour shown
// at the bottom of the board. A value that means nothing is logged and left out. It
// registers with the process-wide configuration manager for as long as it lives.
class BoardSettings : public Configurable {
 public:
  // apply is called when the configuration hands over the stored values.
  explicit BoardSettings(std::function<void()> apply);
  ~BoardSettings();
  BoardSettings(const BoardSettings&) = delete;
  BoardSettings& operator=(const BoardSettings&) = delete;

  void Configure() override;

  std::optional<std::chrono::milliseconds> MoveTime() const;
  std::optional<std::string> EnginePath() const;
  std::optional<std::string> Strength() const;
  std::optional<model::COLOR> UserColor() const;
  std::optional<model::COLOR> Orientation() const;

  // Stores the value and saves the configuration; gives the sentence saying why it could
  // not be saved, or nothing.
  std::optional<std::string> Keep(const std::string& key, const std::string& value);

 private:
  std::optional<model::COLOR> Color(const std::string& key) const;

  std::function<void()> Apply;
};

// A move time in milliseconds from its configuration text: a positive whole number.
boost::optional<std::chrono::milliseconds> ParseMoveTime(const std::string& text);

}  // namespace tarnel::gui
