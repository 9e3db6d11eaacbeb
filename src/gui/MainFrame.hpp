#pragma once

#include <wx/frame.h>
#include <wx/menu.h>

#include <boost/filesystem/path.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/ClockPane.hpp"
#include "gui/GameTransfer.hpp"
#include "gui/MoveList.hpp"
#include "gui/PlayCommands.hpp"
#include "gui/StartOptions.hpp"
#include "gui/ThemeSettings.hpp"
#include "gui/WindowSettings.hpp"
#include "gui/access/GameAccessibility.hpp"
#include "gui/engines/EngineChoices.hpp"
#include "gui/preferences/PreferenceSettings.hpp"
#include "gui/setup/SetupDialog.hpp"
#include "play/GameSession.hpp"
#include "tools/RecoveryFile.hpp"
#include "tools/config/ConfigManager.hpp"

namespace tarnel::gui {

class AnalysisPane;
class ProgressRow;
class BoardPanel;
class EvaluationBar;
class EvaluationGraph;
class WholeGameAnalysis;
class GamesReviewRun;
class MatchView;
class GameArea;
class GameHeaderView;
class StatusLine;
class GameDatabase;
class LiveAnalysis;
class BookView;
class TablebaseView;
class OpeningTreeView;
class RecentFiles;

enum {
  ID_NewGame = 10,
  ID_TakeBack,
  ID_PlayWhite,
  ID_PlayBlack,
  ID_FlipBoard,
  ID_ChooseEngine,
  ID_NoEngine,
  ID_UseEngine,
  // One id per move time of the Engine menu, and per strength the engine offers.
  ID_FirstMoveTime = 20,
  ID_LastMoveTime = 29,
  ID_FirstStrength = 30,
  ID_LastStrength = 49,
  // One id per theme of the Pieces and Board menus.
  ID_FirstPiecesTheme = 200,
  ID_LastPiecesTheme = 299,
  ID_FirstBoardTheme = 300,
  ID_LastBoardTheme = 399,
  // The View menu's check items.
  ID_ViewCoordinates = 400,
  ID_ViewAnimation,
  ID_ViewMoveList,
  ID_ViewAnalysis,
  ID_ViewBook,
  ID_ViewScores,
  ID_ViewTablebase,
  ID_ViewOpeningTree,
  ID_ViewSpokenWords,
  // Games and positions in and out.
  ID_CopyPgn = 410,
  ID_CopyFen,
  // Live analysis and the hint.
  ID_Analyse = 420,
  ID_Hint,
  ID_AnalyseGame,
  ID_AnnotateGames,
  // The editor and Chess960.
  ID_SetUpPosition = 430,
  ID_NewChess960Game,
};

// The game the window shows, held by a base of the window so that it is made before the
// views that follow it and ended only after the toolkit has destroyed them.
struct SessionHolder {
  explicit SessionHolder(const std::string& startFen) : Session(engine::EngineLimits(), startFen) {}
  play::GameSession Session;
};

// The one top-level window: the menu bar, the board with the move list beside it, and a
// status line under both.
class MainFrame : private SessionHolder, public wxFrame {
 public:
  MainFrame(const wxString& title, const wxPoint& pos, const wxSize& size,
            const StartOptions& options = StartOptions());
  ~MainFrame() override;

  BoardPanel* GetBoard() const { return p; }
  BookView& GetBooks() { return *Books; }
  TablebaseView& GetEndings() { return *Endings; }
  OpeningTreeView& GetTree() { return *Tree; }
  play::GameSession& GetSession() { return Session; }
  MoveList* GetMoveList() const { return Moves; }
  GameHeaderView* GetGameHeader() const { return Header; }
  GameTransfer& GetTransfer() { return *Transfer; }
  StatusLine* GetStatusLine() const { return Status; }
  // Once the window is up: offers back the game an earlier run left unsaved, then opens
  // the game file of the command line.
  void Begin();
  GameDatabase& GetDatabase() { return *Database; }

