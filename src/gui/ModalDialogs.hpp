#pragma once

#include <wx/modalhook.h>

#include <set>
#include <vector>

namespace tarnel::gui {

// The modal dialogs open at a time, the innermost last, so that a close asked from outside
// the window (a signal) ends them first: a window destroyed inside a dialog's own loop would
// free the dialog under its feet.
class ModalDialogs : public wxModalDialogHook {
 public:
  // Asks every open dialog to end as its Cancel would, each once; true while one is open.
  bool EndAll();

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  std::vector<wxDialog*> Open;
  std::set<wxDialog*> Ending;
};

}  // namespace tarnel::gui
