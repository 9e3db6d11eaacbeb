#pragma once

#include <wx/event.h>
#include <wx/timer.h>

#include <functional>
#include <future>

#include "engine/EngineSearch.hpp"

namespace tarnel::gui {

// A program asked whether it is a UCI engine on a thread of its own, so that the window
// stays live while it starts; the answer reaches done on the window's thread.
class EngineCheckTask : public wxEvtHandler {
 public:
  explicit EngineCheckTask(std::function<void(const engine::EngineCheck&)> done);
  // Waits for a check still running, which its limit bounds.
  ~EngineCheckTask() override;

  void Start(const engine::EngineCommand& command);
  bool IsRunning() const { return Check.valid(); }

 private:
  void OnTimer(wxTimerEvent& event);

  std::function<void(const engine::EngineCheck&)> Done;
  std::future<engine::EngineCheck> Check;
  wxTimer Timer;
};

}  // namespace tarnel::gui