 private:
  void OnExit(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  // Help > Contents and Help > Keyboard shortcuts.
  void OnHelp(wxCommandEvent& event);
  wxIcon AboutIcon() const;

  // The Game and Engine menus; their check marks follow the board when a menu opens.
  wxMenu* GameMenu();
  wxMenu* EngineMenu();
  void OnGameCommand(wxCommandEvent& event);
  void OnChooseEngine(wxCommandEvent& event);
  void OnNoEngine(wxCommandEvent& event);
  void OnUseEngine(wxCommandEvent& event);
  // Keeps the engine in use, for its item to start it again later.
  void RememberEngine();
  void OnMoveTime(wxCommandEvent& event);
  void OnStrength(wxCommandEvent& event);
  void OnMenuOpen(wxMenuEvent& event);
  void UpdateEngineMenu();
  void EnableGameCommands(bool enabled);
  // Engine > Analyse: the engine chosen for analysis, or else the game's engine, or else
  // Stockfish.
  void OnAnalyse(wxCommandEvent& event);
  void OnHint(wxCommandEvent& event);
  // Game > Analyse game: the time per position asked, then every position searched.
  void OnAnalyseGame(wxCommandEvent& event);
  void OnAnnotateGames(wxCommandEvent& event);
  // The engine a review dialog named, or the one that analyses.
  engine::EngineSetup ReviewEngine(const std::string& name) const;
  engine::EngineSetup AnalysisEnginePath() const;
  // The bar and the pane while an engine analyses, the pane as the View menu says.
  void ShowAnalysisViews();

  // The Pieces and Board menus: one radio item per theme the data roots hold, named after
  // its file, as many as their id ranges have room for. The theme in use is checked, and a
  // theme chosen is kept in the configuration for the next start.
  void FillThemeMenus();
  wxMenu* getPiecesMenu();
  wxMenu* getSquaresMenu();
  wxMenu* ThemeMenu(const std::vector<std::string>& themes, int firstId);
  void ChangePieces(wxCommandEvent& event);
  void ChangeSquares(wxCommandEvent& event);
  void KeepTheme(const std::string& chosen, const std::string& inUse,
                 std::optional<std::string> (ThemeSettings::*choose)(const std::string&));
  void ApplySavedThemes();
  void CheckThemesInUse();

  // The View menu: file and rank labels, moves that slide and the move list; all checked
  // at the start unless the window settings say otherwise.
  wxMenu* getViewMenu();
  void ToggleView(wxCommandEvent& event);
  void ApplyView(int id, bool on);
  void ApplyWindowSettings();
  // A setting that could not be saved is told in the status line.
  void TellProblem(const std::optional<std::string>& problem);
  // A menu item's help, in the status line while the item is highlighted.
  void DoGiveHelp(const wxString& help, bool show) override;
  void OnClose(wxCloseEvent& event);

  // Open, Save, Save As, Copy PGN, Copy FEN and Paste, through dialogs and the clipboard;
  // nothing unsaved is replaced without asking.
  void OnOpen(wxCommandEvent& event);
  // File > Open Recent, and the files and texts dropped on the window.
  void OnRecent(wxCommandEvent& event);
  void AcceptDrops();
  // File > Preferences, each change applied at once and kept.
  void OnPreferences(wxCommandEvent& event);
  void ApplyPreferences();
  // The title names the game shown, its file and whether it has changes not saved.
  void UpdateTitle();
  void OnSave(wxCommandEvent& event);
  void OnCopy(wxCommandEvent& event);
  static void ReleasePrimarySelection();
  static bool PutOnClipboard(const wxString& text);
  void OnPaste(wxCommandEvent& event);
  void CopyToClipboard(const std::string& text);
  // Game > Set up position...: the editor, and the game, the look or the FEN it ends in.
  void OnSetUpPosition(wxCommandEvent& event);
  // Game > New Chess960 game...: the start position by its number, or a random one.
  void OnNewChess960Game(wxCommandEvent& event);
  void PlayChess960(int number, SETUP_DONE done);

  // The Annotate menu and the move list's context menu.
  void OnAnnotate(wxCommandEvent& event);
  void EditComment();
  void ShowAnnotationMenu(const model::GameState* node, wxPoint at);
  GameTransfer::Asker Dialogs();
  std::size_t AskQuestion(const std::string& question, const std::vector<std::string>& answers);
  void FollowGame();
  void PlayFoundEngine();
  void OfferRecovery();
  static std::string RecoveryQuestion(std::size_t number, std::size_t count);

  GameArea* Area = nullptr;
  BoardPanel* p = nullptr;
  MoveList* Moves = nullptr;
  GameHeaderView* Header = nullptr;
  AnalysisPane* Pane = nullptr;
  EvaluationBar* Bar = nullptr;
  std::unique_ptr<LiveAnalysis> Live;
  EvaluationGraph* Graph = nullptr;
  ProgressRow* Progress = nullptr;  // of the whole-game analysis
  std::unique_ptr<WholeGameAnalysis> GameAnalysis;
  play::ReviewOptions GameReview;        // of the analysis of the game under way
  ProgressRow* GamesProgress = nullptr;  // of the annotation of a database's games
  std::unique_ptr<GamesReviewRun> GamesRun;
  ClockPane* Clocks = nullptr;
  std::unique_ptr<PlayCommands> Play;
  StatusLine* Status = nullptr;
  std::unique_ptr<GameTransfer> Transfer;
  std::unique_ptr<GameDatabase> Database;
  std::unique_ptr<RecentFiles> Recent;
  std::unique_ptr<BookView> Books;
  std::unique_ptr<TablebaseView> Endings;
  std::unique_ptr<OpeningTreeView> Tree;  // after the database it reads
  std::unique_ptr<MatchView> Matches;
  std::unique_ptr<GameAccessibility> Access;
  ConfigManager CM;
  RecoveryFile Recovery;
  int KeptGeneration = -1;
  std::string StartGamePath;
  bool RecoveryProblemTold = false;
  bool RecoveryOffered = false;
  // The path each theme item stands for, by item id, as the menus show them.
  std::map<int, std::string> ThemePaths;
  ThemeSettings Themes{[this] { ApplySavedThemes(); }};
  WindowSettings Window{[this] { ApplyWindowSettings(); }};
  PreferenceSettings Prefs{[this] { ApplyPreferences(); }};
  wxMenu* Strengths = nullptr;
  std::optional<engine::EngineSetup> LastEngine;
  std::unique_ptr<EngineChoices> Engines;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace tarnel::gui
