#pragma once

#include <boost/filesystem/path.hpp>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "support/LogCapture.hpp"

namespace tarnel::engine::test {

inline const std::string kScriptedEngine = TARNEL_SCRIPTED_ENGINE;

// An engine that answers the start-up exchange and "isready" as the protocol asks.
inline const std::string kNormalScript =
    "uci: id name Alpha Beta\n"
    "uci: id author A B\n"
    "uci: option name Hash type spin default 16 min 1 max 1024\n"
    "uci: option name Clear Hash type button\n"
    "uci: option name Style type combo default Normal var Solid var Normal var Risky\n"
    "uci: uciok\n"
    "isready: readyok\n";

// The lines every scripted engine started while it lives reads, which the engine records
// in a file of its own.
class EngineRecord {
 public:
  EngineRecord();
  ~EngineRecord();
  EngineRecord(const EngineRecord&) = delete;
  EngineRecord& operator=(const EngineRecord&) = delete;

  std::vector<std::string> Lines() const;

 private:
  boost::filesystem::path File;
};

// Tells the scripted engine started next what to do.
void SetEngineScript(const std::string& script);

using tarnel::test::CapturedRecord;
using tarnel::test::LogCapture;

// The processes this test program has started and not yet collected.
std::set<int> ChildPids();

double SecondsSince(std::chrono::steady_clock::time_point start);

// A clock for an engine's limits that moves on by one step at each reading, whatever the
// real time: a limit of N steps runs out at the N-th reading, however busy the machine.
class SteppingClock {
 public:
  using time_point = std::chrono::steady_clock::time_point;

  explicit SteppingClock(std::chrono::milliseconds step) : Step(step) {}

  // The clock to put in the limits; it reads this object, which must outlive the engine.
  std::function<time_point()> Reader() {
    return [this] { return Start + Step * ++Readings; };
  }
  // How far the clock had moved at its last reading.
  std::chrono::milliseconds Elapsed() const { return Step * Readings; }

 private:
  const time_point Start = std::chrono::steady_clock::now();
  const std::chrono::milliseconds Step;
  int Readings = 0;
};

// Polls until the engine's start and search are over, for at most a minute; the state it
// ended in.
SEARCH_STATE PollToTheEnd(Engine& engine);

}  // namespace tarnel::engine::test
