#pragma once

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <functional>

namespace tarnel::gui {

// A row of the main window while a whole game is analysed: what is being searched, a bar
// of the positions done and a Cancel button. It holds nothing of the window, which stays
// usable; it is shown only while an analysis runs.
class AnalysisProgress : public wxPanel {
 public:
  explicit AnalysisProgress(wxWindow* parent);

  void OnCancel(std::function<void()> cancel) { Cancelled = std::move(cancel); }
  // Shows the row for an analysis of that many positions.
  void Begin(int positions);
  void Tell(int done);
  // Hides the row.
  void End();

  wxString GetText() const { return Text->GetLabel(); }
  int GetDone() const { return Bar->GetValue(); }
  wxButton& GetCancelButton() { return *CancelButton; }

 private:
  void ShowRow(bool show);

  wxStaticText* Text;
  wxGauge* Bar;
  wxButton* CancelButton;
  std::function<void()> Cancelled;
};

}  // namespace tarnel::gui
