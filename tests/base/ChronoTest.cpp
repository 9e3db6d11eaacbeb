#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "base/Chrono.hpp"

namespace tarnel {
namespace {

TEST(Chrono, CountsWholeSecondsAndRestartsFromZero) {
  Chrono chrono;
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  const double seconds = chrono.Seconds();
  EXPECT_GE(seconds, 1);
  EXPECT_LE(seconds, 2);
  const double milliseconds = chrono.Milliseconds();
  EXPECT_EQ(std::fmod(milliseconds, 1000), 0) << milliseconds;
  EXPECT_GE(milliseconds, 1000);

  chrono.Restart();
  EXPECT_LE(chrono.Seconds(), 1);
}

}  // namespace
}  // namespace tarnel
