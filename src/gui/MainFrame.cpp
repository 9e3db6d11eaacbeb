#include "gui/MainFrame.hpp"

#include <wx/aboutdlg.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "gui/board/BoardPanel.hpp"
#include "tools/TarnelInstance.hpp"
#include "tools/log.hpp"

namespace tarnel::gui {

MainFrame::MainFrame(const wxString& title, const wxPoint& pos, const wxSize& size,
                     const StartOptions& options)
    : wxFrame(nullptr, wxID_ANY, title, pos, size),
      CM(TarnelInstance::GetConfigManager()),
      EnginePath(options.EnginePath) {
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
  p = new BoardPanel(this, options);
  menuBar->Append(getSquaresMenu(), "Board");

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

void MainFrame::OnExit(wxCommandEvent&) { Close(true); }

void MainFrame::OnAbout(wxCommandEvent&) {
  const std::string engine = p->C.HasLiveEngine()
                                 ? "Engine in use: " + EnginePath.string() + "."
                                 : std::string("No engine plays: you move both sides.");
  wxAboutDialogInfo info;
  info.SetName("Tarnel");
  info.SetVersion(TARNEL_VERSION);
  info.SetDescription("A chess board for the Linux desktop that plays against a UCI engine.\n\n" +
                      wxString::FromUTF8(engine));
  info.SetLicence(
      "Tarnel is free software: you can redistribute it and/or modify it under the terms of the "
      "GNU General Public License as published by the Free Software Foundation, either version 3 "
      "of the License, or (at your option) any later version (GPL-3.0-or-later).\n\n"
      "Tarnel is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; "
      "without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. "
      "See the GNU General Public License for more details.");
  const wxIcon logo = GetIcons().GetIcon(wxSize(128, 128), wxIconBundle::FALLBACK_NEAREST_LARGER);
  if (logo.IsOk()) {
    info.SetIcon(logo);
  }
  wxAboutBox(info, this);
}

void MainFrame::OnHello(wxCommandEvent&) { wxLogMessage("Hello world from wxWidgets!"); }

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
  EVT_MENU(ID_Hello, MainFrame::OnHello)
  EVT_MENU(wxID_EXIT, MainFrame::OnExit)
  EVT_MENU(wxID_ABOUT, MainFrame::OnAbout)
  EVT_MENU_RANGE(ID_FirstPiecesTheme, ID_LastPiecesTheme, MainFrame::ChangePieces)
  EVT_MENU_RANGE(ID_FirstBoardTheme, ID_LastBoardTheme, MainFrame::ChangeSquares)
wxEND_EVENT_TABLE()
// clang-format on

}  // namespace tarnel::gui
