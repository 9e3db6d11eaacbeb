/*
 * Collects log records in memory so that a test can read them back. The constructor adds a
 * synchronous sink to Boost.Log's one core and the destructor takes it out; in between, each
 * record that reaches the sink is copied into the backend. Text, Program and Trace work on a copy
 * taken through Records, so they hold no lock while they build their result.
 */
#include "support/LogCapture.hpp"

#include <boost/log/core/core.hpp>
#include <boost/log/expressions/message.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/make_shared.hpp>
#include <mutex>

#include "base/log.hpp"

namespace tarnel::test {

class CaptureBackend
    : public boost::log::sinks::basic_sink_backend<boost::log::sinks::synchronized_feeding> {
 public:
  void consume(const boost::log::record_view& record) {
    CapturedRecord captured;
    // A value the record does not carry gives an empty reference, so the message stays empty or
    // the optional stays unset; Program and Trace tell records apart by that.
    if (auto message = record[boost::log::expressions::smessage]) {
      captured.message = *message;
    }
    if (auto path = record[tag::engine_path]) {
      captured.enginePath = *path;
    }
    if (auto severity = record[boost::log::trivial::severity]) {
      captured.severity = *severity;
    }
    // The sink lets one thread at a time into consume, but Copy is called straight on the backend,
    // so the two need a lock of their own.
    std::lock_guard<std::mutex> lock(Mutex);
    Records.push_back(std::move(captured));
  }

  std::vector<CapturedRecord> Copy() const {
    std::lock_guard<std::mutex> lock(Mutex);
    return Records;
  }

 private:
  mutable std::mutex Mutex;
  std::vector<CapturedRecord> Records;
};

LogCapture::LogCapture()
    : Backend(boost::make_shared<CaptureBackend>()),
      Sink(boost::make_shared<boost::log::sinks::synchronous_sink<CaptureBackend>>(Backend)) {
  boost::log::core::get()->add_sink(Sink);
}

// The core shares ownership of the sink, so without this call it would go on collecting after the
// object ends.
LogCapture::~LogCapture() { boost::log::core::get()->remove_sink(Sink); }

std::vector<CapturedRecord> LogCapture::Records() const { return Backend->Copy(); }

std::string LogCapture::Text() const {
  std::string text;
  for (const CapturedRecord& record : Records()) {
    text += record.message + "\n";
  }
  return text;
}

std::vector<std::string> LogCapture::Program(boost::log::trivial::severity_level severity) const {
  std::vector<std::string> messages;
  for (const CapturedRecord& record : Records()) {
    // An unset severity equals no level, so a record without one is left out.
    if (!record.enginePath && record.severity == severity) {
      messages.push_back(record.message);
    }
  }
  return messages;
}

std::vector<std::string> LogCapture::Trace() const {
  std::vector<std::string> messages;
  for (const CapturedRecord& record : Records()) {
    if (record.enginePath) {
      messages.push_back(record.message);
    }
  }
  return messages;
}

}  // namespace tarnel::test
