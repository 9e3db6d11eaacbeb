/*
 * Swaps the process-wide HOME and working directory around each test, so two such tests cannot run
 * at once in one process.
 */
#include "support/TempHome.hpp"

#include <boost/filesystem/operations.hpp>
#include <cstdlib>

namespace fs = boost::filesystem;

namespace tarnel::test {

void TempHome::SetUp() {
  fs::create_directories(Home / "work");
  if (const char* home = std::getenv("HOME")) {
    PreviousHome = home;
  }
  setenv("HOME", Home.c_str(), 1);
  PreviousWorkDir = fs::current_path();
  fs::current_path(Home / "work");
}

void TempHome::TearDown() {
  // Directory is removed only after TearDown, so the process has left it by then.
  fs::current_path(PreviousWorkDir);
  if (PreviousHome) {
    setenv("HOME", PreviousHome->c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

}  // namespace tarnel::test
