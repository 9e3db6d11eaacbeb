#pragma once

#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/trivial.hpp>
#include <boost/shared_ptr.hpp>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

// Tells the scripted engine started next what to do.
void SetEngineScript(const std::string& script);

struct CapturedRecord {
  std::string message;
  std::optional<std::string> enginePath;
  std::optional<boost::log::trivial::severity_level> severity;
};

class CaptureBackend;

// Collects every log record written while it exists.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();

  std::vector<CapturedRecord> Records() const;
  // The messages of the program's records (those without an engine path) of that severity.
  std::vector<std::string> Program(boost::log::trivial::severity_level severity) const;
  // The messages of the engine trace.
  std::vector<std::string> Trace() const;

 private:
  boost::shared_ptr<CaptureBackend> Backend;
  boost::shared_ptr<boost::log::sinks::synchronous_sink<CaptureBackend>> Sink;
};

// The processes this test program has started and not yet collected.
std::set<int> ChildPids();

double SecondsSince(std::chrono::steady_clock::time_point start);

}  // namespace tarnel::engine::test
