/*
 * Writes one timestamped line per call while tracing is on, and otherwise does nothing.
 */
#include "gui/PaintTrace.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace tarnel::gui {

void TracePaintEnd(const char* view) {
  // Read once, at the first call; a later change of the environment has no effect.
  static const bool traced = std::getenv("TARNEL_PAINT_TRACE") != nullptr;
  if (!traced) {
    return;
  }
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  std::fprintf(
      stderr, "painted %s %lld\n", view,
      static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count()));
  std::fflush(stderr);
}

}  // namespace tarnel::gui
