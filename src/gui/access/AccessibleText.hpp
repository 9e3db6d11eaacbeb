#pragma once

#include <wx/window.h>

#include <string>

namespace tarnel::gui {

// What assistive technologies are told of a window the program draws itself: a screen reader
// such as Orca reads its name and its text (the description of the window's accessible
// object) through ATK and AT-SPI, as GTK hands them on. A name that changes is announced
// where the window has the keyboard focus.
void SetAccessibleName(wxWindow& window, const std::string& name);
void SetAccessibleText(wxWindow& window, const std::string& text);

// The role the window plays for them: a status bar, or a list of the game's moves.
enum class ACCESSIBLE_ROLE { STATUS_BAR, LIST };
void SetAccessibleRole(wxWindow& window, ACCESSIBLE_ROLE role);

}  // namespace tarnel::gui
