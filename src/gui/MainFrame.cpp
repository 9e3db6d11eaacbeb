#include "gui/MainFrame.hpp"

#include <wx/aboutdlg.h>
#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>

#include <array>
#include <boost/filesystem/operations.hpp>
#include <chrono>

#include "base/DisplayText.hpp"
#include "base/log.hpp"
#include "gui/AnnotationMenu.hpp"
#include "gui/StatusLine.hpp"
#include "gui/board/BoardPanel.hpp"
#include "gui/database/GameDatabase.hpp"
#include "gui/database/OpeningStatus.hpp"
#include "gui/setup/SetupDialog.hpp"
#include "model/Fen.hpp"
#include "model/notation/CommentCommands.hpp"
#include "tools/TarnelInstance.hpp"

namespace tarnel::gui {

namespace {

// The move times the Engine menu offers, in milliseconds.
constexpr std::array<int, 6> kMoveTimes{100, 500, 1000, 2000, 5000, 10000};

wxString MoveTimeLabel(int milliseconds) { return wxString::Format("%g s", milliseconds / 1000.0); }

}  // namespace

MainFrame::MainFrame(const wxString& title, const wxPoint& pos, const wxSize& size,
                     const StartOptions& options)
    : wxFrame(nullptr, wxID_ANY, title, pos, size), CM(TarnelInstance::GetConfigManager()) {
  auto* menuFile = new wxMenu;
  menuFile->Append(wxID_OPEN, "&Open...\tCtrl+O", "Open a game from a PGN file");
  menuFile->Append(wxID_SAVE, "&Save...\tCtrl+S", "Save the game as PGN");
  menuFile->AppendSeparator();
  menuFile->Append(ID_CopyPgn, "Copy &PGN\tCtrl+C", "The game as PGN, to the clipboard");
  menuFile->Append(ID_CopyFen, "Copy &FEN\tCtrl+Shift+C", "The position as FEN, to the clipboard");
  menuFile->Append(wxID_PASTE, "&Paste\tCtrl+V",
                   "A FEN sets up its position, a PGN game is loaded");
  menuFile->AppendSeparator();
  menuFile->Append(ID_Hello, "&Hello...\tCtrl-H",
                   "Help string shown in status bar for this menu item");
  menuFile->AppendSeparator();
  menuFile->Append(wxID_EXIT);

  auto* menuHelp = new wxMenu;
  menuHelp->Append(wxID_ABOUT);

  auto* menuBar = new wxMenuBar;
  menuBar->Append(menuFile, "&File");
  menuBar->Append(menuHelp, "&Help");
  menuBar->Append(new wxMenu, "Pieces");  // the theme lists come after the first paint
  p = new BoardPanel(this, options);
  Moves = new MoveList(this, [this](const model::GameState& node) {
    p->GoTo(node);
    p->SetFocus();
  });
  Moves->Bind(wxEVT_KEY_DOWN, &BoardPanel::HandleKey, p);  // the keys step there too
  Moves->OnContextMenu(
      [this](const model::GameState* node, wxPoint at) { ShowAnnotationMenu(node, at); });
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(p, 1, wxEXPAND);
  sizer->Add(Moves, 0, wxEXPAND);
  SetSizer(sizer);
  Transfer = std::make_unique<GameTransfer>(*p, Dialogs());
  Database = std::make_unique<GameDatabase>(*this, *p, Dialogs().Tell);
  p->OnGameChange([this] { FollowGame(); });
  menuBar->Append(new wxMenu, "Board");
  menuBar->Append(getViewMenu(), "View");
  menuBar->Append(GameMenu(), "&Game");
  menuBar->Append(EngineMenu(), "&Engine");
  menuBar->Append(Database->Menu(), "&Database");
  menuBar->Append(AnnotationMenu(), "&Annotate");

  SetMenuBar(menuBar);

  SetStatusBar(new StatusLine(this));
  ShowInStatusBar(this, p->C.StatusText());
  CallAfter(&MainFrame::FillThemeMenus);
  p->C.NameOpenings(&OpeningStatusText);
  CallAfter([this] { WhenOpeningNamesRead(this, [this] { p->ShowStatus(""); }); });
  FollowGame();
  if (options.GamePath) {
    const std::string path = options.GamePath->string();
    CallAfter([this, path] {
      Database->Open(path);
      GamePath = path;
    });
  }
  SetLogFailureHandler([this](const std::string& sentence) {
    CallAfter([this, sentence] { p->ShowNotice(PrintableText(sentence)); });
  });
  // A folder that cannot be used, told last: the log's failures follow from it.
  CallAfter([this] {
    for (const std::string& notice : CM.TakeNotices()) {
      p->ShowNotice(PrintableText(notice));
    }
  });
  p->SetFocus();  // the arrow keys work before the board is first clicked
}

MainFrame::~MainFrame() { SetLogFailureHandler(nullptr); }

wxMenu* MainFrame::GameMenu() {
  auto* menu = new wxMenu;
  menu->Append(ID_NewGame, "&New game\tCtrl+N");
  menu->Append(ID_TakeBack, "&Take back\tCtrl+Z");
  menu->AppendSeparator();
  menu->AppendRadioItem(ID_PlayWhite, "Play &White");
  menu->AppendRadioItem(ID_PlayBlack, "Play &Black");
  menu->AppendSeparator();
  menu->Append(ID_FlipBoard, "&Flip board\tCtrl+F");
  menu->AppendSeparator();
  menu->Append(ID_SetUpPosition, "Set &up position...");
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

namespace {

constexpr std::size_t PIECES_THEMES_ROOM = ID_LastPiecesTheme - ID_FirstPiecesTheme + 1;
constexpr std::size_t BOARD_THEMES_ROOM = ID_LastBoardTheme - ID_FirstBoardTheme + 1;

bool SameFile(const std::string& a, const std::string& b) {
  boost::system::error_code error;
  return !a.empty() && (a == b || boost::filesystem::equivalent(a, b, error));
}

}  // namespace

// The menus stand in the bar from the start; the lists, read from the data roots, replace
// them when the window has been painted.
void MainFrame::FillThemeMenus() {
  wxMenuBar* bar = GetMenuBar();
  for (const auto& [title, menu] :
       {std::pair("Pieces", getPiecesMenu()), std::pair("Board", getSquaresMenu())}) {
    delete bar->Replace(bar->FindMenu(title), menu, title);
  }
  CheckThemesInUse();
}

wxMenu* MainFrame::getPiecesMenu() {
  return ThemeMenu(CM.ListPiecesThemes(PIECES_THEMES_ROOM), ID_FirstPiecesTheme);
}

wxMenu* MainFrame::getSquaresMenu() {
  return ThemeMenu(CM.ListBoardThemes(BOARD_THEMES_ROOM), ID_FirstBoardTheme);
}

wxMenu* MainFrame::ThemeMenu(const std::vector<std::string>& themes, int firstId) {
  auto* menu = new wxMenu;
  int id = firstId;
  for (const std::string& theme : themes) {
    wxString label = wxString::FromUTF8(ThemeName(theme));
    label.Replace("&", "&&");  // a name, not a mnemonic
    menu->AppendRadioItem(id, label, wxString::FromUTF8(PrintableText(theme)));
    ThemePaths[id++] = theme;
  }
  return menu;
}

void MainFrame::ChangePieces(wxCommandEvent& event) {
  const std::string& chosen = ThemePaths.at(event.GetId());
  p->SetPiecesSkin(chosen);
  KeepTheme(chosen, p->C.DTB.ActiveSkin->GetPiecesPath(), &ThemeSettings::ChoosePieces);
}

void MainFrame::ChangeSquares(wxCommandEvent& event) {
  const std::string& chosen = ThemePaths.at(event.GetId());
  p->SetBoardSkin(chosen);
  KeepTheme(chosen, p->C.DTB.ActiveSkin->GetSquaresPath(), &ThemeSettings::ChooseBoard);
}

// A refused sheet leaves the check on the theme still in use.
void MainFrame::KeepTheme(const std::string& chosen, const std::string& inUse,
                          std::optional<std::string> (ThemeSettings::*choose)(const std::string&)) {
  if (chosen == inUse) {
    if (const auto problem = (Themes.*choose)(chosen)) {
      ShowInStatusBar(this, PrintableText(*problem));
    }
  }
  CheckThemesInUse();
}

// A stored sheet that cannot be loaded any more is logged by the skin; the one in use stays.
void MainFrame::ApplySavedThemes() {
  Skin& skin = *p->C.DTB.ActiveSkin;
  if (const auto pieces = Themes.Pieces()) {
    skin.LoadPiecesSkin(*pieces);
  }
  if (const auto board = Themes.Board()) {
    skin.LoadSquaresSkin(*board);
  }
  p->Refresh();
  CheckThemesInUse();
}

void MainFrame::CheckThemesInUse() {
  const Skin& skin = *p->C.DTB.ActiveSkin;
  for (const auto& [id, path] : ThemePaths) {
    const bool pieces = id <= ID_LastPiecesTheme;
    if (SameFile(path, pieces ? skin.GetPiecesPath() : skin.GetSquaresPath())) {
      GetMenuBar()->Check(id, true);
    }
  }
}

wxMenu* MainFrame::getViewMenu() {
  auto* menu = new wxMenu;
  menu->AppendCheckItem(ID_ViewCoordinates, "Coordinates",
                        "File letters and rank numbers along the board's edges");
  menu->AppendCheckItem(ID_ViewAnimation, "Animation",
                        "The engine's moves and steps through the game slide to their squares");
  menu->AppendCheckItem(ID_ViewMoveList, "Move list", "The game's moves beside the board");
  menu->Check(ID_ViewCoordinates, true);
  menu->Check(ID_ViewAnimation, true);
  menu->Check(ID_ViewMoveList, true);
  return menu;
}

void MainFrame::ToggleCoordinates(wxCommandEvent& event) { p->ShowCoordinates(event.IsChecked()); }

void MainFrame::ToggleAnimation(wxCommandEvent& event) { p->AnimateMoves(event.IsChecked()); }

void MainFrame::ToggleMoveList(wxCommandEvent& event) {
  Moves->Show(event.IsChecked());
  Layout();
}

void MainFrame::FollowGame() { Moves->Follow(p->C.G(), p->C.GetHistoryGeneration()); }

GameTransfer::Asker MainFrame::Dialogs() {
  GameTransfer::Asker asker;
  asker.Tell = [this](const std::string& sentence) {
    wxMessageBox(wxString::FromUTF8(PrintableText(sentence)), "Tarnel", wxOK | wxICON_ERROR, this);
  };
  return asker;
}

void MainFrame::OnOpen(wxCommandEvent&) {
  wxFileDialog dialog(this, "Open a game", "", "", "PGN files (*.pgn)|*.pgn;*.PGN|All files|*",
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() == wxID_OK) {
    const std::string path = dialog.GetPath().utf8_string();
    Database->Open(path);
    GamePath = path;
  }
}

void MainFrame::OnSave(wxCommandEvent&) {
  wxFileDialog dialog(this, "Save the game", "", wxString::FromUTF8(GamePath),
                      "PGN files (*.pgn)|*.pgn|All files|*", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() == wxID_OK) {
    const std::string path = dialog.GetPath().utf8_string();
    if (Transfer->Save(path)) {
      GamePath = path;
      ShowInStatusBar(this, "The game is saved in \"" + PrintableText(path) + "\".");
    }
  }
}

void MainFrame::OnCopy(wxCommandEvent& event) {
  CopyToClipboard(event.GetId() == ID_CopyPgn ? Transfer->GamePgn() : Transfer->PositionFen());
}

void MainFrame::CopyToClipboard(const std::string& text) {
  wxClipboardLocker locker;
  if (!locker || !wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)))) {
    Dialogs().Tell("The clipboard could not be opened; nothing was copied.");
  }
}

