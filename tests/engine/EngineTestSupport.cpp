#include "EngineTestSupport.hpp"

#include <signal.h>
#include <stdlib.h>

#include <boost/filesystem/operations.hpp>
#include <boost/log/core/core.hpp>
#include <boost/log/expressions/message.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/make_shared.hpp>
#include <fstream>
#include <mutex>

#include "tools/log.hpp"

namespace tarnel::engine::test {

namespace {

// The program ignores SIGPIPE from start-up on; so do the tests.
const bool kSigPipeIgnored = [] { return ::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();

}  // namespace

void SetEngineScript(const std::string& script) {
  ::setenv("TARNEL_ENGINE_SCRIPT", script.c_str(), 1);
}

class CaptureBackend
    : public boost::log::sinks::basic_sink_backend<boost::log::sinks::synchronized_feeding> {
 public:
  void consume(const boost::log::record_view& record) {
    CapturedRecord captured;
    if (auto message = record[boost::log::expressions::smessage]) {
      captured.message = *message;
    }
    if (auto path = record[tag::engine_path]) {
      captured.enginePath = *path;
    }
    if (auto severity = record[boost::log::trivial::severity]) {
      captured.severity = *severity;
    }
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

LogCapture::~LogCapture() { boost::log::core::get()->remove_sink(Sink); }

std::vector<CapturedRecord> LogCapture::Records() const { return Backend->Copy(); }

std::vector<std::string> LogCapture::Program(boost::log::trivial::severity_level severity) const {
  std::vector<std::string> messages;
  for (const CapturedRecord& record : Records()) {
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

std::set<int> ChildPids() {
  std::set<int> pids;
  for (const auto& task : boost::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream children((task.path() / "children").string());
    int pid = 0;
    while (children >> pid) {
      pids.insert(pid);
    }
  }
  return pids;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace tarnel::engine::test
