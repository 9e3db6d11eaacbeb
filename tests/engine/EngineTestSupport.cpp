/*
 * Links the engine tests to the process around them, through environment variables, the kernel's
 * process lists and a wait with an end. The variables belong to the whole process, so they must be
 * set before the engine that is to inherit them starts. Setting one again replaces its value, so
 * two records alive at once would share the later path.
 */
#include "EngineTestSupport.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <boost/filesystem/operations.hpp>
#include <fstream>
#include <thread>

#include "engine/UCIProc.hpp"
#include "support/FileLines.hpp"

namespace tarnel::engine::test {

namespace {

// Every test starts with the whole trace budget, as a program does: the tests that flood the
// trace would otherwise leave none to those that run after them in the same process.
class FreshTraceBudget : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    UCIProc::SetTraceBudget(UCIProc::kTraceFileLimit);
  }
};
// The lambda runs for its side effect, during static initialization; googletest's listener list
// takes ownership of the appended object.
const bool kFreshTraceBudget = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new FreshTraceBudget);
  return true;
}();

}  // namespace

EngineRecord::EngineRecord()
    : File(boost::filesystem::temp_directory_path() /
           boost::filesystem::unique_path("tarnel-engine-%%%%%%%%")) {
  ::setenv("TARNEL_ENGINE_RECORD", File.c_str(), 1);
}

EngineRecord::~EngineRecord() {
  ::unsetenv("TARNEL_ENGINE_RECORD");
  boost::filesystem::remove(File);
}

std::vector<std::string> EngineRecord::Lines() const { return tarnel::test::FileLines(File); }

void SetEngineScript(const std::string& script) {
  ::setenv("TARNEL_ENGINE_SCRIPT", script.c_str(), 1);
}

std::set<int> ChildPids() {
  std::set<int> pids;
  // The kernel lists children under the thread that started them, so all threads must be visited.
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

SEARCH_STATE PollToTheEnd(Engine& engine) {
  const auto start = std::chrono::steady_clock::now();
  SEARCH_STATE state = engine.Poll();
  // After a minute the state is returned still STARTING or THINKING, so a caller expecting an end
  // fails instead of hanging.
  while ((state == SEARCH_STATE::THINKING || state == SEARCH_STATE::STARTING) &&
         SecondsSince(start) < 60) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    state = engine.Poll();
  }
  return state;
}

}  // namespace tarnel::engine::test
