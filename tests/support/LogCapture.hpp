#pragma once

#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/trivial.hpp>
#include <boost/shared_ptr.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tarnel::test {

struct CapturedRecord {
  std::string message;
  std::optional<std::string> enginePath;
  std::optional<boost::log::trivial::severity_level> severity;
};

class CaptureBackend;

// Collects every log record written while it lives, from any thread.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<CapturedRecord> Records() const;
  // Every message, each followed by a line end.
  std::string Text() const;
  // The messages of the program's records (those without an engine path) of that severity.
  std::vector<std::string> Program(boost::log::trivial::severity_level severity) const;
  // The messages of the engine trace.
  std::vector<std::string> Trace() const;

 private:
  boost::shared_ptr<CaptureBackend> Backend;
  boost::shared_ptr<boost::log::sinks::synchronous_sink<CaptureBackend>> Sink;
};

}  // namespace tarnel::test
