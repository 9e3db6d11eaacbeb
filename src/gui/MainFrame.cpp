/*
 * Builds the program's main window, joins its parts and carries out its menu commands. Commands
 * arrive through the event table at the end and are mostly passed on to the part that does the
 * work: the board, the transfer of games, the database, the analyses. Changes of the game come
 * back through FollowGame, which lets each view catch up with the shared Session and keeps an
 * unsaved game in the recovery file. That file is left alone until OfferRecovery, called from
 * Begin, has set RecoveryOffered. Storing a setting gives back a problem as an optional sentence,
 * shown in the status line.
 */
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
#include "base/Translation.hpp"
#include "base/log.hpp"
#include "engine/Strength.hpp"
#include "gui/AnnotationMenu.hpp"
#include "gui/CommentDialog.hpp"
#include "gui/GameArea.hpp"
#include "gui/GameDrop.hpp"
#include "gui/GameHeaderView.hpp"
#include "gui/RecentFiles.hpp"
#include "gui/StatusLine.hpp"
#include "gui/WindowTitle.hpp"
#include "gui/analysis/AnalysisPane.hpp"
#include "gui/analysis/EvaluationBar.hpp"
#include "gui/analysis/EvaluationGraph.hpp"
#include "gui/analysis/GamesReviewRun.hpp"
#include "gui/analysis/LiveAnalysis.hpp"
#include "gui/analysis/ReviewDialog.hpp"
#include "gui/analysis/SecondAnalysis.hpp"
#include "gui/analysis/WholeGameAnalysis.hpp"
#include "gui/board/BoardPanel.hpp"
#include "gui/book/BookView.hpp"
#include "gui/database/GameDatabase.hpp"
#include "gui/database/OpeningStatus.hpp"
#include "gui/database/OpeningTreeView.hpp"
#include "gui/help/HelpMenu.hpp"
#include "gui/match/MatchView.hpp"
#include "gui/preferences/PreferencesDialog.hpp"
#include "gui/setup/SetupDialog.hpp"
#include "gui/tablebase/TablebaseView.hpp"
#include "model/Chess960.hpp"
#include "model/Fen.hpp"
#include "model/notation/CommentCommands.hpp"
#include "model/notation/GameHeader.hpp"
#include "model/notation/San.hpp"
#include "tools/TarnelInstance.hpp"

