#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <functional>

namespace tarnel {

// A stopwatch on the local wall clock. The clock counts whole seconds, so every elapsed
// time it gives is a whole number of seconds (Milliseconds() yields multiples of 1000).
class Chrono {
 public:
  using Clock = std::function<boost::posix_time::ptime()>;

  // The local wall clock in whole seconds.
  static boost::posix_time::ptime WallClockSeconds();

  // A test gives its own clock.
  explicit Chrono(Clock now = WallClockSeconds);

  void Restart();
  double Milliseconds() const;
  double Seconds() const;

 private:
  boost::posix_time::time_duration Elapsed() const;

  Clock Now;
  boost::posix_time::ptime StartTime;
};

}  // namespace tarnel
