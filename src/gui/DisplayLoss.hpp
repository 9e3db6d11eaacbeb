#pragma once

namespace tarnel::gui {

// When the X server goes away the toolkit ends the program on the spot, without closing
// the window: from this call on, the engines are ended first. Call it once the toolkit
// has opened its display.
void EndEnginesOnDisplayLoss();

}  // namespace tarnel::gui