namespace tarnel::gui {

namespace {

// The move times the Engine menu offers, in milliseconds.
constexpr std::array<int, 6> kMoveTimes{100, 500, 1000, 2000, 5000, 10000};

// The View menu's check items, each kept in the window settings under its key.
struct ViewSwitch {
  int Id;
  const char* Key;
  // Label and Help hold the untranslated text: wxTRANSLATE only marks it for the catalogue, and
  // getViewMenu looks up the translation when it builds the menu.
  const char* Label;
  const char* Help;
};
// ToggleView looks up its row by Id and counts on finding one, so every id the event table sends
// it, from ID_ViewCoordinates to ID_ViewSpokenWords, needs a row here. A new row also needs a case
// in ApplyView and a larger array size.
const std::array<ViewSwitch, 9> kViewSwitches{{
    {ID_ViewCoordinates, "Coordinates", wxTRANSLATE("&Coordinates"),
     wxTRANSLATE("File letters and rank numbers along the board's edges")},
    {ID_ViewAnimation, "Animation", wxTRANSLATE("&Animation"),
     wxTRANSLATE("The engine's moves and steps through the game slide to their squares")},
    {ID_ViewMoveList, "MoveList", wxTRANSLATE("&Move list"),
     wxTRANSLATE("The game's moves beside the board")},
    {ID_ViewAnalysis, "Analysis", wxTRANSLATE("Ana&lysis"),
     wxTRANSLATE("The engine's lines under the move list")},
    {ID_ViewBook, "Book", wxTRANSLATE("&Book"),
     wxTRANSLATE("The opening book's moves for the position shown")},
    {ID_ViewScores, "MoveListScores", wxTRANSLATE("&Evaluations in the move list"),
     wxTRANSLATE("Each analysed move's evaluation beside it")},
    {ID_ViewTablebase, "Tablebase", wxTRANSLATE("&Tablebase"),
     wxTRANSLATE("The endgame tablebase's result of the position shown and of every move")},
    {ID_ViewOpeningTree, "OpeningTree", wxTRANSLATE("&Opening tree"),
     wxTRANSLATE("The moves played in the position shown, in the games of the file opened")},
    {ID_ViewSpokenWords, "SpokenMoveWords", wxTRANSLATE("Moves &spoken in words"),
     wxTRANSLATE("A screen reader hears \"White knight moves from g1 to f3\"; else \"Nf3\"")},
}};

// The sounds that can be switched one by one: ApplyPreferences and OnPreferences go through this
// list, so a sound left out of it would not get its stored setting at the start.
constexpr model::SOUND kSounds[] = {model::SOUND::MOVE, model::SOUND::CAPTURE, model::SOUND::CHECK,
                                    model::SOUND::GAME_END, model::SOUND::LOW_TIME};

// The engine that analyses when no engine of one's own is chosen: Debian's Stockfish.
constexpr const char* kAnalysisEngine = "/usr/games/stockfish";

// Room between the evaluation bar and the window's edges, in pixels.
constexpr int kBarMargin = 4;

// Only marked for translation here; PlayFoundEngine translates it when it is shown.
const char* const kNoEngineFound =
    wxTRANSLATE("No chess engine found: install stockfish, or add one in Engine > Engines\u2026");

// A file name typed without an extension gets ".pgn", as the dialog's filter suggests.
std::string WithPgnExtension(const std::string& path) {
  // "games/final" becomes "games/final.pgn", while "final.txt" keeps the extension the user typed.
  return boost::filesystem::path(path).has_extension() ? path : path + ".pgn";
}

// The name the user gave the engine, else its program's.
std::string EngineLabel(const engine::EngineSetup& setup) {
  // For an unnamed engine at "/usr/games/stockfish" this gives "stockfish".
  return setup.name.empty() ? setup.command.program.filename().string() : setup.name;
}

// A strength as the menu shows it, in the reader's language; the settings keep the label.
wxString StrengthText(const std::string& label) {
  const std::string skill = engine::kSkillLevel;
  if (label == engine::kFullStrength) {
    return _("Full strength");
  }
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  // What follows the prefix is put into the translated sentence; a label of another kind is shown
  // as it is.
  if (label.rfind(skill, 0) == 0) {
    return wxString::Format(_("Skill level %s"), label.substr(skill.size()));
  }
  return wxString::FromUTF8(label);
}

// Numbered, so that each has an access key.
wxString MoveTimeLabel(std::size_t n, int milliseconds) {
  // The index 0 with 100 ms gives "&1  0.1 s", and the index 2 with 1000 ms gives "&3  1 s", since
  // %g drops the zeros after the point.
  return wxString::Format("&%zu  %g s", n + 1, milliseconds / 1000.0);
}

}  // namespace

// The parts are made in the order in which they need each other: the board and the move list
// first, as later views take references to them, then the menus, then PlayCommands, which needs
// two of those menus and Transfer. Callbacks may name members made further down, because they read
// them only when called. Work that can wait for the event loop, such as the theme lists, goes
// through CallAfter.
MainFrame::MainFrame(const wxString& title, const wxPoint& pos, const wxSize& size,
                     const StartOptions& options)
    : SessionHolder(options.Fen),
      wxFrame(nullptr, wxID_ANY, title, pos, size),
      CM(TarnelInstance::GetConfigManager()),
      Recovery(CM.GetStateFolder()) {
  auto* menuFile = new wxMenu;
  menuFile->Append(wxID_OPEN, _("&Open...\tCtrl+O"), _("Open a game from a PGN file"));
  auto* recentMenu = new wxMenu;
  menuFile->AppendSubMenu(recentMenu, _("Open &Recent"), _("The files last opened or saved"));
  Recent = std::make_unique<RecentFiles>(*recentMenu);
  menuFile->Append(wxID_SAVE, _("&Save\tCtrl+S"),
                   _("Save the game, in its place in the file it came from"));
  menuFile->Append(wxID_SAVEAS, _("Save &As...\tCtrl+Shift+S"),
                   _("Save the game to a new file, or add it at the end of one"));
  menuFile->AppendSeparator();
  menuFile->Append(ID_CopyPgn, _("Copy &PGN\tCtrl+C"), _("The game as PGN, to the clipboard"));
  menuFile->Append(ID_CopyFen, _("Copy &FEN\tCtrl+Shift+C"),
                   _("The position as FEN, to the clipboard"));
  menuFile->Append(wxID_PASTE, _("Pas&te\tCtrl+V"),
                   _("A FEN sets up its position, a PGN game is loaded"));
  menuFile->AppendSeparator();
  menuFile->Append(wxID_PREFERENCES, _("Pr&eferences..."),
                   _("Your name, the sounds, the board, the moves' notation"));
  menuFile->AppendSeparator();
  menuFile->Append(wxID_EXIT, _("&Quit"), _("Close the window and end the program"));

  // The width is stored as soon as it is reported; ApplyWindowSettings reads it back at the start.
  Area = new GameArea(this, [this](int width) { TellProblem(Window.KeepBoardLimit(width)); });
  p = new BoardPanel(Area, Session, options);
  auto* notation = new wxPanel(Area);
  Header = new GameHeaderView(notation);
  Moves = new MoveList(
      notation,
      [this](const model::GameState& node) {
        p->GoTo(node);
        // The click took the focus to the list; it goes back to the board, so that the board's
        // keys work at once.
        p->SetFocus();
      },
      [this] { FollowGame(); });
  Moves->Bind(wxEVT_KEY_DOWN, &BoardPanel::HandleKey, p);  // the keys step there too
  Moves->OnContextMenu(
      [this](const model::GameState* node, wxPoint at) { ShowAnnotationMenu(node, at); });
  auto* notationSizer = new wxBoxSizer(wxVERTICAL);
  notationSizer->Add(Header, 0, wxEXPAND);
  notationSizer->Add(Moves, 1, wxEXPAND);
  notation->SetSizer(notationSizer);
  Area->Hold(p, notation);
  Access = std::make_unique<GameAccessibility>(
      *p, *Moves, [this] { return Moves->Text(); }, Session);
  Status = new StatusLine(this);
  Bar = new EvaluationBar(this);
  Pane = new AnalysisPane(this);
  Live = std::make_unique<LiveAnalysis>(*p, Session, *Pane, Bar);
  Live->OnRunningChange([this] { ShowAnalysisViews(); });
  Second = std::make_unique<SecondAnalysis>(this, *p, Session);
  Second->OnRunningChange([this] { ShowAnalysisViews(); });
  Bar->Hide();  // the bar and the pane show while an engine analyses
  Pane->Hide();
  Graph = new EvaluationGraph(this, [this](const model::GameState& node) {
    p->GoTo(node);
    p->SetFocus();
  });
  Graph->Hide();  // shown for a game with evaluations
  // GameAnalysis is made by the next statement; the lambda looks at the member only when the user
  // cancels.
  Progress = new ProgressRow(this, [this] { GameAnalysis->Cancel(); });
  GameAnalysis = std::make_unique<WholeGameAnalysis>(
      *Progress,
      [this](const play::GameAnalyst& analyst) {
        // Filled inside Edit and read after it: the lambda's result tells Edit whether the game
        // was annotated, and the summary is shown only when there is one.
        std::optional<model::ReviewSummary> summary;
        p->Edit([&](play::GameSession& c) {
          summary = c.AnnotateMainLine(analyst.GetLine(), analyst.GetResults(), GameReview,
                                       analyst.EngineLabel());
          return summary.has_value();
        });
        if (summary) {
          ShowReviewSummary(this, analyst.EngineLabel(), *summary);
        }
      },
      [this](const std::string& failure) { p->ShowNotice(PrintableText(failure)); });
  // The clocks stand at the board's left edge, level with its top and bottom.
  Clocks = new ClockPane(this, *p, Session);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // Bar and Clocks have proportion 0 and keep their width; Area has 1 and takes whatever width the
  // window gains.
  row->Add(Bar, 0, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, kBarMargin);  // clear of the edge
  row->Add(Clocks, 0, wxEXPAND);
  row->Add(Area, 1, wxEXPAND);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(row, 1, wxEXPAND);
  sizer->Add(Graph, 0, wxEXPAND);
  sizer->Add(Pane, 0, wxEXPAND);
  sizer->Add(Second->Pane(), 0, wxEXPAND);
  // Dialogs() makes a new set of callbacks at each call. Tell can be taken from the temporary,
  // since it captures nothing but the window.
  Books = std::make_unique<BookView>(*this, *p, Session, Dialogs().Tell);
  sizer->Add(Books->Pane(), 0, wxEXPAND);
  Endings = std::make_unique<TablebaseView>(*this, *p, Session, Dialogs().Tell);
  sizer->Add(Endings->Pane(), 0, wxEXPAND);
  sizer->Add(Progress, 0, wxEXPAND);
  // As with Progress above, GamesRun follows in the next statement and is read only on a cancel.
  GamesProgress = new ProgressRow(this, [this] { GamesRun->Cancel(); });
  GamesRun = std::make_unique<GamesReviewRun>(
      *GamesProgress,
      [this](const std::string& sentence, bool) { p->ShowNotice(PrintableText(sentence)); });
  sizer->Add(GamesProgress, 0, wxEXPAND);
  sizer->Add(Books->Progress(), 0, wxEXPAND);
  sizer->Add(Status, 0, wxEXPAND);
  SetSizer(sizer);
  Transfer = std::make_unique<GameTransfer>(*p, Session, Dialogs());
  Database = std::make_unique<GameDatabase>(*this, *p, Session, Dialogs().Tell);
  // The database puts its games on the board itself, without Transfer->Open. So it has to ask
  // Transfer first whether the old game may go, and to report afterwards which game of which file
  // is shown: without that report, Save would not know the game's place in its file.
  Database->AskBeforeReplacing([this] { return Transfer->MayDiscard(); });
  Database->OnGameShown([this](const PgnIndex& index, std::size_t number) {
    Transfer->Opened(index, number);
    TellProblem(Recent->Add(index.Path));
    UpdateTitle();
  });
  Tree = std::make_unique<OpeningTreeView>(*this, *p, Session, *Database);
  // The tree needs Database, which is made after the sizer was filled, so its pane is inserted
  // rather than added. The status line is the last item: with ten items in the sizer the pane goes
  // in at index 9, just before it.
  sizer->Insert(sizer->GetItemCount() - 1, Tree->Pane(), 0, wxEXPAND);  // above the status line
  Database->OnGamesChange([this] { Tree->Follow(); });
  Database->OnFindPosition([this] { ApplyView(ID_ViewOpeningTree, true); });
  p->OnGameChange([this] { FollowGame(); });
  Engines = std::make_unique<EngineChoices>(
      [this](const engine::EngineSetup& setup) { p->PreferEngine(setup); });

  auto* menuBar = new wxMenuBar;
  menuBar->Append(menuFile, _("&File"));
  menuBar->Append(new wxMenu, _("&Pieces"));  // the theme lists come after the first paint
  menuBar->Append(new wxMenu, _("&Board"));
  auto* viewMenu = getViewMenu();
  menuBar->Append(viewMenu, _("&View"));
  // Made before GameMenu is called, which has Matches add its commands to the menu.
  Matches = std::make_unique<MatchView>(*this, *p, Session, *Engines, Dialogs().Tell);
  Matches->OnRunning([this](bool running) { EnableGameCommands(!running); });
  auto* gameMenu = GameMenu();
  menuBar->Append(gameMenu, _("&Game"));
  menuBar->Append(EngineMenu(), _("&Engine"));
  // Database makes the menu; the book, the tablebase and this window add their own commands to it,
  // in this order.
  auto* databaseMenu = Database->Menu();
  Books->AddCommands(*databaseMenu);
  Endings->AddCommands(*databaseMenu);
  databaseMenu->AppendSeparator();
  databaseMenu->Append(ID_AnnotateGames, _("Annotate game&s..."),
                       _("The engine reviews the games of the database in the background"));
  menuBar->Append(databaseMenu, _("&Database"));
  menuBar->Append(AnnotationMenu(), _("&Annotate"));
  menuBar->Append(HelpMenu(), _("&Help"));
  // From here on GetMenuBar gives the complete bar, which ApplyView, ShowAnalysisViews and
  // EnableGameCommands need to check or enable items by their id.
  SetMenuBar(menuBar);
  Play = std::make_unique<PlayCommands>(*this, *p, Session, *Transfer, *gameMenu, *viewMenu,
                                        [this] { FollowGame(); });
  Clocks->OnLowTime([this] { Play->LowTime(); });

  Status->ShowText(Session.StatusText());
  Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
  CallAfter(&MainFrame::FillThemeMenus);
  Session.NameOpenings(&OpeningStatusText);
  CallAfter([this] { WhenOpeningNamesRead(this, [this] { p->OnNotice(""); }); });
  FollowGame();
  if (options.GamePath) {
    // Only noted here: Begin opens the file after the games left by earlier runs have been
    // offered.
    StartGamePath = options.GamePath->string();
  }
  SetLogFailureHandler([this](const std::string& sentence) {
    // The sentence is copied and shown from the event loop, not in the midst of the log call that
    // failed. The handler holds this window, so the destructor takes it off.
    CallAfter([this, sentence] { p->ShowNotice(PrintableText(sentence)); });
  });
  // A folder that cannot be used, told last: the log's failures follow from it.
  CallAfter([this] {
    for (const std::string& notice : CM.TakeNotices()) {
      p->ShowNotice(PrintableText(notice));
    }
  });
  AcceptDrops();
  p->SetFocus();  // the arrow keys work before the board is first clicked
}

// The board and the move list fill the window: each takes what is dropped on it.
void MainFrame::AcceptDrops() {
  for (wxWindow* target : {static_cast<wxWindow*>(p), static_cast<wxWindow*>(Moves)}) {
    // A window owns its drop target, so each gets one of its own. A file goes to the database, a
    // text takes the way of Paste and may be a FEN or a PGN.
    target->SetDropTarget(new GameDrop([this](const std::string& file) { Database->Open(file); },
                                       [this](const std::string& text) { Transfer->Paste(text); }));
  }
}

// The title also shows whether the game is modified, so it has to be renewed after a save as well
// as after a move.
void MainFrame::UpdateTitle() {
  const model::notation::PgnGame& record = Session.GetRecord();
  SetTitle(wxString::FromUTF8(WindowTitle({record.TagValue("White"), record.TagValue("Black"),
                                           Transfer->GetPath(), Transfer->IsModified()})));
}

// Hands the stored preferences to the parts that act on them and writes nothing. It uses Transfer
// and Play, so it can run only after the constructor has made them.
void MainFrame::ApplyPreferences() {
  Transfer->SetPlayerName(Prefs.PlayerName());
  p->PromoteToQueen(Prefs.AutoQueen());
  p->ShowLegalTargets(Prefs.LegalMoveDots());
  Moves->ShowPieceNames(Prefs.Notation());
  for (const model::SOUND sound : kSounds) {
    Play->HearSound(sound, Prefs.Heard(sound));
  }
}

// The dialog gets a copy of the present state and a callback for each preference. A callback puts
// its change into effect in the window and, where it has a setting to store, tells a problem with
// storing it. The changes are made by these calls, so the dialog's return value is not needed.
void MainFrame::OnPreferences(wxCommandEvent&) {
  Preferences shown;
  shown.PlayerName = Prefs.PlayerName();
  shown.Sound = Play->IsSoundOn();
  for (const model::SOUND sound : kSounds) {
    shown.Heard[static_cast<std::size_t>(sound)] = Prefs.Heard(sound);
  }
  // The menu's check marks hold the state of the view switches, so it is read from there and not
  // from Prefs.
  shown.Coordinates = GetMenuBar()->IsChecked(ID_ViewCoordinates);
  shown.Animation = GetMenuBar()->IsChecked(ID_ViewAnimation);
  shown.AutoQueen = Prefs.AutoQueen();
  shown.LegalMoveDots = Prefs.LegalMoveDots();
  shown.Notation = Prefs.Notation();
  PreferenceChanges changes;
  changes.PlayerName = [this](const std::string& name) {
    Transfer->SetPlayerName(name);
    TellProblem(Prefs.KeepPlayerName(name));
  };
  changes.Sound = [this](bool on) { Play->ToggleSound(on); };
  changes.Heard = [this](model::SOUND sound, bool heard) {
    Play->HearSound(sound, heard);
    TellProblem(Prefs.KeepHeard(sound, heard));
  };
  // Makes the callback for a preference that is also an item of the View menu. It takes the same
  // two steps as ToggleView, so the menu's mark and the stored switch stay in agreement. The id
  // and the key are captured by value, as the callback outlives this call.
  const auto viewSwitch = [this](int id, const char* key) {
    return [this, id, key](bool on) {
      ApplyView(id, on);
      TellProblem(Window.KeepSwitch(key, on));
    };
  };
  changes.Coordinates = viewSwitch(ID_ViewCoordinates, "Coordinates");
  changes.Animation = viewSwitch(ID_ViewAnimation, "Animation");
  changes.AutoQueen = [this](bool on) {
    p->PromoteToQueen(on);
    TellProblem(Prefs.KeepAutoQueen(on));
  };
  changes.LegalMoveDots = [this](bool on) {
    p->ShowLegalTargets(on);
    TellProblem(Prefs.KeepLegalMoveDots(on));
  };
  changes.Notation = [this](model::notation::PIECE_NAMES names) {
    Moves->ShowPieceNames(names);
    TellProblem(Prefs.KeepNotation(names));
  };
  PreferencesDialog(this, shown, changes).ShowModal();
}

void MainFrame::OnRecent(wxCommandEvent& event) {
  const std::string path = Recent->Choose(event.GetId());
  // An empty path means that there is no file to open.
  if (!path.empty()) {
    Database->Open(path);
  }
}

MainFrame::~MainFrame() {
  // The handler captures this window, so it is taken off before anything else goes. The analyses
  // are then ended one by one while the board and the panes they work with still exist: child
  // windows are destroyed later, by the base class.
  SetLogFailureHandler(nullptr);
  GameAnalysis.reset();
  GamesRun.reset();
  Live.reset();  // before the board it reads
  Second.reset();
  ReleasePrimarySelection();
}

// The toolkit frees at its end only what it put on the clipboard, not in the primary
// selection: that is given up here.
void MainFrame::ReleasePrimarySelection() {
  wxClipboardLocker locker;
  if (!locker) {
    return;
  }
  // The switch directs the calls that follow to the primary selection. It is set back afterwards,
  // as the clipboard object is shared by the whole program.
  wxTheClipboard->UsePrimarySelection(true);
  wxTheClipboard->Clear();
  wxTheClipboard->UsePrimarySelection(false);
}

wxMenu* MainFrame::GameMenu() {
  auto* menu = new wxMenu;
  // The event table sends the range from ID_NewGame to ID_FlipBoard to OnGameCommand; the items
  // below it have handlers of their own.
  menu->Append(ID_NewGame, _("&New game\tCtrl+N"));
  menu->Append(ID_TakeBack, _("&Take back\tCtrl+Z"));
  menu->AppendSeparator();
  menu->Append(ID_PlayWhite, _("Play &White"),
               _("Play White against the engine from this position"));
  menu->Append(ID_PlayBlack, _("Play &Black"),
               _("Play Black against the engine from this position"));
  menu->AppendSeparator();
  menu->Append(ID_FlipBoard, _("&Flip board\tCtrl+F"));
  menu->AppendSeparator();
  menu->Append(ID_SetUpPosition, _("Set &up position..."));
  menu->Append(ID_NewChess960Game, _("New Chess&960 game..."));
  menu->Append(ID_AnalyseGame, _("&Analyse game..."),
               _("The engine searches every position of the game and marks its mistakes"));
  Matches->AddCommands(*menu);
  return menu;
}

// The engine in use and "No engine" are one choice; the item of the engine starts again
// the one last used.
wxMenu* MainFrame::EngineMenu() {
  auto* menu = new wxMenu;
  menu->AppendCheckItem(ID_Analyse, _("&Analyse\tCtrl+Shift+A"),
                        _("The engine searches the position shown and shows its best lines"));
  menu->Append(ID_Hint, _("&Hint\tCtrl+Shift+H"),
               _("The best move of the position shown: the analysis's, or in a game the engine's"));
  menu->AppendSeparator();
  menu->Append(ID_ChooseEngine, _("&Engines..."),
               _("The engines you keep, their options, and those for games and for analysis"));
  menu->AppendSeparator();
  // Two radio items side by side form one group, so checking one clears the other. The separators
  // keep the group apart from its neighbours.
  menu->AppendRadioItem(ID_UseEngine, _("&Play against an engine"), _("Play against this engine"));
  menu->AppendRadioItem(ID_NoEngine, _("&No engine"), _("You move both sides"));
  menu->AppendSeparator();
  for (std::size_t n = 0; n < kMoveTimes.size(); ++n) {
    // Check items and not radio items, because a radio group has one item marked, while in a game
    // on a clock none of these may be.
    menu->AppendCheckItem(ID_FirstMoveTime + static_cast<int>(n), MoveTimeLabel(n, kMoveTimes[n]),
                          _("The time the engine takes for a move, in games with no clock"));
  }
  menu->AppendSeparator();
  // Stays empty here: UpdateEngineMenu fills it with the strengths of the engine in use whenever a
  // menu opens.
  Strengths = new wxMenu;
  menu->AppendSubMenu(Strengths, _("&Strength"));
  menu->AppendSeparator();
  menu->Append(ID_SecondAnalysis, _("Second anal&ysis engine..."),
               _("Another engine analyses the position shown, in a pane of its own"));
  return menu;
}

void MainFrame::OnGameCommand(wxCommandEvent& event) {
  switch (event.GetId()) {
    case ID_NewGame:
      // Goes through Transfer, which asks about an unsaved game first; the other commands here go
      // straight to the board.
      Transfer->NewGame();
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

// An engine removed in the dialog is not offered again as the one last played.
void MainFrame::OnChooseEngine(wxCommandEvent&) {
  // Noted before the dialog, to see afterwards whether the engine for analysis is another one. A
  // running analysis is started again only then.
  const std::string analysing = Engines->AnalysisEngineName();
  const auto playing = Engines->ShowDialog(this);
  if (Live->IsRunning() && Engines->AnalysisEngineName() != analysing) {
    Live->Start(AnalysisEnginePath());  // the analysis goes on with the engine chosen for it
  }
  // No value leaves the engine in play as it is. A setup with an empty program means no engine,
  // and the one last used is forgotten. Otherwise the engine still running is remembered before
  // the new one takes its place.
  if (playing) {
    if (playing->command.program.empty()) {
      LastEngine.reset();
    } else {
      RememberEngine();
    }
    p->ChooseEngine(*playing);
  }
}

void MainFrame::OnNoEngine(wxCommandEvent&) {
  // Has to come before the engine is let go: RememberEngine notes only a live one.
  RememberEngine();
  p->ChooseEngine(engine::EngineSetup());
}

// The engine chosen for games, or else the one last played.
void MainFrame::OnUseEngine(wxCommandEvent&) {
  // The item was chosen while its engine already plays, so there is nothing to start.
  if (Session.HasLiveEngine()) {
    return;
  }
  if (const auto chosen = Engines->ForGames()) {
    p->ChooseEngine(*chosen);
  } else if (LastEngine) {
    p->ChooseEngine(*LastEngine);
  }
}

void MainFrame::RememberEngine() {
  // Without a live engine the earlier choice stays, so an engine that has ended can still be
  // started again from the menu.
  if (Session.HasLiveEngine()) {
    LastEngine = p->GetEngineSetup();
  }
}

void MainFrame::OnMoveTime(wxCommandEvent& event) {
  // The distance from the first id is the index: ID_FirstMoveTime + 2 gives 1000 ms. An id beyond
  // the table would make at() throw.
  p->ChooseMoveTime(std::chrono::milliseconds(kMoveTimes.at(event.GetId() - ID_FirstMoveTime)));
}

void MainFrame::OnStrength(wxCommandEvent& event) {
  // The list is read anew and may be shorter than when the menu was filled, for instance after a
  // change of engine; an index past its end is ignored.
  const auto labels = Session.GetStrengths();
  const std::size_t n = event.GetId() - ID_FirstStrength;
  if (n < labels.size()) {
    p->ChooseStrength(labels[n]);
  }
}

void MainFrame::OnMenuOpen(wxMenuEvent& event) {
  UpdateEngineMenu();
  // After UpdateEngineMenu, which may enable the item of the engine again: in the other order that
  // item could be chosen in the middle of a match.
  if (Matches->IsRunning()) {
    EnableGameCommands(false);
  }
  // Lets the event go on to the toolkit's own handling.
  event.Skip();
}

// While a match plays on the board, the commands that would change its game or its players
// wait for its end.
void MainFrame::EnableGameCommands(bool enabled) {
  auto* bar = GetMenuBar();
  for (const int id : {ID_NewGame, ID_TakeBack, ID_PlayWhite, ID_PlayBlack, ID_SetUpPosition,
                       ID_NewChess960Game, ID_AnalyseGame, ID_UseEngine, ID_NoEngine}) {
    bar->Enable(id, enabled);
  }
}

// The marks show the board's state, whatever changed it since the menu was last open.
void MainFrame::UpdateEngineMenu() {
  auto* bar = GetMenuBar();
  // Done first, because the label and the enabled state below depend on LastEngine.
  RememberEngine();
  const std::string name = Session.GetEngineName();
  const bool chosen = Engines->ForGames().has_value();
  // The first that applies: the engine in use, the one chosen for games, the one last played. With
  // none of them the item says that no engine is chosen.
  const std::string label = !name.empty() ? name
                            : chosen      ? Engines->GameEngineName()
                            : LastEngine  ? EngineLabel(*LastEngine)
                                          : std::string();
  wxString shown = label.empty() ? _("No engine chosen") : wxString::FromUTF8(PrintableText(label));
  shown.Replace("&", "&&");  // a name, not a mnemonic
  bar->SetLabel(ID_UseEngine, wxString::Format(_("&Play against %s"), shown));
  // Enabled under the same two conditions under which OnUseEngine finds an engine to start.
  bar->Enable(ID_UseEngine, chosen || LastEngine.has_value());
  bar->Check(Session.HasLiveEngine() ? ID_UseEngine : ID_NoEngine, true);
  // A game on a clock gives the engine no time per move: none is checked then.
  const bool perMove = Session.GetTimeControl().FixedMoveTime;
  for (std::size_t n = 0; n < kMoveTimes.size(); ++n) {
    // The time must match exactly: an engine set to 3000 ms, which the menu does not offer, leaves
    // every item unchecked.
    bar->Check(ID_FirstMoveTime + static_cast<int>(n),
               perMove && Session.GetEngineMoveTime().count() == kMoveTimes[n]);
  }
  // The strengths belong to the engine in use, so the old items go before the new ones are added.
  // Each removal moves the rest up, which is why position 0 is taken until none is left.
  while (Strengths->GetMenuItemCount() > 0) {
    Strengths->Destroy(Strengths->FindItemByPosition(0));
  }
  const auto labels = Session.GetStrengths();
  // Stops at the last id set aside for strengths: an item beyond it would not reach OnStrength, or
  // could collide with another command.
  for (std::size_t n = 0; n < labels.size() && ID_FirstStrength + n <= ID_LastStrength; ++n) {
    const int id = ID_FirstStrength + static_cast<int>(n);
    Strengths->AppendRadioItem(id, StrengthText(labels[n]));
    if (labels[n] == Session.GetStrength()) {
      Strengths->Check(id, true);
    }
  }
}

namespace {

// Both ends of an id range count, hence the 1: ids 200 to 249 would give room for 50 themes. The
// lists are asked for no more than this, so that ThemeMenu stays within its ids.
constexpr std::size_t PIECES_THEMES_ROOM = ID_LastPiecesTheme - ID_FirstPiecesTheme + 1;
constexpr std::size_t BOARD_THEMES_ROOM = ID_LastBoardTheme - ID_FirstBoardTheme + 1;

bool SameFile(const std::string& a, const std::string& b) {
  boost::system::error_code error;
  // Equal paths need no look at the disk. Otherwise equivalent compares the files themselves, so a
  // link to a sheet matches the sheet. A path that cannot be examined counts as different, and an
  // empty first path matches nothing.
  return !a.empty() && (a == b || boost::filesystem::equivalent(a, b, error));
}

}  // namespace

// The menus stand in the bar from the start; the lists, read from the data roots, replace
// them when the window has been painted.
void MainFrame::FillThemeMenus() {
  wxMenuBar* bar = GetMenuBar();
  for (const auto& [title, menu] :
       {std::pair(_("&Pieces"), getPiecesMenu()), std::pair(_("&Board"), getSquaresMenu())}) {
    // The menu is found by its title without the access key mark, so the titles must be the ones
    // the constructor gave the empty menus. Replace hands the old menu back to the caller, who has
    // to delete it.
    delete bar->Replace(bar->FindMenu(wxStripMenuCodes(title)), menu, title);
  }
  // The new items exist only now, so a theme applied before this point gets its mark here.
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
  // Ids are given out in the order of the list, and ThemePaths keeps the path behind each, from
  // which ChangePieces and ChangeSquares learn what was chosen.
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
  // The board may refuse the sheet. KeepTheme therefore gets both the path chosen and the path the
  // board reports afterwards.
  p->SetPiecesSkin(chosen);
  KeepTheme(chosen, p->GetPiecesPath(), &ThemeSettings::ChoosePieces);
}

void MainFrame::ChangeSquares(wxCommandEvent& event) {
  const std::string& chosen = ThemePaths.at(event.GetId());
  p->SetBoardSkin(chosen);
  KeepTheme(chosen, p->GetBoardPath(), &ThemeSettings::ChooseBoard);
}

// A refused sheet leaves the check on the theme still in use.
void MainFrame::KeepTheme(const std::string& chosen, const std::string& inUse,
                          std::optional<std::string> (ThemeSettings::*choose)(const std::string&)) {
  // The theme is stored only when the board has really taken it. The member pointer selects
  // whether it is stored as the pieces or as the squares.
  if (chosen == inUse) {
    if (const auto problem = (Themes.*choose)(chosen)) {
      Status->ShowText(PrintableText(*problem));
    }
  }
  // The click has already moved the radio mark, so it is set again from what the board uses.
  CheckThemesInUse();
}

void MainFrame::ApplySavedThemes() {
  p->RestoreSkins(Themes.Pieces(), Themes.Board());
  CheckThemesInUse();
}

void MainFrame::CheckThemesInUse() {
  const std::string pieces = p->GetPiecesPath();
  const std::string board = p->GetBoardPath();
  // Before FillThemeMenus has run, ThemePaths is empty and the loop does nothing; FillThemeMenus
  // then calls this again.
  for (const auto& [id, path] : ThemePaths) {
    // One map holds both kinds of theme. The comparison tells them apart and relies on the ids for
    // pieces lying below those for boards.
    if (SameFile(path, id <= ID_LastPiecesTheme ? pieces : board)) {
      GetMenuBar()->Check(id, true);
    }
  }
}

wxMenu* MainFrame::getViewMenu() {
  auto* menu = new wxMenu;
  for (const ViewSwitch& view : kViewSwitches) {
    menu->AppendCheckItem(view.Id, wxGetTranslation(view.Label), wxGetTranslation(view.Help));
    // Each view begins as checked; ApplyWindowSettings then changes those for which a switch is
    // stored.
    menu->Check(view.Id, true);
  }
  return menu;
}

void MainFrame::ToggleView(wxCommandEvent& event) {
  const auto view = std::find_if(kViewSwitches.begin(), kViewSwitches.end(),
                                 [&event](const ViewSwitch& v) { return v.Id == event.GetId(); });
  ApplyView(view->Id, event.IsChecked());
  TellProblem(Window.KeepSwitch(view->Key, event.IsChecked()));
}

void MainFrame::ApplyView(int id, bool on) {
  // The mark is set here because many calls do not come from the menu: the preferences, the stored
  // settings and the database's search for a position use this too. Storing the switch is left to
  // the caller.
  GetMenuBar()->Check(id, on);
  switch (id) {
    case ID_ViewCoordinates:
      p->ShowCoordinates(on);
      break;
    case ID_ViewAnimation:
      p->AnimateMoves(on);
      break;
    case ID_ViewMoveList:
      Area->ShowList(on);
      break;
    case ID_ViewAnalysis:
      // Reads the check mark set above, so the mark must be set before this call.
      ShowAnalysisViews();
      break;
    case ID_ViewBook:
      Books->Show(on);
      break;
    case ID_ViewScores:
      Moves->ShowScores(on);
      break;
    case ID_ViewTablebase:
      Endings->Show(on);
      break;
    case ID_ViewOpeningTree:
      Tree->Show(on);
      break;
    case ID_ViewSpokenWords:
      Access->SetFormat(on ? model::notation::SPOKEN_FORMAT::WORDS
                           : model::notation::SPOKEN_FORMAT::SAN);
      break;
    default:
      break;
  }
}

// The stored size, sash and switches; the window's place is the window manager's.
void MainFrame::ApplyWindowSettings() {
  // A value that was not stored leaves the window as the constructor made it.
  if (const auto size = Window.Size()) {
    SetSize(*size);
  }
  if (const auto limit = Window.BoardLimit()) {
    Area->SetBoardLimit(*limit);
  }
  for (const ViewSwitch& view : kViewSwitches) {
    if (const auto on = Window.Switch(view.Key)) {
      ApplyView(view.Id, *on);
    }
  }
}

void MainFrame::TellProblem(const std::optional<std::string>& problem) {
  if (problem) {
    Status->ShowText(PrintableText(*problem));
  }
}

void MainFrame::DoGiveHelp(const wxString& help, bool show) {
  // The toolkit calls this with show set when a menu item is highlighted, and without it when the
  // help is to go. Overriding it sends the help to this window's own status line.
  if (show) {
    Status->ShowHelp(help);
  } else {
    Status->EndHelp();
  }
}

void MainFrame::OnClose(wxCloseEvent& event) {
  // Asked only when the close can still be refused. A false answer covers a cancelled question as
  // well as a save that failed, and the window then stays open.
  if (event.CanVeto() && !Transfer->MayDiscard()) {
    event.Veto();
    return;
  }
  // A close that cannot be refused (a signal) asks nothing: an unsaved game stays in the
  // recovery file, to be offered at the next start, as does a game not offered yet.
  if (RecoveryOffered && (event.CanVeto() || !Transfer->IsModified())) {
    Recovery.Clear();
  } else if (RecoveryOffered) {
    Recovery.Keep(Session.GetRecord());
  }
  // The size of a maximised or iconised window is not one the user chose, so the size stored
  // before stays.
  if (!IsMaximized() && !IsIconized()) {
    Window.KeepSize(GetSize());
  }
  // Lets the default handling go on, which destroys the window.
  event.Skip();
}

void MainFrame::OnAnalyse(wxCommandEvent& event) {
  if (!event.IsChecked()) {
    Live->Stop();
    return;
  }
  Live->Start(AnalysisEnginePath());
  // Also sets the menu's mark from the real state, so it is cleared again if the analysis did not
  // start.
  ShowAnalysisViews();
}

engine::EngineSetup MainFrame::AnalysisEnginePath() const {
  engine::EngineSetup setup(kAnalysisEngine);
  boost::system::error_code error;
  // The engine chosen for analysis comes first, then the one of the board if its program is a
  // regular file, and last the default set above. With an error code passed, a path that cannot be
  // examined counts as no file instead of throwing.
  if (const auto chosen = Engines->ForAnalysis()) {
    setup = *chosen;
  } else if (!p->GetEnginePath().empty() &&
             boost::filesystem::is_regular_file(engine::ProgramPath(p->GetEnginePath()), error)) {
    setup = p->GetEngineSetup();
  }
  // Set last, over whatever the setup brought along, because it depends on the game shown and not
  // on the engine.
  setup.chess960 = Session.GetRecord().IsChess960();
  return setup;
}

void MainFrame::OnAnalyseGame(wxCommandEvent&) {
  if (Session.G().Root().NextStates.empty()) {
    p->ShowNotice(Translated("The game has no moves to analyse."));
    return;
  }
  ReviewDialog dialog(this, _("Analyse game"), Engines->Names(), false);
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  // Receives the reason when the dialog's entries make no valid choice.
  std::string wrong;
  const auto choice = dialog.Choice(wrong);
  if (!choice) {
    p->ShowNotice(wrong);
    return;
  }
  // Kept in a member, because the callback that annotates the game needs the options again when
  // the analysis ends, long after this handler has returned. The game number passed below lets
  // FollowGame notice that another game has come to the board.
  GameReview = choice->Options;
  GameAnalysis->Start(Session.G(), Session.GetGameNumber(), GameReview,
                      ReviewEngine(choice->Engine));
}

void MainFrame::OnAnnotateGames(wxCommandEvent&) {
  const PgnIndex* index = Database->Index();
  // Without an index, during a scan, or with no games in the file there are no game numbers to
  // work with yet.
  if (index == nullptr || Database->Scanning() || index->Games.empty()) {
    p->ShowNotice("Open a database whose games are read to annotate them.");
    return;
  }
  if (GamesRun->IsRunning()) {
    p->ShowNotice("The games of the database are being annotated already.");
    return;
  }
  ReviewDialog dialog(this, _("Annotate games"), Engines->Names(), true);
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  std::string wrong;
  const auto choice = dialog.Choice(wrong);
  if (!choice) {
    p->ShowNotice(wrong);
    return;
  }
  std::vector<std::size_t> games;
  // The list exists only in some states of the database; without it there are no rows, and every
  // game is taken.
  const GameRows* rows = Database->List() ? Database->List()->Rows() : nullptr;
  if (choice->FilteredOnly && rows != nullptr) {
    for (std::size_t row = 0; row < rows->Count(); ++row) {
      // A row's position in the list is not the game's number in the file: with a filter, rows 0
      // and 1 may be games 4 and 17. GameAt translates one into the other.
      games.push_back(rows->GameAt(row));
    }
  } else {
    for (std::size_t game = 0; game < index->Games.size(); ++game) {
      games.push_back(game);
    }
  }
  GamesRun->Start(std::make_unique<play::GamesReview>(*index, std::move(games), choice->Options,
                                                      choice->OutputPath),
                  ReviewEngine(choice->Engine), choice->OutputPath.empty());
}

engine::EngineSetup MainFrame::ReviewEngine(const std::string& name) const {
  // An empty name, and a name for which no engine is kept any more, both end in the engine used
  // for analysis.
  auto chosen = name.empty() ? std::nullopt : Engines->SetupNamed(name);
  if (!chosen) {
    return AnalysisEnginePath();
  }
  chosen->chess960 = Session.GetRecord().IsChess960();
  return *chosen;
}

void MainFrame::OnSecondAnalysis(wxCommandEvent&) {
  Second->Choose(this, *Engines);
  ShowAnalysisViews();
}

void MainFrame::OnHint(wxCommandEvent&) { p->AskHint(Live->BestMove(), Live->IsRunning()); }

void MainFrame::ShowAnalysisViews() {
  // The bar depends only on the analysis running, the two panes also on the switch in the View
  // menu. The second analysis has its own running state, so its pane can show while the first one
  // is hidden. Showing and hiding does not arrange the window again, hence Layout at the end.
  Bar->Show(Live->IsRunning());
  Pane->Show(Live->IsRunning() && GetMenuBar()->IsChecked(ID_ViewAnalysis));
  Second->Pane()->Show(Second->IsRunning() && GetMenuBar()->IsChecked(ID_ViewAnalysis));
  GetMenuBar()->Check(ID_Analyse, Live->IsRunning());
  Layout();
}

// The game in progress is kept after every change to its moves, so that a crash loses
// nothing; once it is saved or discarded there is nothing to keep.
// The game in progress is kept after every change to its moves, so that a crash loses
// nothing; once it is saved or discarded there is nothing to keep.
void MainFrame::FollowGame() {
  RememberEngine();  // for the Engine menu to start it again should it end
  Moves->Follow(Session.G(), Session.GetHistoryGeneration());
  Access->Follow();
  Header->ShowHeader(model::notation::HeaderOf(Session.GetRecord()));
  Clocks->Follow();
  // The tests for null let this run while the window is not complete: the board reports changes of
  // the game to it before the constructor has made Play.
  if (Play) {
    Play->Follow();
  }
  if (Live) {
    Live->Follow();
  }
  if (Second) {
    Second->Follow();
  }
  if (Books) {
    Books->Follow();
  }
  if (Endings) {
    Endings->Follow();
  }
  if (Tree) {
    Tree->Follow();
  }
  // True when a running analysis was given up because the game number is no longer the one it was
  // started with.
  if (GameAnalysis && GameAnalysis->Follow(Session.GetGameNumber())) {
    p->ShowNotice(Translated("The analysis of the game stopped: another game is shown."));
  }
  // Follow says whether the graph has something to show. The layout is redone only when that
  // changes, not after each move.
  if (Graph && Graph->Follow(Session.G()) != Graph->IsShown()) {
    Graph->Show(!Graph->IsShown());
    Layout();
  }
  if (!Transfer) {
    return;
  }
  // From the loop's next turn: a game pasted or opened is shown before its file is known.
  CallAfter(&MainFrame::UpdateTitle);
  // What an earlier run kept waits for its offer: the game set up at the start (on the
  // kept clock, say) must not replace it.
  if (!RecoveryOffered || KeptGeneration == Session.GetHistoryGeneration()) {
    return;
  }
  // Noted, so that calls which change no moves, such as stepping through the game, do not write
  // the file again.
  KeptGeneration = Session.GetHistoryGeneration();
  if (!Transfer->IsModified()) {
    Recovery.Clear();
    return;
  }
  const auto problem = Recovery.Keep(Session.GetRecord());
  // Told once in a run: a folder that cannot be written would otherwise bring the notice back
  // after every move.
  if (problem && !RecoveryProblemTold) {
    RecoveryProblemTold = true;
    p->ShowNotice(PrintableText(*problem));
  }
}

void MainFrame::Begin() {
  // The recovery is offered before the file named at the start is opened. If a game was restored,
  // the database then asks about it, when it counts as unsaved, before replacing it.
  Engines->FillOnFirstStart([this] { PlayFoundEngine(); });
  OfferRecovery();
  if (!StartGamePath.empty()) {
    Database->Open(StartGamePath);
  }
}

// The engine chosen from those found plays, and the status line says which and where it is
// changed; without one found it says what to do.
void MainFrame::PlayFoundEngine() {
  const auto found = Engines->ForGames();
  std::string sentence;
  if (!found) {
    // An engine that plays already makes the advice needless. The empty sentence is neither logged
    // nor shown, and it also stays empty when the board does not take the engine found.
    sentence = Session.HasLiveEngine() ? "" : Translated(kNoEngineFound);
  } else if (p->PlayFoundEngine(*found)) {
    sentence = Filled(Translated("%1% plays against you; choose another in Engine > Engines\u2026"),
                      {found->name});
  }
  if (!sentence.empty()) {
    BOOST_LOG_TRIVIAL(info) << sentence;
    p->ShowNotice(PrintableText(sentence));
  }
}

// Each game the runs that ended left unsaved, in turn, until one is restored; the others
// stay for the next start, as does one kept for later or whose box was closed (by a signal,
// say). A file that cannot be read is told and left as it is.
void MainFrame::OfferRecovery() {
  const auto leftGames = Recovery.LeftGames();
  std::size_t readable = 0;
  std::vector<model::notation::GameReading> readings;
  // All files are read before the first question, because the question names the number of games.
  // The readings stand in the same order as leftGames, so one index serves both.
  for (const auto& left : leftGames) {
    readings.push_back(left->Read());
    if (!readings.back().Error.empty()) {
      BOOST_LOG_TRIVIAL(warning) << readings.back().Error;
      p->ShowNotice(PrintableText(readings.back().Error));
    }
    readable += readings.back().Game ? 1 : 0;
  }
  std::size_t offered = 0;
  for (std::size_t n = 0; n < leftGames.size(); ++n) {
    if (!readings[n].Game) {
      continue;
    }
    // Counts only readable games: with three files, one of them unreadable, the questions speak of
    // games 1 and 2 of 2.
    ++offered;
    const std::size_t answer =
        Dialogs().Choose(RecoveryQuestion(offered, readable),
                         {Translated("Restore"), Translated("Discard"), Translated("Later")});
    if (answer == 1) {
      leftGames[n]->Remove();
      continue;
    }
    if (answer == 2) {  // the box closed, or the game kept for the next start
      // The game kept for later lies in the very file this window writes to. The window steps
      // aside, or its own game would replace that one.
      if (leftGames[n]->Path() == Recovery.Path()) {
        Recovery.StepAside();
      }
      continue;
    }
    // Set before the game goes on the board, so that the FollowGame this brings about may already
    // keep it.
    RecoveryOffered = true;
    p->ResumeGame(std::move(readings[n].Game));
    // The game is this window's now: kept in its own file before the other one goes.
    if (leftGames[n]->Path() != Recovery.Path()) {
      Recovery.Keep(Session.GetRecord());
      if (!Recovery.Flush()) {
        leftGames[n]->Remove();
      }
    }
    return;
  }
  // Only now may the game on the board (set up while the boxes were open) be kept.
  RecoveryOffered = true;
  // The calls made while the boxes were open returned early, so the game on the board is brought
  // up to date and kept now.
  FollowGame();
}

std::string MainFrame::RecoveryQuestion(std::size_t number, std::size_t count) {
  if (count == 1) {
    return Translated(
        "Tarnel ended last time without the game in progress being saved. Restore that game?");
  }
  // The sentence names the count first, so the arguments stand the other way round than the
  // parameters: number 2 and count 3 give "without 3 games" and "game 2 of them".
  return Filled(Translated("Tarnel ended without %1% games in progress being saved, each in a "
                           "window of its own. Restore game %2% of them? (Discard offers the "
                           "next.)"),
                {std::to_string(count), std::to_string(number)});
}

// Makes the callbacks through which GameTransfer and the other parts talk to the user. They
// capture only the window, so they may be copied and kept, but must not be called once it is gone.
// Cancelling a dialog for a game or a path gives an empty optional.
GameTransfer::Asker MainFrame::Dialogs() {
  GameTransfer::Asker asker;
  asker.Tell = [this](const std::string& sentence) {
    wxMessageBox(wxString::FromUTF8(PrintableText(sentence)), "Tarnel", wxOK | wxICON_ERROR, this);
  };
  asker.ChooseGame = [this](const std::vector<GameSummary>& games) -> std::optional<std::size_t> {
    wxArrayString lines;
    for (std::size_t n = 0; n < games.size(); ++n) {
      lines.Add(wxString::FromUTF8(PrintableText(SummaryLine(n, games[n]))));
    }
    wxSingleChoiceDialog dialog(this, _("The file holds several games. Which one?"),
                                _("Open a game"), lines);
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    // The lines were added in the order of the games, so the selected line is the game's number.
    return static_cast<std::size_t>(dialog.GetSelection());
  };
  asker.ChooseSavePath = [this](const std::string& suggested) -> std::optional<std::string> {
    // The dialog is not asked to warn about an existing file: GameTransfer::WriteTo does so itself
    // and also offers to add the game at the end. It checks the final name, to which ".pgn" may
    // have been added after the dialog closed.
    wxFileDialog dialog(this, _("Save the game"), "", wxString::FromUTF8(suggested),
                        _("PGN files (*.pgn)|*.pgn|All files|*"), wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK) {
      return std::nullopt;
    }
    return WithPgnExtension(dialog.GetPath().utf8_string());
  };
  asker.Choose = [this](const std::string& question, const std::vector<std::string>& answers) {
    return AskQuestion(question, answers);
  };
  return asker;
}

// Two or three answers, as the buttons of a message box; Escape gives the last.
std::size_t MainFrame::AskQuestion(const std::string& question,
                                   const std::vector<std::string>& answers) {
  // The "&" makes the first letter of each answer its access key.
  const auto label = [&answers](std::size_t n) { return wxString::FromUTF8("&" + answers[n]); };
  const bool three = answers.size() >= 3;
  wxMessageDialog dialog(this, wxString::FromUTF8(PrintableText(question)), "Tarnel",
                         wxYES_NO | (three ? wxCANCEL : 0) | wxICON_QUESTION);
  if (three) {
    dialog.SetYesNoCancelLabels(label(0), label(1), label(2));
  } else {
    dialog.SetYesNoLabels(label(0), label(1));
  }
  // Yes is the first answer. No is the second, which with two answers is also the last. Escape or
  // closing the box gives the last: 2 of three answers, 1 of two. Callers therefore have to put
  // Cancel, or whatever does no harm, at the end.
  switch (dialog.ShowModal()) {
    case wxID_YES:
      return 0;
    case wxID_NO:
      return three ? 1 : answers.size() - 1;
    default:
      return answers.size() - 1;
  }
}

// The database asks before a game of the file replaces the one on the board.
void MainFrame::OnOpen(wxCommandEvent&) {
  wxFileDialog dialog(this, _("Open a game"), "", "",
                      _("PGN files (*.pgn)|*.pgn;*.PGN|All files|*"),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() == wxID_OK) {
    Database->Open(dialog.GetPath().utf8_string());
  }
}

void MainFrame::OnSave(wxCommandEvent& event) {
  const bool saved = event.GetId() == wxID_SAVEAS ? Transfer->SaveAs() : Transfer->Save();
  // A failed or cancelled save needs nothing here: Transfer has told any problem already, and the
  // recovery file must stay.
  if (saved) {
    Recovery.Clear();
    TellProblem(Recent->Add(Transfer->GetPath()));
    UpdateTitle();
    Status->ShowText(Filled(Translated("The game has been saved to \"%1%\"."),
                            {PrintableText(Transfer->GetPath())}));
  }
}

void MainFrame::OnCopy(wxCommandEvent& event) {
  CopyToClipboard(event.GetId() == ID_CopyPgn ? Transfer->GamePgn() : Transfer->PositionFen());
}

void MainFrame::CopyToClipboard(const std::string& text) {
  if (!PutOnClipboard(wxString::FromUTF8(text))) {
    Dialogs().Tell(Translated("The clipboard could not be opened; nothing was copied."));
  }
}

void MainFrame::OnSetUpPosition(wxCommandEvent&) {
  SetupDialog dialog(this, Session.G().GetFen(), p->GetPiecesPath());
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  const std::string fen = dialog.GetFen();
  const auto chess960 = dialog.GetChess960();
  // A Chess960 start is begun as a game of its own kind by its number. Copying needs only the FEN,
  // so it goes on to the switch below.
  if (chess960 && dialog.GetDone() != SETUP_DONE::COPY_FEN) {
    PlayChess960(*chess960, dialog.GetDone());
    return;
  }
  switch (dialog.GetDone()) {
    case SETUP_DONE::COPY_FEN:
      CopyToClipboard(fen);
      return;
    case SETUP_DONE::LOOK:
      // The side to move is the user's, so that no engine moves before the user does; the
      // analysis looks at the position.
      Session.SetUserColor(model::Fen(fen).GetState().ActiveColor);
      // Paste is false when the user kept the old game or the FEN was refused; no analysis is
      // started then. One that runs already follows the board by itself.
      if (Transfer->Paste(fen) && !Live->IsRunning()) {
        // Stands for a click on the Analyse item: IsChecked reads the event's integer, so 1 means
        // switched on. OnAnalyse then sets the real mark in the menu.
        wxCommandEvent analyse(wxEVT_MENU, ID_Analyse);
        analyse.SetInt(1);
        OnAnalyse(analyse);
      }
      return;
    case SETUP_DONE::PLAY_WHITE:
    case SETUP_DONE::PLAY_BLACK:
      // The position has to be on the board before a side is chosen, since the play goes on from
      // the position shown.
      if (Transfer->Paste(fen)) {
        p->PlayAs(dialog.GetDone() == SETUP_DONE::PLAY_WHITE ? model::WHITE : model::BLACK);
      }
      return;
  }
}

// A Chess960 start from the editor is a Chess960 game, played as the side chosen, or by
// the user on both sides to look at it.
void MainFrame::PlayChess960(int number, SETUP_DONE done) {
  // False when the user cancelled the question about the old game: then no side is chosen either,
  // or the engine would join the game still on the board.
  if (!Transfer->StartNew([this, number] { p->NewChess960Game(number); })) {
    return;
  }
  if (done != SETUP_DONE::LOOK) {
    p->PlayAs(done == SETUP_DONE::PLAY_WHITE ? model::WHITE : model::BLACK);
  }
}

void MainFrame::OnNewChess960Game(wxCommandEvent&) {
  wxTextEntryDialog dialog(this,
                           _("The number of the starting position, from 0 to 959 (518 is the usual "
                             "one); leave it empty for a random one."),
                           _("New Chess960 game"));
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  // Spaces are cut from the right and then from the left, so " 518 " is read as 518, and an entry
  // of spaces alone asks for a random start like an empty one.
  const std::string text = dialog.GetValue().Trim().Trim(false).utf8_string();
  if (text.empty()) {
    // The number is drawn inside the callback, after the user has agreed to give up the old game.
    Transfer->StartNew([this] { p->NewChess960Game(model::RandomChess960Number()); });
    return;
  }
  if (const auto number = model::ReadChess960Number(text)) {
    Transfer->StartNew([this, number] { p->NewChess960Game(*number); });
    return;
  }
  Dialogs().Tell(Filled(Translated("\"%1%\" is not the number of a Chess960 starting position: it "
                                   "is a whole number from 0 to 959."),
                        {text}));
}

// The clipboard, for Paste in other programs, and the primary selection, for a middle click.
bool MainFrame::PutOnClipboard(const wxString& text) {
  wxClipboardLocker locker;
  // SetData takes over the object it is given, which is why the primary selection below gets a
  // second one. The result speaks only for the ordinary clipboard.
  if (!locker || !wxTheClipboard->SetData(new wxTextDataObject(text))) {
    return false;
  }
  wxTheClipboard->UsePrimarySelection(true);
  wxTheClipboard->SetData(new wxTextDataObject(text));
  wxTheClipboard->UsePrimarySelection(false);
  return true;
}

void MainFrame::OnPaste(wxCommandEvent&) {
  wxTextDataObject data;
  bool read = false;
  {
    wxClipboardLocker locker;
    read =
        !!locker && wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data);
  }
  // When no text could be read, an empty one is passed on, so that the reader of pasted texts
  // decides what the user is told.
  Transfer->Paste(read ? data.GetText().utf8_string() : std::string());
}

void MainFrame::OnAnnotate(wxCommandEvent& event) {
  switch (event.GetId()) {
    case ID_Comment:
      EditComment();
      break;
    case ID_CopyLine:
      // Changes nothing in the game and so needs no Edit, unlike the marks handled below.
      CopyToClipboard(Session.LinePgn());
      break;
    default:
      p->Edit([&event](play::GameSession& c) { return ApplyAnnotation(event.GetId(), c); });
      break;
  }
}

void MainFrame::EditComment() {
  const model::GameState& node = Session.G().Current();
  if (!node.Move) {  // the first position: the game's own comment
    wxTextEntryDialog dialog(this, _("Comment on the game:"), _("Comment"),
                             wxString::FromUTF8(model::notation::CommentWords(node.Comments)),
                             wxOK | wxCANCEL | wxTE_MULTILINE);
    if (dialog.ShowModal() == wxID_OK) {
      const std::string text = dialog.GetValue().utf8_string();
      p->Edit([&text](play::GameSession& c) { return c.SetComment(text); });
    }
    return;
  }
  // The dialog starts from the annotation the move has already, and its result is handed over as
  // one whole rather than as single changes.
  CommentDialog dialog(this, model::notation::SanOf(node), model::notation::AnnotationOf(node));
  if (dialog.ShowModal() == wxID_OK) {
    const model::notation::MoveAnnotation annotation = dialog.Annotation();
    p->Edit([&annotation](play::GameSession& c) { return c.Annotate(annotation); });
  }
}

// The menu is for the move clicked, which the board then shows.
void MainFrame::ShowAnnotationMenu(const model::GameState* node, wxPoint at) {
  // No node means that the click hit no move: the board stays where it is, and the menu acts on
  // the position it shows.
  if (node != nullptr) {
    p->GoTo(*node);
  }
  // PopupMenu does not take over the menu and returns once it has closed, so the menu is freed at
  // the end of this method.
  std::unique_ptr<wxMenu> menu(AnnotationMenu(&Session));
  Moves->PopupMenu(menu.get(), at);
}

// Close sends the close event, so quitting from the menu also passes OnClose and its question
// about an unsaved game.
void MainFrame::OnExit(wxCommandEvent&) { Close(); }

void MainFrame::OnHelp(wxCommandEvent& event) {
  if (event.GetId() == ID_HelpContents) {
    ShowUserGuide(this, CM.GetRoots());
  } else {
    // The shortcuts are read from the menu bar itself, so they need no list of their own to be
    // kept in step.
    ShowKeyboardShortcuts(this, KeyboardShortcuts(*GetMenuBar()));
  }
}

// The program's icon where it is installed, else the knight of the pieces in use: the
// dialog never shows the toolkit's stand-in for a missing image.
wxIcon MainFrame::AboutIcon() const {
  const wxIconBundle& icons = GetIcons();
  if (!icons.IsEmpty()) {
    // Without an icon of 128 pixels a larger one is preferred, which loses less when shown than a
    // small one enlarged.
    return icons.GetIcon(wxSize(128, 128),
                         wxIconBundle::FALLBACK_NEAREST_LARGER | wxIconBundle::FALLBACK_SYSTEM);
  }
  wxIcon knight;
  knight.CopyFromBitmap(p->PieceImage('N', 128));
  return knight;
}

void MainFrame::OnAbout(wxCommandEvent&) {
  // The engine's name comes from outside the program, so it passes through PrintableText before it
  // is shown.
  const std::string engine =
      Session.HasLiveEngine()
          ? Filled(Translated("Engine in use: %1%."), {PrintableText(Session.GetEngineName())})
          : Translated("No engine plays: you move both sides.");
  wxAboutDialogInfo info;
  info.SetName("Tarnel");
  info.SetVersion(TARNEL_VERSION);
  info.SetDescription(_("A chess board for the Linux desktop that plays against a UCI engine.") +
                      "\n\n" + wxString::FromUTF8(engine));
  info.SetLicence(
      _("Tarnel is free software: you can redistribute it and/or modify it under the terms of the "
        "GNU General Public License as published by the Free Software Foundation, either version "
        "3 of the License, or (at your option) any later version (GPL-3.0-or-later).") +
      "\n\n" +
      _("Tarnel is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; "
        "without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR "
        "PURPOSE. See the GNU General Public License for more details."));
  info.SetWebSite(kHomepage);
  info.SetIcon(AboutIcon());
  wxAboutBox(info, this);
}

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
  EVT_MENU(wxID_EXIT, MainFrame::OnExit)
  EVT_MENU(wxID_ABOUT, MainFrame::OnAbout)
  EVT_MENU(ID_HelpContents, MainFrame::OnHelp)
  EVT_MENU(ID_KeyboardShortcuts, MainFrame::OnHelp)
  EVT_MENU_RANGE(ID_NewGame, ID_FlipBoard, MainFrame::OnGameCommand)
  EVT_MENU(ID_ChooseEngine, MainFrame::OnChooseEngine)
  EVT_MENU(ID_NoEngine, MainFrame::OnNoEngine)
  EVT_MENU(ID_UseEngine, MainFrame::OnUseEngine)
  EVT_MENU_RANGE(ID_FirstMoveTime, ID_LastMoveTime, MainFrame::OnMoveTime)
  EVT_MENU_RANGE(ID_FirstStrength, ID_LastStrength, MainFrame::OnStrength)
  EVT_MENU_OPEN(MainFrame::OnMenuOpen)
  EVT_MENU_RANGE(ID_FirstPiecesTheme, ID_LastPiecesTheme, MainFrame::ChangePieces)
  EVT_MENU_RANGE(ID_FirstBoardTheme, ID_LastBoardTheme, MainFrame::ChangeSquares)
  EVT_MENU_RANGE(ID_ViewCoordinates, ID_ViewSpokenWords, MainFrame::ToggleView)
  EVT_MENU(ID_Analyse, MainFrame::OnAnalyse)
  EVT_MENU(ID_Hint, MainFrame::OnHint)
  EVT_MENU(ID_AnalyseGame, MainFrame::OnAnalyseGame)
  EVT_MENU(ID_SecondAnalysis, MainFrame::OnSecondAnalysis)
  EVT_MENU(ID_AnnotateGames, MainFrame::OnAnnotateGames)
  EVT_MENU(wxID_OPEN, MainFrame::OnOpen)
  EVT_MENU(wxID_PREFERENCES, MainFrame::OnPreferences)
  EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, MainFrame::OnRecent)
  EVT_MENU(wxID_SAVE, MainFrame::OnSave)
  EVT_MENU(wxID_SAVEAS, MainFrame::OnSave)
  EVT_MENU_RANGE(ID_CopyPgn, ID_CopyFen, MainFrame::OnCopy)
  EVT_MENU(ID_SetUpPosition, MainFrame::OnSetUpPosition)
  EVT_MENU(ID_NewChess960Game, MainFrame::OnNewChess960Game)
  EVT_MENU(wxID_PASTE, MainFrame::OnPaste)
  EVT_MENU_RANGE(ID_FirstAnnotation, ID_LastAnnotation, MainFrame::OnAnnotate)
wxEND_EVENT_TABLE()
// clang-format on

}  // namespace tarnel::gui
