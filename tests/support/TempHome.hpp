#pragma once

#include <gtest/gtest.h>

#include <boost/filesystem/path.hpp>
#include <optional>
#include <string>

#include "support/TempDirectory.hpp"

namespace tarnel::test {

// Runs each test with HOME set to a fresh temporary directory and with a fresh, empty
// working directory "work" in it (so that the relative data root "assets" is the test's
// own). Both are put back afterwards.
class TempHome : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  boost::filesystem::path UserRoot() const { return Home / ".tarnel"; }

  TempDirectory Directory;
  const boost::filesystem::path Home = Directory.Path();

 private:
  std::optional<std::string> PreviousHome;
  boost::filesystem::path PreviousWorkDir;
};

}  // namespace tarnel::test
