#pragma once

#include <string>

namespace tarnel {

// Writes all of text to the open file descriptor, again after interruptions and short
// writes. False when the system refused (errno tells why).
bool WriteAll(int fd, const std::string& text);

}  // namespace tarnel
