#pragma once

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/engines/EngineCheckTask.hpp"
#include "tools/config/EngineList.hpp"

namespace tarnel::gui {

// Engine > Engines... > Options: every option the engine announces, as a control of its
// kind (a number within its limits, a check box, a choice, a text; a button is pressed in a
// running engine, so it is shown but not kept). The engine is started to tell them, off
// the window's thread. OK keeps the values that differ from the engine's defaults, each
// checked first.
class EngineOptionsDialog : public wxDialog {
 public:
  EngineOptionsDialog(wxWindow* parent, const KeptEngine& kept);

  // The values kept once OK was pressed.
  const engine::OPTION_VALUES& GetValues() const { return Values; }

 private:
  // One option's control, and how to read its value as text.
  struct OptionField {
    engine::EngineOption option;
    std::function<std::string()> value;
  };

  void Announced(const engine::EngineCheck& check);
  void AddField(wxWindow* parent, wxFlexGridSizer* grid, const engine::EngineOption& option,
                const std::string& value);
  void OnOk(wxCommandEvent& event);
  void Tell(const std::string& sentence);

  KeptEngine Kept;
  wxStaticText* Verdict;
  wxBoxSizer* Body;
  wxButton* OkButton;
  wxWindow* FirstControl = nullptr;
  std::vector<OptionField> Fields;
  engine::OPTION_VALUES Values;
  EngineCheckTask Check;
};

}  // namespace tarnel::gui
