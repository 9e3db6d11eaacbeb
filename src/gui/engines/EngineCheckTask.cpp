/*
 * Runs a check through std::async and polls its future from a timer, so that Done is called from
 * the event loop and not from the worker thread.
 */
#include "gui/engines/EngineCheckTask.hpp"

#include <chrono>
#include <utility>

namespace tarnel::gui {

namespace {

// How often the answer is looked for.
constexpr int kCheckPollMs = 50;

}  // namespace

EngineCheckTask::EngineCheckTask(std::function<void(const engine::EngineCheck&)> done)
    : Done(std::move(done)), Timer(this) {
  Bind(wxEVT_TIMER, &EngineCheckTask::OnTimer, this);
}

EngineCheckTask::~EngineCheckTask() { Timer.Stop(); }

void EngineCheckTask::Start(const engine::EngineCommand& command) {
  Check = std::async(std::launch::async,
                     [command] { return engine::CheckEngine(command, engine::kDiscoveryLimit); });
  Timer.Start(kCheckPollMs);
}

void EngineCheckTask::OnTimer(wxTimerEvent&) {
  if (!Check.valid() || Check.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return;
  }
  Timer.Stop();
  // get() leaves the future invalid, so IsRunning is already false when Done runs and the callback
  // can start another check.
  const engine::EngineCheck check = Check.get();
  Done(check);
}

}  // namespace tarnel::gui
