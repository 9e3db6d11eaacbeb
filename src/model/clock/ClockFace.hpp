#pragma once

#include <chrono>
#include <string>

namespace tarnel::model {

// What a clock shows of the time left: "4:57", "1:30:00" from an hour on, "0:09.3" with
// tenths below ten seconds. A part of a second left counts as the whole unit shown, so
// that "0:00.0" comes only when the time has run out.
std::string ClockFaceText(std::chrono::milliseconds left);
// How long a running clock with that much left keeps showing the same text; zero once it
// has run out.
std::chrono::milliseconds UntilFaceChanges(std::chrono::milliseconds left);

}  // namespace tarnel::model
