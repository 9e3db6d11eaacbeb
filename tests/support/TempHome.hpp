#pragma once

#include <gtest/gtest.h>

#include <boost/filesystem/path.hpp>
#include <map>
#include <optional>
#include <string>

#include "support/TempDirectory.hpp"

namespace tarnel::test {

// Runs each test with HOME set to a fresh temporary directory, without the XDG variables
// (so that the program's folders are the defaults under that home) and with a fresh, empty
// working directory "work" in it (so that the relative data root "assets" is the test's
// own). All are put back afterwards.
class TempHome : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The program's folders under the home: settings, themes, logs and games in progress.
  boost::filesystem::path ConfigFolder() const { return Home / ".config" / "tarnel"; }
  boost::filesystem::path DataFolder() const { return Home / ".local" / "share" / "tarnel"; }
  boost::filesystem::path StateFolder() const { return Home / ".local" / "state" / "tarnel"; }
  // Removes them, and the one folder earlier versions kept everything in.
  void RemoveProgramFolders() const;

  TempDirectory Directory;
  const boost::filesystem::path Home = Directory.Path();

 private:
  std::map<std::string, std::optional<std::string>> PreviousVariables;
  boost::filesystem::path PreviousWorkDir;
};

}  // namespace tarnel::test
