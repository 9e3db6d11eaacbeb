#pragma once

#include <wx/window.h>

#include <functional>
#include <string>

#include "model/History.hpp"

namespace tarnel::gui {

// "C50 Italian Game. " for the status line at this position: the opening of the last named
// position on the way there. Empty while the names are being read, and where none is named.
std::string OpeningStatusText(const model::GameState& node);

// Starts reading the opening names; refresh is called on the GUI thread when they are read,
// unless window has gone by then.
void WhenOpeningNamesRead(wxWindow* window, std::function<void()> refresh);

}  // namespace tarnel::gui
