/*
 * Moves the process into a temporary home and working directory for one test, keeping the old
 * environment and directory to put back.
 */
#include "support/TempHome.hpp"

#include <boost/filesystem/operations.hpp>
#include <cstdlib>

namespace fs = boost::filesystem;

namespace tarnel::test {

namespace {

constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME",
                                      "XDG_DATA_HOME"};

}  // namespace

void TempHome::SetUp() {
  fs::create_directories(Home / "work");
  for (const char* variable : kVariables) {
    const char* value = std::getenv(variable);
    // Copied before unsetenv, which may end the pointer's life; nullopt marks a variable that was
    // not set.
    PreviousVariables[variable] = value ? std::optional<std::string>(value) : std::nullopt;
    unsetenv(variable);
  }
  setenv("HOME", Home.c_str(), 1);
  PreviousWorkDir = fs::current_path();
  fs::current_path(Home / "work");
}

void TempHome::TearDown() {
  // Leaves the temporary directory before the fixture's Directory member removes it.
  fs::current_path(PreviousWorkDir);
  for (const auto& [variable, value] : PreviousVariables) {
    if (value) {
      setenv(variable.c_str(), value->c_str(), 1);
    } else {
      unsetenv(variable.c_str());
    }
  }
}

void TempHome::RemoveProgramFolders() const {
  for (const fs::path& folder : {ConfigFolder(), DataFolder(), StateFolder(), Home / ".tarnel"}) {
    fs::remove_all(folder);
  }
}

}  // namespace tarnel::test
