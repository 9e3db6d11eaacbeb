#include "gui/MainFrame.hpp"

#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <array>
#include <chrono>

#include "gui/StatusLine.hpp"
#include "gui/board/BoardPanel.hpp"
#include "tools/TarnelInstance.hpp"
#include "tools/log.hpp"

namespace tarnel::gui {

namespace {

// The move times the Engine menu offers, in milliseconds.
constexpr std::array<int, 6> kMoveTimes{100, 500, 1000, 2000, 5000, 10000};

wxString MoveTimeLabel(int milliseconds) { return wxString::Format("%g s", milliseconds / 1000.0); }

}  // namespace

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
  menuBar->Append(GameMenu(), "&Game");
  menuBar->Append(EngineMenu(), "&Engine");

  SetMenuBar(menuBar);

  SetStatusBar(new StatusLine(this));
  ShowInStatusBar(this, p->C.StatusText());
  p->SetFocus();  // the arrow keys work before the board is first clicked
}

wxMenu* MainFrame::GameMenu() {
  auto* menu = new wxMenu;
  menu->Append(ID_NewGame, "&New game\tCtrl+N");
  menu->Append(ID_TakeBack, "&Take back\tCtrl+Z");
  menu->AppendSeparator();
  menu->AppendRadioItem(ID_PlayWhite, "Play &White");
  menu->AppendRadioItem(ID_PlayBlack, "Play &Black");
  menu->AppendSeparator();
  menu->Append(ID_FlipBoard, "&Flip board\tCtrl+F");
  return menu;
}

wxMenu* MainFrame::EngineMenu() {
  auto* menu = new wxMenu;
  menu->Append(ID_ChooseEngine, "&Choose engine...");
  menu->AppendCheckItem(ID_NoEngine, "&No engine");
  menu->AppendSeparator();
  for (std::size_t n = 0; n < kMoveTimes.size(); ++n) {
    menu->AppendCheckItem(ID_FirstMoveTime + static_cast<int>(n), MoveTimeLabel(kMoveTimes[n]));
  }
  menu->AppendSeparator();
  Strengths = new wxMenu;
  menu->AppendSubMenu(Strengths, "&Strength");
  return menu;
}

void MainFrame::OnGameCommand(wxCommandEvent& event) {
  switch (event.GetId()) {
    case ID_NewGame:
      p->NewGame();
      break;
    case ID_TakeBack:
      p->TakeBack();
      break;
    case ID_PlayWhite:
      p->PlayAs(model::WHITE);
      break;
    case ID_PlayBlack:
      p->PlayAs(model::BLACK);
      break;
    case ID_FlipBoard:
      p->FlipBoard();
      break;
    default:
      break;
  }
}

void MainFrame::OnChooseEngine(wxCommandEvent&) {
  wxFileDialog dialog(this, "Choose a UCI engine", "/usr/games", "", "*",
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() == wxID_OK) {
    p->ChooseEngine(dialog.GetPath().utf8_string());
  }
}

void MainFrame::OnNoEngine(wxCommandEvent&) { p->ChooseEngine(""); }

void MainFrame::OnMoveTime(wxCommandEvent& event) {
  p->ChooseMoveTime(std::chrono::milliseconds(kMoveTimes.at(event.GetId() - ID_FirstMoveTime)));
}

void MainFrame::OnStrength(wxCommandEvent& event) {
  const auto labels = p->C.GetStrengths();
  const std::size_t n = event.GetId() - ID_FirstStrength;
  if (n < labels.size()) {
    p->ChooseStrength(labels[n]);
  }
}

void MainFrame::OnMenuOpen(wxMenuEvent& event) {
  UpdateEngineMenu();
  event.Skip();
}

// The marks show the board's state, whatever changed it since the menu was last open.
void MainFrame::UpdateEngineMenu() {
  auto* bar = GetMenuBar();
  bar->Check(p->C.GetUserColor() == model::BLACK ? ID_PlayBlack : ID_PlayWhite, true);
  bar->Check(ID_NoEngine, p->GetEnginePath().empty());
  for (std::size_t n = 0; n < kMoveTimes.size(); ++n) {
    bar->Check(ID_FirstMoveTime + static_cast<int>(n),
               p->C.GetEngineMoveTime().count() == kMoveTimes[n]);
  }
  while (Strengths->GetMenuItemCount() > 0) {
    Strengths->Destroy(Strengths->FindItemByPosition(0));
  }
  const auto labels = p->C.GetStrengths();
  for (std::size_t n = 0; n < labels.size() && ID_FirstStrength + n <= ID_LastStrength; ++n) {
    const int id = ID_FirstStrength + static_cast<int>(n);
    Strengths->AppendCheckItem(id, wxString::FromUTF8(labels[n]));
    Strengths->Check(id, labels[n] == p->C.GetStrength());
  }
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
  wxMessageBox("This is a wxWidgets' Hello world sample", "About Hello World",
               wxOK | wxICON_INFORMATION);
}

void MainFrame::OnHello(wxCommandEvent&) { wxLogMessage("Hello world from wxWidgets!"); }

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
  EVT_MENU(ID_Hello, MainFrame::OnHello)
  EVT_MENU(wxID_EXIT, MainFrame::OnExit)
  EVT_MENU(wxID_ABOUT, MainFrame::OnAbout)
  EVT_MENU_RANGE(ID_NewGame, ID_FlipBoard, MainFrame::OnGameCommand)
  EVT_MENU(ID_ChooseEngine, MainFrame::OnChooseEngine)
  EVT_MENU(ID_NoEngine, MainFrame::OnNoEngine)
  EVT_MENU_RANGE(ID_FirstMoveTime, ID_LastMoveTime, MainFrame::OnMoveTime)
  EVT_MENU_RANGE(ID_FirstStrength, ID_LastStrength, MainFrame::OnStrength)
  EVT_MENU_OPEN(MainFrame::OnMenuOpen)
  EVT_MENU_RANGE(ID_FirstPiecesTheme, ID_LastPiecesTheme, MainFrame::ChangePieces)
  EVT_MENU_RANGE(ID_FirstBoardTheme, ID_LastBoardTheme, MainFrame::ChangeSquares)
wxEND_EVENT_TABLE()
// clang-format on

}  // namespace tarnel::gui
