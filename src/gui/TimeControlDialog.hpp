#pragma once

#include <wx/window.h>

#include <optional>

#include "model/clock/TimeControl.hpp"

namespace tarnel::gui {

// Asks for the time control of a new game: one of the usual controls, the engine's fixed
// time per move, or a control of the user's own (base and increment for each side, and
// optionally a number of moves in the first period and the time added after it). Nothing
// when the user cancels. The current control is chosen at the start.
std::optional<model::TimeControl> AskTimeControl(wxWindow* parent,
                                                 const model::TimeControl& current);

}  // namespace tarnel::gui
