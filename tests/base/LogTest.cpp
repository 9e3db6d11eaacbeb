#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <boost/log/attributes/constant.hpp>
#include <boost/log/sources/logger.hpp>
#include <boost/log/sources/record_ostream.hpp>
#include <functional>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "support/TempHome.hpp"

namespace fs = boost::filesystem;

namespace tarnel {
namespace {

using test::ReadFile;
using test::WriteFile;

// Logging is set up once per process, so every run of the program is a child process:
// the body runs there with standard output and standard error sent to files. The child
// ends with _exit, which flushes nothing, so only what the sinks flushed themselves (and
// standard output, flushed as the program does at its end) reaches the files.
class LogTest : public test::TempHome {
 protected:
  void RunProgram(const std::function<void()>& body) {
    std::cout.flush();
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
      Redirect(STDOUT_FILENO, Home / "stdout.txt");
      Redirect(STDERR_FILENO, Home / "stderr.txt");
      body();
      std::cout.flush();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(Home / "stderr.txt");
  }

  std::vector<std::string> Lines(const fs::path& file) {
    std::istringstream in(ReadFile(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      lines.push_back(line);
    }
    return lines;
  }

  // The log folder of the program's home, made as the configuration manager makes it.
  fs::path LogFolder() const {
    fs::create_directories(StateFolder() / "logs");
    return StateFolder() / "logs";
  }

  std::vector<std::string> ProgramLog() { return Lines(StateFolder() / "logs" / "tarnel.txt"); }
  std::vector<std::string> EngineLog() {
    return Lines(StateFolder() / "logs" / "engines_traces.txt");
  }
  std::vector<std::string> Console() { return Lines(Home / "stdout.txt"); }

 private:
  static void Redirect(int fd, const fs::path& file) {
    const int target = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(target, fd);
    close(target);
  }
};

void WriteEngineLine(const std::string& enginePath, const std::string& line) {
  boost::log::sources::logger engine;
  engine.add_attribute("EnginePath", boost::log::attributes::constant<std::string>(enginePath));
  BOOST_LOG(engine) << line;
}

// The date-time library's stream form of a local time: 2019-Feb-03 14:05:09.250000
const std::string timeStamp = R"(\[\d{4}-[A-Z][a-z]{2}-\d{2} \d{2}:\d{2}:\d{2}(\.\d{6})?\])";
// Standard output's form: 2019-02-03 14:05:09.250000, the microseconds always written.
const std::string consoleTimeStamp = R"(\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{6}\])";

void ExpectLines(const std::vector<std::string>& lines, const std::vector<std::string>& patterns) {
  ASSERT_EQ(lines.size(), patterns.size()) << ::testing::PrintToString(lines);
  for (size_t n = 0; n < lines.size(); ++n) {
    EXPECT_TRUE(std::regex_match(lines[n], std::regex(patterns[n])))
        << lines[n] << " does not match " << patterns[n];
  }
}

TEST_F(LogTest, ProgramAndEngineRecordsReachOnlyTheirOwnSinks) {
  RunProgram([this] {
    TN_INIT_LOG(LogFolder());
    BOOST_LOG_TRIVIAL(info) << "Engine is thinking...";
    WriteEngineLine("/usr/games/stockfish", "uciok");
    BOOST_LOG_TRIVIAL(error) << "Failed to init engine: " << fs::path("./engine");
    WriteEngineLine("./engine", "bestmove e7e5");
  });

  ExpectLines(ProgramLog(), {timeStamp + R"(> Engine is thinking\.\.\.)",
                             timeStamp + R"(> Failed to init engine: "\./engine")"});
  ExpectLines(EngineLog(), {timeStamp + R"(\[/usr/games/stockfish\]> uciok)",
                            timeStamp + R"(\[\./engine\]> bestmove e7e5)"});
  ExpectLines(Console(), {consoleTimeStamp + R"(> Engine is thinking\.\.\.)",
                          consoleTimeStamp + R"(> Failed to init engine: "\./engine")"});
}

// The log of a run is still there after the next starts: the last five runs are kept, the
// numbers of both logs standing for the same runs.
TEST_F(LogTest, EachStartKeepsTheLogsOfTheLastRuns) {
  for (int run = 1; run <= 7; ++run) {
    RunProgram([this, run] {
      TN_INIT_LOG(LogFolder());
      BOOST_LOG_TRIVIAL(info) << "run " << run;
      if (run == 5) {
        WriteEngineLine("./engine", "engine of run 5");
      }
    });
  }
  struct Kept {
    const char* file;
    std::vector<std::string> lines;
  };
  const std::vector<Kept> kept{
      {"tarnel.txt", {timeStamp + "> run 7"}},
      {"tarnel.1.txt", {timeStamp + "> run 6"}},
      {"tarnel.4.txt", {timeStamp + "> run 3"}},
      {"engines_traces.txt", {}},
      {"engines_traces.2.txt", {timeStamp + R"(\[\./engine\]> engine of run 5)"}},
      {"engines_traces.4.txt", {}},
  };
  for (const Kept& k : kept) {
    SCOPED_TRACE(k.file);
    ExpectLines(Lines(LogFolder() / k.file), k.lines);
  }
  for (const char* dropped : {"tarnel.5.txt", "engines_traces.5.txt"}) {
    EXPECT_FALSE(fs::exists(LogFolder() / dropped)) << dropped;
  }
}

// Two windows on one home: the second start keeps what the first wrote and still writes,
// every record of both at the end of the file.
TEST_F(LogTest, ASecondRunAppendsWhileTheFirstStillWrites) {
  int started[2];
  int next[2];
  ASSERT_EQ(pipe(started), 0);
  ASSERT_EQ(pipe(next), 0);
  const fs::path folder = LogFolder();
  const pid_t first = fork();
  ASSERT_NE(first, -1);
  if (first == 0) {
    TN_INIT_LOG(folder);
    BOOST_LOG_TRIVIAL(info) << "first window, before the second started";
    char byte = 's';
    const bool ok = write(started[1], &byte, 1) == 1 && read(next[0], &byte, 1) == 1;
    BOOST_LOG_TRIVIAL(info) << "first window, after the second started";
    _exit(ok ? 0 : 1);
  }
  char byte;
  ASSERT_EQ(read(started[0], &byte, 1), 1);
  RunProgram([&] {
    TN_INIT_LOG(folder);
    BOOST_LOG_TRIVIAL(info) << "second window";
  });
  ASSERT_EQ(write(next[1], &byte, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const std::string text = ReadFile(StateFolder() / "logs" / "tarnel.txt");
  EXPECT_EQ(text.find('\0'), std::string::npos);
  ExpectLines(ProgramLog(), {timeStamp + "> first window, before the second started",
                             timeStamp + "> second window",
                             timeStamp + "> first window, after the second started"});
}

// A log that cannot be opened (here a directory stands in its place) or cannot be written
// (a full disk) is told once on standard error, naming it, and to the handler whenever that
// is set; the program and the other log go on.
TEST_F(LogTest, ALogThatCannotBeWrittenIsToldOnceNamingIt) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> block;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"cannot be opened", [](const fs::path& file) { fs::create_directories(file); },
       "Is a directory"},
      {"disk full", [](const fs::path& file) { fs::create_symlink("/dev/full", file); },
       "No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveProgramFolders();
    const fs::path file = StateFolder() / "logs" / "tarnel.txt";
    fs::create_directories(file.parent_path());
    c.block(file);

    RunProgram([this] {
      TN_INIT_LOG(LogFolder());
      BOOST_LOG_TRIVIAL(info) << "first record";
      BOOST_LOG_TRIVIAL(info) << "second record";
      WriteEngineLine("./engine", "uciok");
      SetLogFailureHandler(
          [](const std::string& sentence) { std::cout << "handler: " << sentence << std::endl; });
      BOOST_LOG_TRIVIAL(info) << "third record";
    });

    const std::string sentence = "Tarnel cannot write its log \"" + file.string() +
                                 "\": " + c.reason + "; what it would hold is not kept.";
    EXPECT_EQ(Lines(Home / "stderr.txt"), std::vector<std::string>{sentence});
    const std::vector<std::string> console = Console();
    EXPECT_EQ(std::count(console.begin(), console.end(), "handler: " + sentence), 1)
        << ::testing::PrintToString(console);
    EXPECT_EQ(console.size(), 4u) << "the console keeps every record";
    ExpectLines(EngineLog(), {timeStamp + R"(\[\./engine\]> uciok)"});
  }
}

}  // namespace
}  // namespace tarnel
