#pragma once

namespace tarnel::gui {

// With TARNEL_PAINT_TRACE set in the environment, a view that calls this at the end of its
// paint writes "painted VIEW NANOSECONDS" to standard error, on the steady clock (Linux's
// CLOCK_MONOTONIC), so that a measuring script can time a repaint from the input event it
// sent. Without it, nothing is written.
void TracePaintEnd(const char* view);

}  // namespace tarnel::gui
