#pragma once

#include <wx/dialog.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/engines/EngineCheckTask.hpp"
#include "tools/config/EngineList.hpp"

namespace tarnel::gui {

// Engine > Engines... > Options: every option the engine announces, as a control of its
// kind (a number within its limits, a check box, a choice, a text; a button is pressed in a
// running engine, so it is shown but not kept), but for those the board sets itself. The
// engine is started to tell them, off the window's thread. Controls are made for at most a
// page of options at a time: an engine with more gets a field that finds options by name.
// OK keeps the values that differ from the engine's defaults, each checked first.
class EngineOptionsDialog : public wxDialog {
 public:
  // How many options have controls at a time.
  static constexpr std::size_t kRowsShown = 50;

  EngineOptionsDialog(wxWindow* parent, const KeptEngine& kept);

  // The values kept once OK was pressed.
  const engine::OptionValues& GetValues() const { return Values; }

 private:
  // The control of a shown option, and how to read its value as text.
  struct OptionField {
    std::size_t index;  // of the option in Options
    std::function<std::string()> value;
  };

  void Announced(const engine::EngineCheck& check);
  // The rows of the options whose names hold the text, the first kRowsShown of them.
  void ShowRows(const wxString& found);
  // Takes the values of the shown controls into Current.
  void TakeShownValues();
  void AddField(wxWindow* parent, wxFlexGridSizer* grid, std::size_t index);
  void OnOk(wxCommandEvent& event);
  void Tell(const std::string& sentence);

  KeptEngine Kept;
  wxStaticText* Verdict;
  wxBoxSizer* Body;
  wxButton* OkButton;
  wxTextCtrl* Finder = nullptr;
  wxScrolledWindow* Rows = nullptr;
  wxWindow* FirstControl = nullptr;
  std::vector<engine::EngineOption> Options;
  std::vector<std::string> Current;  // each option's value as the user left it
  std::vector<OptionField> Fields;
  engine::OptionValues Values;
  EngineCheckTask Check;
};

}  // namespace tarnel::gui
