#pragma once

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <cstdint>
#include <functional>
#include <string>

namespace tarnel::gui {

// A line under a list: what is going on, a progress bar and Cancel while work runs.
class ProgressRow : public wxPanel {
 public:
  ProgressRow(wxWindow* parent, std::function<void()> cancel);

  // The bar at done of total, with Cancel.
  void ShowProgress(const std::string& what, std::uint64_t done, std::uint64_t total);
  // The work is over: the sentence alone.
  void ShowDone(const std::string& sentence);
  std::string Text() const { return Label->GetLabel().utf8_string(); }
  bool Running() const { return Cancel->IsShown(); }

 private:
  wxStaticText* Label;
  wxGauge* Bar;
  wxButton* Cancel;
};

}  // namespace tarnel::gui
