#pragma once

#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <optional>

#include "gui/engines/EngineCheckTask.hpp"
#include "tools/config/EngineList.hpp"

namespace tarnel::gui {

// Engine > Engines... > Add: a command line (the program and its arguments, quoted as in a
// shell) and the folder it runs in. The program is asked whether it is a UCI engine before
// the dialog closes; a program that is not one is refused with the reason.
class AddEngineDialog : public wxDialog {
 public:
  explicit AddEngineDialog(wxWindow* parent);

  // The engine added, under its own name and with its first values; none until then.
  const std::optional<KeptEngine>& GetAdded() const { return Added; }

 private:
  void OnAdd(wxCommandEvent& event);
  void Checked(const engine::EngineCheck& check);
  void Tell(const std::string& sentence);

  wxTextCtrl* CommandLine;
  wxTextCtrl* Folder;
  wxStaticText* Verdict;
  wxButton* AddButton;
  EngineCheckTask Check;
  std::optional<KeptEngine> Added;
};

}  // namespace tarnel::gui
