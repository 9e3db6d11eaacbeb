#pragma once

#include <wx/event.h>
#include <wx/window.h>

namespace tarnel::test {

// A mouse event as the toolkit delivers it to the window, with the buttons held during it.
inline void SendMouse(wxWindow* window, wxEventType type, wxPoint at, bool leftHeld = false,
                      bool rightHeld = false) {
  wxMouseEvent event(type);
  event.SetPosition(at);
  event.m_leftDown = leftHeld;
  event.m_rightDown = rightHeld;
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

}  // namespace tarnel::test