void MainFrame::OnSetUpPosition(wxCommandEvent&) {
  SetupDialog dialog(this, p->C.G().GetFen(), p->C.DTB.ActiveSkin->GetPiecesPath());
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  const std::string fen = dialog.GetFen();
  switch (dialog.GetDone()) {
    case SETUP_DONE::COPY_FEN:
      CopyToClipboard(fen);
      return;
    case SETUP_DONE::LOOK:
      // The side to move is the user's, so that no engine moves before the user does.
      p->C.SetUserColor(model::Fen(fen).GetState().ActiveColor);
      Transfer->Paste(fen);
      return;
    case SETUP_DONE::PLAY_WHITE:
    case SETUP_DONE::PLAY_BLACK:
      if (Transfer->Paste(fen)) {
        p->PlayAs(dialog.GetDone() == SETUP_DONE::PLAY_WHITE ? model::WHITE : model::BLACK);
      }
      return;
  }
}

void MainFrame::OnPaste(wxCommandEvent&) {
  wxTextDataObject data;
  bool read = false;
  {
    wxClipboardLocker locker;
    read =
        !!locker && wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data);
  }
  Transfer->Paste(read ? data.GetText().utf8_string() : std::string());
}

void MainFrame::OnAnnotate(wxCommandEvent& event) {
  switch (event.GetId()) {
    case ID_Comment:
      EditComment();
      break;
    case ID_CopyLine:
      CopyToClipboard(p->C.LinePgn());
      break;
    default:
      p->Edit([&event](BoardController& c) { return ApplyAnnotation(event.GetId(), c); });
      break;
  }
}

