/*
 * Gives a test a throwaway home and working directory, and puts the process back afterwards. SetUp
 * saves the old HOME and working directory before it changes them, and TearDown restores both from
 * those fields. Environment and working directory belong to the whole process, so tests on this
 * fixture cannot run side by side in threads.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <fstream>
#include <string>

namespace tarnel::test {

// Runs each test with HOME set to a fresh temporary directory and with a fresh, empty
// working directory (so that the relative data root "assets" is the test's own).
class TempHome : public ::testing::Test {
 protected:
  void SetUp() override {
    Home = boost::filesystem::temp_directory_path() /
           boost::filesystem::unique_path("tarnel-home-%%%%-%%%%-%%%%");
    boost::filesystem::create_directories(Home / "work");
    const char* home = std::getenv("HOME");
    hadHome = home != nullptr;
    if (hadHome) {
      // Copied at once, because the later setenv may invalidate the pointer that getenv returned.
      previousHome = home;
    }
    setenv("HOME", Home.c_str(), 1);
    previousWorkDir = boost::filesystem::current_path();
    boost::filesystem::current_path(Home / "work");
  }

  void TearDown() override {
    // The test leaves the directory before remove_all deletes it, so the process never stands in a
    // deleted folder.
    boost::filesystem::current_path(previousWorkDir);
    if (hadHome) {
      setenv("HOME", previousHome.c_str(), 1);
    } else {
      unsetenv("HOME");
    }
    boost::filesystem::remove_all(Home);
  }

  boost::filesystem::path UserRoot() const { return Home / ".tarnel"; }

  static void WriteFile(const boost::filesystem::path& file, const std::string& text) {
    boost::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of the statement, so the text is on disk when the call
    // returns.
    std::ofstream(file.string()) << text;
  }

  static std::string ReadFile(const boost::filesystem::path& file) {
    std::ifstream in(file.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  boost::filesystem::path Home;

 private:
  bool hadHome = false;
  std::string previousHome;
  boost::filesystem::path previousWorkDir;
};

}  // namespace tarnel::test
