#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace tarnel {

// A stopwatch on the local wall clock. The clock counts whole seconds, so every elapsed
// time it gives is a whole number of seconds (Milliseconds() yields multiples of 1000).
class Chrono {
 public:
  Chrono();

  void Restart();
  double Milliseconds() const;
  double Seconds() const;

 private:
  boost::posix_time::time_duration Elapsed() const;

  boost::posix_time::ptime StartTime;
};

}  // namespace tarnel
