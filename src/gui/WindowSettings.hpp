#pragma once

#include <wx/gdicmn.h>

#include <functional>
#include <optional>
#include <string>

#include "gui/RegisteredSettings.hpp"

namespace tarnel::gui {

// What the window looks like, kept in the configuration's block "Window" for the next
// start: its size, the board's widest width as the sash left it, and the View menu's
// switches. A value that is not one of its kind is logged and left out.
class WindowSettings : public RegisteredSettings {
 public:
  // apply is called when the configuration hands over the stored values.
  explicit WindowSettings(std::function<void()> apply);

  std::optional<wxSize> Size() const;
  std::optional<int> BoardLimit() const;
  // A View switch by its key: "Coordinates", "Animation", "MoveList".
  std::optional<bool> Switch(const std::string& key) const;

  // Each stores its value and saves the configuration; gives the sentence saying why it
  // could not be saved, or nothing.
  std::optional<std::string> KeepSize(const wxSize& size);
  std::optional<std::string> KeepBoardLimit(int width);
  std::optional<std::string> KeepSwitch(const std::string& key, bool on);

 private:
  std::optional<int> Number(const std::string& key, int least, int most) const;
};

}  // namespace tarnel::gui
