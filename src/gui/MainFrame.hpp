#pragma once

#include <wx/frame.h>

namespace tarnel::gui {

enum { ID_Hello = 1 };

// The one top-level window: the menu bar, the board and a one-field status bar.
class MainFrame : public wxFrame {
 public:
  MainFrame(const wxString& title, const wxPoint& pos, const wxSize& size);

 private:
  void OnHello(wxCommandEvent& event);
  void OnExit(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);

  wxDECLARE_EVENT_TABLE();
};

}  // namespace tarnel::gui
