#include "gui/board/EngineWatch.hpp"

#include <utility>

namespace tarnel::gui {

EngineWatch::EngineWatch(const play::WatchedEngine& watched, std::function<void()> read,
                         std::chrono::milliseconds interval, std::chrono::milliseconds rest)
    : Watched(watched), Read(std::move(read)), Interval(interval), Rest(rest) {
  Timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Read(); });
  RestTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { EndRest(); });
}

EngineWatch::~EngineWatch() {
  Timer.Stop();
  RestTimer.Stop();
}

void EngineWatch::Follow() {
  WatchPipes();
  if (!Watched.NeedsPolling()) {
    Timer.Stop();
  } else if (!Timer.IsRunning()) {
    Timer.Start(static_cast<int>(Interval.count()));
  }
}

void EngineWatch::ReadPipes() {
  if (Rest.count() > 0 && !Resting) {
    Resting = true;
    Sources.clear();
    RestTimer.StartOnce(static_cast<int>(Rest.count()));
  }
  Read();
}

// What came during the rest makes the pipes readable at once, and so is read at once.
void EngineWatch::EndRest() {
  Resting = false;
  AddSources();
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
  if (!Resting) {
    AddSources();
  }
}

void EngineWatch::AddSources() {
  Sources.clear();
  for (const int fd : WatchedFds) {
    Sources.emplace_back(wxEventLoopBase::AddSourceForFD(
        fd, &Handler, wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION));
  }
}

}  // namespace tarnel::gui
