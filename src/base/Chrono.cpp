/*
 * Elapsed time is the clock's present reading less the one taken at construction or the last
 * Restart.
 */
#include "base/Chrono.hpp"

#include <utility>

namespace tarnel {

boost::posix_time::ptime Chrono::WallClockSeconds() {
  return boost::posix_time::second_clock::local_time();
}

// Now is declared before StartTime, so the clock is set when it is first read.
Chrono::Chrono(Clock now) : Now(std::move(now)), StartTime(Now()) {}

void Chrono::Restart() { StartTime = Now(); }

double Chrono::Milliseconds() const { return static_cast<double>(Elapsed().total_milliseconds()); }

double Chrono::Seconds() const { return static_cast<double>(Elapsed().total_seconds()); }

boost::posix_time::time_duration Chrono::Elapsed() const { return Now() - StartTime; }

}  // namespace tarnel
