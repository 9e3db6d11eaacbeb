#pragma once

#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <string>

#include "tools/config/EngineList.hpp"

namespace tarnel::gui {

// Engine > Engines...: the engines the user keeps, with their command lines and what each
// is used for; Add, Remove, Rename, Options, and the choice of the engine for games and for
// analysis. It changes the list it is given; the caller keeps it.
class EnginesDialog : public wxDialog {
 public:
  EnginesDialog(wxWindow* parent, EngineList& engines);

 private:
  void Fill(const std::string& selected);
  // The name of the selected engine, empty when none is.
  std::string Selected() const;
  // The same, or else it tells that an engine must be chosen first.
  std::string SelectedOrTell();
  void OnAdd(wxCommandEvent& event);
  void OnRemove(wxCommandEvent& event);
  void OnRename(wxCommandEvent& event);
  void OnOptions(wxCommandEvent& event);
  void OnForGames(wxCommandEvent& event);
  void OnForAnalysis(wxCommandEvent& event);
  void Tell(const std::string& sentence);

  EngineList& Engines;
  wxListCtrl* Rows;
  wxStaticText* Verdict;
};

}  // namespace tarnel::gui