void MainFrame::EditComment() {
  const model::GameState& node = p->C.G().Current();
  const std::string about = node.Move ? "the move " + node.San : std::string("the game");
  wxTextEntryDialog dialog(this, wxString::FromUTF8("Comment on " + about + ":"), "Comment",
                           wxString::FromUTF8(model::notation::CommentWords(node.Comments)));
  if (dialog.ShowModal() == wxID_OK) {
    const std::string text = dialog.GetValue().utf8_string();
    p->Edit([&text](BoardController& c) { return c.SetComment(text); });
  }
}

// The menu is for the move clicked, which the board then shows.
void MainFrame::ShowAnnotationMenu(const model::GameState* node, wxPoint at) {
  if (node != nullptr) {
    p->GoTo(*node);
  }
  std::unique_ptr<wxMenu> menu(AnnotationMenu(&p->C));
  Moves->PopupMenu(menu.get(), at);
}

void MainFrame::OnExit(wxCommandEvent&) { Close(true); }

void MainFrame::OnAbout(wxCommandEvent&) {
  const std::string engine = p->C.HasLiveEngine()
                                 ? "Engine in use: " + p->GetEnginePath() + "."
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
  EVT_MENU_RANGE(ID_NewGame, ID_FlipBoard, MainFrame::OnGameCommand)
  EVT_MENU(ID_ChooseEngine, MainFrame::OnChooseEngine)
  EVT_MENU(ID_NoEngine, MainFrame::OnNoEngine)
  EVT_MENU_RANGE(ID_FirstMoveTime, ID_LastMoveTime, MainFrame::OnMoveTime)
  EVT_MENU_RANGE(ID_FirstStrength, ID_LastStrength, MainFrame::OnStrength)
  EVT_MENU_OPEN(MainFrame::OnMenuOpen)
  EVT_MENU_RANGE(ID_FirstPiecesTheme, ID_LastPiecesTheme, MainFrame::ChangePieces)
  EVT_MENU_RANGE(ID_FirstBoardTheme, ID_LastBoardTheme, MainFrame::ChangeSquares)
  EVT_MENU(ID_ViewCoordinates, MainFrame::ToggleCoordinates)
  EVT_MENU(ID_ViewAnimation, MainFrame::ToggleAnimation)
  EVT_MENU(ID_ViewMoveList, MainFrame::ToggleMoveList)
  EVT_MENU(wxID_OPEN, MainFrame::OnOpen)
  EVT_MENU(wxID_SAVE, MainFrame::OnSave)
  EVT_MENU_RANGE(ID_CopyPgn, ID_CopyFen, MainFrame::OnCopy)
  EVT_MENU(ID_SetUpPosition, MainFrame::OnSetUpPosition)
  EVT_MENU(wxID_PASTE, MainFrame::OnPaste)
  EVT_MENU_RANGE(ID_FirstAnnotation, ID_LastAnnotation, MainFrame::OnAnnotate)
wxEND_EVENT_TABLE()
// clang-format on

}  // namespace tarnel::gui
