/*
 * Checks the elapsed-time counter against a clock moved by hand, so that no test waits, and the
 * real clock for whole seconds.
 */
#include <gtest/gtest.h>

#include "base/Chrono.hpp"

namespace tarnel {
namespace {

using boost::posix_time::ptime;
using boost::posix_time::seconds;

TEST(Chrono, CountsFromItsStartOrRestartOnItsClock) {
  ptime now = Chrono::WallClockSeconds();
  // The clock reads now by reference, so adding to it moves time.
  Chrono chrono([&now] { return now; });
  now += seconds(3);
  EXPECT_EQ(chrono.Seconds(), 3);
  EXPECT_EQ(chrono.Milliseconds(), 3000);

  chrono.Restart();
  EXPECT_EQ(chrono.Seconds(), 0);
  now += seconds(1);
  EXPECT_EQ(chrono.Seconds(), 1);
}

TEST(Chrono, TheWallClockCountsWholeSeconds) {
  EXPECT_EQ(Chrono::WallClockSeconds().time_of_day().fractional_seconds(), 0);
}

}  // namespace
}  // namespace tarnel
