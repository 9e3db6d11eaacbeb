#include "gui/ModalDialogs.hpp"

#include <dlfcn.h>
#include <wx/dialog.h>

#include <algorithm>

namespace tarnel::gui {

namespace {

// GTK's own answer of a dialog closed by its window manager.
constexpr int kGtkResponseDeleteEvent = -4;

// A message box is GTK's own dialog, run by GTK's loop rather than the toolkit's: it ends
// when it is given a response, as its close button gives it, and when it is hidden (a box
// opened while the toolkit handles its queued calls misses the response's end of its loop).
// The library is the one the toolkit already runs on.
void EndNativeDialog(wxDialog& dialog) {
  using Respond = void (*)(void*, int);
  if (auto respond = reinterpret_cast<Respond>(::dlsym(RTLD_DEFAULT, "gtk_dialog_response"))) {
    respond(dialog.GetHandle(), kGtkResponseDeleteEvent);
  }
  using Hide = void (*)(void*);
  if (auto hide = reinterpret_cast<Hide>(::dlsym(RTLD_DEFAULT, "gtk_widget_hide"))) {
    hide(dialog.GetHandle());
  }
}

}  // namespace

bool ModalDialogs::EndAll() {
  for (auto dialog = Open.rbegin(); dialog != Open.rend(); ++dialog) {
    if (!Ending.insert(*dialog).second) {
      continue;
    }
    if ((*dialog)->IsModal()) {
      (*dialog)->EndModal(wxID_CANCEL);
    } else if ((*dialog)->GetHandle() != nullptr) {
      EndNativeDialog(**dialog);
    }
  }
  return !Open.empty();
}

int ModalDialogs::Enter(wxDialog* dialog) {
  Open.push_back(dialog);
  return wxID_NONE;
}

void ModalDialogs::Exit(wxDialog* dialog) {
  Open.erase(std::remove(Open.begin(), Open.end(), dialog), Open.end());
  Ending.erase(dialog);
}

}  // namespace tarnel::gui
