#pragma once

#include <string>

namespace tarnel::gui {

// Whatever shows a board controller. The controller asks it to repaint at once before it
// blocks on the engine, and hands it what the user must be told in the status line.
class View {
 public:
  virtual ~View() = default;

  virtual void Touch() {}
  virtual void ShowStatus(const std::string& /*text*/) {}
};

}  // namespace tarnel::gui
