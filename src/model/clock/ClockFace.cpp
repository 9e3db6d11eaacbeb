/*
 * Rounds the time left up to whole units, tenths up to 9900 ms and seconds above, and takes both
 * the clock's text and the moment of its next change from that one count, so that the two agree.
 */
#include "model/clock/ClockFace.hpp"

#include <algorithm>
#include <cstdio>

namespace tarnel::model {

namespace {

using std::chrono::milliseconds;

constexpr long kTenth = 100;
constexpr long kSecond = 1000;
// The longest time shown with tenths: 9.9 s.
constexpr long kLastTenths = 9900;

long Unit(milliseconds left) { return left.count() > kLastTenths ? kSecond : kTenth; }

long UnitsShown(milliseconds left) {
  const long unit = Unit(left);
  return (std::max(left.count(), 0L) + unit - 1) / unit;
}

}  // namespace

std::string ClockFaceText(milliseconds left) {
  char text[32];
  const long units = UnitsShown(left);
  if (Unit(left) == kTenth) {
    std::snprintf(text, sizeof text, "0:%02ld.%ld", units / 10, units % 10);
  } else if (units >= 3600) {
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", units / 3600, units / 60 % 60, units % 60);
  } else {
    std::snprintf(text, sizeof text, "%ld:%02ld", units / 60, units % 60);
  }
  return text;
}

milliseconds UntilFaceChanges(milliseconds left) {
  if (left.count() <= 0) {
    return milliseconds(0);
  }
  const long untilNextUnit = left.count() - (UnitsShown(left) - 1) * Unit(left);
  // The unit changes at 9900 ms, inside a second: from 9950 ms the next whole second is 950 ms
  // away, but "0:10" gives way to "0:09.9" after 50.
  if (left.count() > kLastTenths) {
    return milliseconds(std::min(untilNextUnit, left.count() - kLastTenths));
  }
  return milliseconds(untilNextUnit);
}

}  // namespace tarnel::model
