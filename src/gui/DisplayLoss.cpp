/*
 * Puts a handler in front of the toolkit's Xlib I/O error handler: it ends the engines, then
 * passes the error on.
 */
#include "gui/DisplayLoss.hpp"

#include <X11/Xlib.h>

#include "engine/EngineGroups.hpp"

namespace tarnel::gui {

namespace {

XIOErrorHandler ToolkitHandler = nullptr;

int EndEnginesThenToolkit(Display* display) {
  engine::EndEveryEngine();
  return ToolkitHandler != nullptr ? ToolkitHandler(display) : 1;
}

}  // namespace

void EndEnginesOnDisplayLoss() { ToolkitHandler = XSetIOErrorHandler(EndEnginesThenToolkit); }

}  // namespace tarnel::gui
