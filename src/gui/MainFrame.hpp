#pragma once

#include <wx/frame.h>
#include <wx/menu.h>

#include <map>
#include <string>
#include <vector>

#include "gui/StartOptions.hpp"
#include "gui/ThemeSettings.hpp"
#include "tools/config/ConfigManager.hpp"

namespace tarnel::gui {

class BoardPanel;

enum {
  ID_Hello = 1,
  // One id per theme of the Pieces and Board menus.
  ID_FirstPiecesTheme = 200,
  ID_LastPiecesTheme = 299,
  ID_FirstBoardTheme = 300,
  ID_LastBoardTheme = 399,
  // The View menu's check items.
  ID_ViewCoordinates = 400,
  ID_ViewAnimation,
};

// The one top-level window: the menu bar, the board and a one-field status bar.
class MainFrame : public wxFrame {
 public:
  MainFrame(const wxString& title, const wxPoint& pos, const wxSize& size,
            const StartOptions& options = StartOptions());
  ~MainFrame() override;

 private:
  void OnHello(wxCommandEvent& event);
  void OnExit(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);

  // The Pieces and Board menus: one radio item per theme the data roots hold, named after
  // its file, as many as their id ranges have room for. The theme in use is checked, and a
  // theme chosen is kept in the configuration for the next start.
  wxMenu* getPiecesMenu();
  wxMenu* getSquaresMenu();
  wxMenu* ThemeMenu(const std::vector<std::string>& themes, int firstId);
  void ChangePieces(wxCommandEvent& event);
  void ChangeSquares(wxCommandEvent& event);
  void KeepTheme(const std::string& chosen, const std::string& inUse,
                 std::optional<std::string> (ThemeSettings::*choose)(const std::string&));
  void ApplySavedThemes();
  void CheckThemesInUse();

  // The View menu: file and rank labels, and moves that slide; both checked at the start.
  wxMenu* getViewMenu();
  void ToggleCoordinates(wxCommandEvent& event);
  void ToggleAnimation(wxCommandEvent& event);

  BoardPanel* p = nullptr;
  ConfigManager CM;
  boost::filesystem::path EnginePath;  // the engine this run was started with
  // The path each theme item stands for, by item id, as the menus show them.
  std::map<int, std::string> ThemePaths;
  ThemeSettings Themes{[this] { ApplySavedThemes(); }};

  wxDECLARE_EVENT_TABLE();
};

}  // namespace tarnel::gui
