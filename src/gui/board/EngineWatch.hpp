#pragma once

#include <wx/evtloopsrc.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "play/WatchedEngine.hpp"

namespace tarnel::gui {

// Calls its reader whenever the engines watched (a game's players, an analysis) have written
// something, and at a steady interval while they have work against their limits (a start,
// a search). The pipes watched follow the engine: a replaced engine, or a pipe that has
// ended, is watched no longer, so an ended pipe cannot keep waking the loop. A watch with a
// rest reads at most once a rest from the pipes: what an engine writes in between waits in
// its pipe and is read at once at the rest's end, so a chatty engine wakes the loop a few
// times a second instead of at each of its lines.
class EngineWatch {
 public:
  static constexpr std::chrono::milliseconds kPollInterval{100};

  EngineWatch(const play::WatchedEngine& watched, std::function<void()> read,
              std::chrono::milliseconds interval = kPollInterval,
              std::chrono::milliseconds rest = std::chrono::milliseconds(0));
  ~EngineWatch();
  EngineWatch(const EngineWatch&) = delete;
  EngineWatch& operator=(const EngineWatch&) = delete;

  // Takes up what the engines watched are now: their pipes and whether the timer runs.
  // Call it after anything that may have changed the engine.
  void Follow();

 private:
  class PipeHandler : public wxEventLoopSourceHandler {
   public:
    explicit PipeHandler(EngineWatch& watch) : Watch(watch) {}
    void OnReadWaiting() override { Watch.ReadPipes(); }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override { Watch.ReadPipes(); }

   private:
    EngineWatch& Watch;
  };

  void ReadPipes();
  void WatchPipes();
  void AddSources();
  void EndRest();

  const play::WatchedEngine& Watched;
  std::function<void()> Read;
  std::chrono::milliseconds Interval;
  std::chrono::milliseconds Rest;
  PipeHandler Handler{*this};
  wxTimer Timer;
  wxTimer RestTimer;
  bool Resting = false;  // the pipes are not watched until the rest ends
  int WatchedGeneration = -1;
  std::vector<int> WatchedFds;
  std::vector<std::unique_ptr<wxEventLoopSource>> Sources;
};

}  // namespace tarnel::gui
