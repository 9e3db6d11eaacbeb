#include "gui/MainFrame.hpp"

#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "gui/board/BoardPanel.hpp"
#include "tools/TarnelInstance.hpp"
#include "tools/log.hpp"

namespace tarnel::gui {

MainFrame::MainFrame(const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, pos, size), CM(TarnelInstance::GetConfigManager()) {
  auto* menuFile = new wxMenu;
  menuFile->Append(ID_Hello, "&Hello...\tCtrl-H",
                   "Help string shown in status bar for this menu item");
  menuFile->AppendSeparator();
  menuFile->Append(wxID_EXIT);

  auto* menuHelp = new wxMenu;
  menuHelp->Append(wxID_ABOUT);

  auto* menuBar = new wxMenuBar;
  menuBar->Append(menuFile, "&File");
  menuBar->Append(menuHelp, "&Help");
  menuBar->Append(getPiecesMenu(), "Pieces");
  p = new BoardPanel(this);
  menuBar->Append(getSquaresMenu(), "Board");
  menuBar->Append(getViewMenu(), "View");

  SetMenuBar(menuBar);

  CreateStatusBar(1);
  SetStatusText("Welcome to wxWidgets!");
  p->SetFocus();  // the arrow keys work before the board is first clicked
}

wxMenu* MainFrame::getPiecesMenu() {
  return ThemeMenu(CM.ListPiecesThemes(), ID_FirstPiecesTheme, ID_LastPiecesTheme, "piece");
}

wxMenu* MainFrame::getSquaresMenu() {
  return ThemeMenu(CM.ListBoardThemes(), ID_FirstBoardTheme, ID_LastBoardTheme, "board");
}

wxMenu* MainFrame::ThemeMenu(const std::vector<std::string>& themes, int firstId, int lastId,
                             const std::string& kind) {
  auto* menu = new wxMenu;
  const std::size_t room = lastId - firstId + 1;
  for (std::size_t n = 0; n < themes.size() && n < room; ++n) {
    const int id = firstId + static_cast<int>(n);
    wxString label = wxString::FromUTF8(themes[n]);
    label.Replace("&", "&&");  // a path, not a mnemonic
    menu->Append(id, label);
    ThemePaths[id] = themes[n];
  }
  if (themes.size() > room) {
    BOOST_LOG_TRIVIAL(warning) << "Only the first " << room << " " << kind
                               << " themes are listed in the menu; " << themes.size() - room
                               << " more were left out.";
  }
  return menu;
}

void MainFrame::ChangePieces(wxCommandEvent& event) {
  p->SetPiecesSkin(ThemePaths.at(event.GetId()));
}

void MainFrame::ChangeSquares(wxCommandEvent& event) {
  p->SetBoardSkin(ThemePaths.at(event.GetId()));
}

wxMenu* MainFrame::getViewMenu() {
  auto* menu = new wxMenu;
  menu->AppendCheckItem(ID_ViewCoordinates, "Coordinates",
                        "File letters and rank numbers along the board's edges");
  menu->AppendCheckItem(ID_ViewAnimation, "Animation",
                        "The engine's moves and steps through the game slide to their squares");
  menu->Check(ID_ViewCoordinates, true);
  menu->Check(ID_ViewAnimation, true);
  return menu;
}

void MainFrame::ToggleCoordinates(wxCommandEvent& event) { p->ShowCoordinates(event.IsChecked()); }

void MainFrame::ToggleAnimation(wxCommandEvent& event) { p->AnimateMoves(event.IsChecked()); }

void MainFrame::OnExit(wxCommandEvent&) { Close(true); }

void MainFrame::OnAbout(wxCommandEvent&) {
  wxMessageBox("This is a wxWidgets' Hello world sample", "About Hello World",
               wxOK | wxICON_INFORMATION);
}

void MainFrame::OnHello(wxCommandEvent&) { wxLogMessage("Hello world from wxWidgets!"); }

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
  EVT_MENU(ID_Hello, MainFrame::OnHello)
  EVT_MENU(wxID_EXIT, MainFrame::OnExit)
  EVT_MENU(wxID_ABOUT, MainFrame::OnAbout)
  EVT_MENU_RANGE(ID_FirstPiecesTheme, ID_LastPiecesTheme, MainFrame::ChangePieces)
  EVT_MENU_RANGE(ID_FirstBoardTheme, ID_LastBoardTheme, MainFrame::ChangeSquares)
  EVT_MENU(ID_ViewCoordinates, MainFrame::ToggleCoordinates)
  EVT_MENU(ID_ViewAnimation, MainFrame::ToggleAnimation)
wxEND_EVENT_TABLE()
// clang-format on

}  // namespace tarnel::gui
