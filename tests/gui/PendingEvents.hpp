#pragma once

#include <wx/app.h>
#include <wx/utils.h>

namespace tarnel::test {

// Handles the events that threads post to the GUI thread while busy() holds, for at most a
// minute, then those still pending.
template <typename Condition>
void WaitWhile(Condition busy) {
  for (int turn = 0; busy() && turn < 60000; ++turn) {
    wxTheApp->ProcessPendingEvents();
    wxMilliSleep(1);
  }
  wxTheApp->ProcessPendingEvents();
}

}  // namespace tarnel::test
