#pragma once

#include <string>

namespace tarnel::gui {

// Whatever shows a board controller. The controller hands it what the user must be told
// about the engine at once, in the status line.
class View {
 public:
  virtual ~View() = default;

  virtual void Touch() {}
  virtual void ShowStatus(const std::string& /*text*/) {}
};

}  // namespace tarnel::gui
