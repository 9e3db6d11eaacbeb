/*
 * Tests the text on a running clock together with the time until that text changes, which must
 * agree or a display would be redrawn too early or too late.
 */
#include <gtest/gtest.h>

#include "model/clock/ClockFace.hpp"

namespace tarnel::model {
namespace {

using std::chrono::milliseconds;

// The text shown and how long it stays, for the time left on a running clock.
TEST(ClockFaceTest, MinutesAndSecondsThenTenthsBelowTenSeconds) {
  struct Case {
    long left;
    const char* text;
    // In milliseconds; 0 once the time is used up, when no further change comes.
    long stays;
  };
  const Case cases[] = {
      {300000, "5:00", 1000},     {299999, "5:00", 999},   {299000, "4:59", 1000},
      {5400000, "1:30:00", 1000}, {3600001, "1:00:01", 1}, {10000, "0:10", 100},
      {9901, "0:10", 1},          {9900, "0:09.9", 100},   {9250, "0:09.3", 50},
      {100, "0:00.1", 100},       {1, "0:00.1", 1},        {0, "0:00.0", 0},
      {-40, "0:00.0", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClockFaceText(milliseconds(c.left)), c.text) << c.left;
    EXPECT_EQ(UntilFaceChanges(milliseconds(c.left)).count(), c.stays) << c.left;
    if (c.stays > 0) {
      // Exactly at the promised moment the text differs, and one millisecond earlier it does not:
      // 9250 shows 0:09.3 until 9200 is left.
      EXPECT_NE(ClockFaceText(milliseconds(c.left - c.stays)), c.text) << c.left;
      EXPECT_EQ(ClockFaceText(milliseconds(c.left - c.stays + 1)), c.text) << c.left;
    }
  }
}

}  // namespace
}  // namespace tarnel::model
