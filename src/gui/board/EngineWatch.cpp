#include "gui/board/EngineWatch.hpp"

#include <utility>

namespace tarnel::gui {

EngineWatch::EngineWatch(const play::WatchedEngine& watched, std::function<void()> read,
                         std::chrono::milliseconds interval)
    : Watched(watched), Read(std::move(read)), Interval(interval) {
  Timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Read(); });
}

EngineWatch::~EngineWatch() { Timer.Stop(); }

void EngineWatch::Follow() {
  WatchPipes();
  if (!Watched.NeedsPolling()) {
    Timer.Stop();
  } else if (!Timer.IsRunning()) {
    Timer.Start(static_cast<int>(Interval.count()));
  }
}

// A new engine may reuse the descriptors of the one it replaced: the generation tells them
// apart.
void EngineWatch::WatchPipes() {
  const std::vector<int> fds = Watched.GetEngineOutputFds();
  if (WatchedGeneration == Watched.GetEngineGeneration() && fds == WatchedFds) {
    return;
  }
  WatchedGeneration = Watched.GetEngineGeneration();
  WatchedFds = fds;
  Sources.clear();
  for (const int fd : fds) {
    Sources.emplace_back(wxEventLoopBase::AddSourceForFD(
        fd, &Handler, wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION));
  }
}

}  // namespace tarnel::gui
