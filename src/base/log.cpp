#include "base/log.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/core/null_deleter.hpp>
#include <boost/date_time/posix_time/posix_time_io.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/filesystem/path.hpp>
#include <boost/log/core.hpp>
#include <boost/log/expressions.hpp>
#include <boost/log/expressions/formatters/date_time.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/sinks/text_ostream_backend.hpp>
#include <boost/log/support/date_time.hpp>
#include <boost/log/utility/setup/common_attributes.hpp>
#include <boost/make_shared.hpp>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <mutex>
#include <vector>

#include "base/FolderLock.hpp"
#include "base/WriteAll.hpp"

namespace logging = boost::log;
namespace expr = boost::log::expressions;
namespace sinks = boost::log::sinks;

namespace tarnel {

namespace {

// The sentences of the log files that failed, and who is told of them besides standard error.
class LogFailures {
 public:
  static LogFailures& Get() {
    static LogFailures failures;
    return failures;
  }

  void Report(const std::string& sentence) {
    std::lock_guard<std::mutex> lock(Mutex);
    std::cerr << sentence << std::endl;
    Sentences.push_back(sentence);
    if (Handler) {
      Handler(sentence);
    }
  }

  void SetHandler(std::function<void(const std::string&)> handler) {
    std::lock_guard<std::mutex> lock(Mutex);
    Handler = std::move(handler);
    if (Handler) {
      for (const std::string& sentence : Sentences) {
        Handler(sentence);
      }
    }
  }

 private:
  std::mutex Mutex;
  std::vector<std::string> Sentences;
  std::function<void(const std::string&)> Handler;
};

// The runs whose logs are kept: this one and the four before it.
constexpr int kKeptRuns = 5;

// The log of the run that many runs ago: "tarnel.txt", "tarnel.1.txt", "tarnel.2.txt", ...
boost::filesystem::path EarlierRun(const boost::filesystem::path& file, int runsAgo) {
  if (runsAgo == 0) {
    return file;
  }
  return file.parent_path() /
         (file.stem().string() + "." + std::to_string(runsAgo) + file.extension().string());
}

// Each log of a run ago becomes the log of two runs ago, and so on; the oldest is dropped.
void KeepEarlierRuns(const boost::filesystem::path& file) {
  for (int runsAgo = kKeptRuns - 1; runsAgo > 0; --runsAgo) {
    ::rename(EarlierRun(file, runsAgo - 1).c_str(), EarlierRun(file, runsAgo).c_str());
  }
}

int OpenForAppending(const boost::filesystem::path& file) {
  return ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

// Opens a log for appending. A run that is the file's only writer starts a file of its own
// and keeps those of the last runs beside it ("tarnel.1.txt" is the run before), so the log
// of a run that crashed is still there after the next start; while another run on the same
// home still writes it (it holds a shared lock, dropped by the system when that run ends),
// both append to it, each record at the end.
int OpenLog(const boost::filesystem::path& file) {
  // Runs starting at once take turns at moving the earlier runs' logs.
  const FolderLock turn(file.parent_path());
  int fd = OpenForAppending(file);
  if (fd < 0) {
    return fd;
  }
  struct stat status {};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    ::close(fd);
    KeepEarlierRuns(file);
    fd = OpenForAppending(file);
    if (fd < 0) {
      return fd;
    }
  }
  ::flock(fd, LOCK_SH | LOCK_NB);
  return fd;
}

// Writes each record as one line straight to the end of the file. The first failure to
// open or to write it is reported; the records after it are dropped.
class FileBackend : public sinks::basic_formatted_sink_backend<char, sinks::synchronized_feeding> {
 public:
  explicit FileBackend(boost::filesystem::path file) : File(std::move(file)), Fd(OpenLog(File)) {
    if (Fd < 0) {
      Fail();
    }
  }
  ~FileBackend() {
    if (Fd >= 0) {
      ::close(Fd);
    }
  }
  FileBackend(const FileBackend&) = delete;
  FileBackend& operator=(const FileBackend&) = delete;

  void consume(const logging::record_view&, const std::string& formatted) {
    if (Failed) {
      return;
    }
    if (!WriteAll(Fd, formatted + '\n')) {
      Fail();
    }
  }

 private:
  void Fail() {
    Failed = true;
    LogFailures::Get().Report("Tarnel cannot write its log \"" + File.string() +
                              "\": " + std::strerror(errno) + "; what it would hold is not kept.");
  }

  boost::filesystem::path File;
  int Fd;
  bool Failed = false;
};

using FileSink = sinks::synchronous_sink<FileBackend>;

const auto timeStamp = expr::attr<boost::posix_time::ptime>("TimeStamp");

// Standard output prints the time stamp as the library's format parser did for
// "[%TimeStamp%]> %Message%"; building the formatter here spares the start-up the
// parser's library and the regular-expression and ICU libraries it loads.
using ConsoleSink = sinks::synchronous_sink<sinks::text_ostream_backend>;

boost::shared_ptr<ConsoleSink> MakeConsoleSink() {
  auto backend = boost::make_shared<sinks::text_ostream_backend>();
  backend->add_stream(boost::shared_ptr<std::ostream>(&std::cout, boost::null_deleter()));
  auto sink = boost::make_shared<ConsoleSink>(backend);
  sink->set_formatter(expr::stream << "["
                                   << expr::format_date_time<boost::posix_time::ptime>(
                                          "TimeStamp", "%Y-%m-%d %H:%M:%S.%f")
                                   << "]> " << expr::smessage);
  return sink;
}

}  // namespace

std::size_t EngineTraceRecordSize(const std::string& enginePath, std::size_t messageSize) {
  // As the engine sink below writes it: "[" time stamp "][" path "]> " message, line end;
  // the time stamp at its longest, "2026-Dec-20 17:51:10.123456".
  constexpr std::size_t kLongestTimeStamp = 27;
  return 1 + kLongestTimeStamp + 2 + enginePath.size() + 3 + messageSize + 1;
}

void TN_INIT_LOG(const boost::filesystem::path& logPath) {
  logging::add_common_attributes();

  auto engineSink =
      boost::make_shared<FileSink>(boost::make_shared<FileBackend>(logPath / "engines_traces.txt"));
  engineSink->set_formatter(expr::stream << "[" << timeStamp << "]"
                                         << "[" << tag::engine_path << "]> " << expr::smessage);
  engineSink->set_filter(expr::has_attr(tag::engine_path));

  auto tarnelSink =
      boost::make_shared<FileSink>(boost::make_shared<FileBackend>(logPath / "tarnel.txt"));
  tarnelSink->set_formatter(expr::stream << "[" << timeStamp << "]> " << expr::smessage);
  tarnelSink->set_filter(!expr::has_attr(tag::engine_path));

  const auto core = logging::core::get();
  core->add_sink(engineSink);
  core->add_sink(tarnelSink);

  auto consoleSink = MakeConsoleSink();
  consoleSink->set_filter(!expr::has_attr(tag::engine_path));
  core->add_sink(consoleSink);
}

void SetLogFailureHandler(std::function<void(const std::string&)> handler) {
  LogFailures::Get().SetHandler(std::move(handler));
}

}  // namespace tarnel
