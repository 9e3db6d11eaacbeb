/*
 * Reads PGN files into indexes, lists their games and puts a chosen one on the board, while worker
 * threads name openings and search positions. Open starts a scan whose results come back through
 * Post to Take on the GUI thread, which fills the list and starts NameOpenings; FindShownPosition
 * and TakeSearch pair up likewise. Results carry a generation number, so those of a file or search
 * since replaced are dropped. Scanned, Lines, Games, Summary and Current describe the file in
 * front and trade places as a set with an entry of Behind.
 */
#include "gui/database/GameDatabase.hpp"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/intl.h>

#include <algorithm>
#include <utility>

#include "base/Translation.hpp"
#include "gui/board/BoardPanel.hpp"
#include "play/GameSession.hpp"
#include "tools/PgnFiles.hpp"
#include "tools/config/XdgFolders.hpp"
#include "tools/database/GameExport.hpp"
#include "tools/database/IndexFile.hpp"
#include "tools/database/MainLinesFile.hpp"
#include "tools/openings/OpeningNames.hpp"

namespace tarnel::gui {

namespace {

constexpr int kProgressMilliseconds = 100;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace

GameDatabase::GameDatabase(wxFrame& frame, BoardPanel& board, play::GameSession& session, Tell tell)
    : Frame(frame), Board(board), Session(session), TellUser(std::move(tell)) {
  Ticker.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowProgress(); });
}

GameDatabase::~GameDatabase() {
  // Each Stop joins its thread before Alive turns false, since a worker calls Post, which reads
  // Alive from this object. Calls already queued hold their own share of the flag and find it
  // false.
  Stop(Scan);
  Stop(Namer);
  Stop(Searcher);
  *Alive = false;
}

wxMenu* GameDatabase::Menu() {
  auto* menu = new wxMenu;
  const auto add = [this, menu](const wxString& label, const wxString& help,
                                std::function<void()> run) {
    const int id = wxWindow::NewControlId();
    menu->Append(id, label, help);
    Frame.Bind(
        wxEVT_MENU, [run](wxCommandEvent&) { run(); }, id);
  };
  add(_("Game &list\tCtrl+L"), _("The games of the file opened"), [this] { ShowList(); });
  Chooser = new wxMenu;
  menu->AppendSubMenu(Chooser, _("&Databases"),
                      _("The files open; the one chosen comes to the front"));
  FillChooser();
  add(_("&Next game\tCtrl+PgDn"), _("The next game of the list"), [this] { StepGame(1); });
  add(_("&Previous game\tCtrl+PgUp"), _("The previous game of the list"), [this] { StepGame(-1); });
  menu->AppendSeparator();
  add(_("Pla&yers and events"),
      _("The players and events of the file opened, and a player's report"),
      [this] { ShowPlayers(); });
  add(_("E&xport filtered games..."), _("The games of the list, as filtered, to a new PGN file"),
      [this] { ExportFiltered(); });
  menu->AppendSeparator();
  add(_("&Find this position\tCtrl+Shift+F"),
      _("The opening tree: the moves played in the position shown, in the games of the file"),
      [this] { ShowTree(); });
  add(_("&Games with this position"), _("The games of the file that reach the position shown"),
      [this] { FindShownPosition(); });
  return menu;
}

// Queues call on the GUI event loop. The flag is captured by shared pointer, so it outlives this
// object, and it is tested when the call runs, not when it is queued.
void GameDatabase::Post(std::function<void()> call) const {
  if (wxTheApp == nullptr) {
    return;
  }
  wxTheApp->CallAfter([alive = Alive, call = std::move(call)] {
    if (*alive) {
      call();
    }
  });
}

// Asks the worker to end and blocks the caller until it has. The join must come before the reset:
// the worker holds a reference to the BackgroundWork, and destroying a joinable std::thread ends
// the program.
void GameDatabase::Stop(std::unique_ptr<BackgroundWork>& work) {
  if (work) {
    work->Cancel = true;
    work->Worker.join();
    work.reset();
  }
}

void GameDatabase::HideFileWindows() {
  for (wxFrame* before : {static_cast<wxFrame*>(Found), static_cast<wxFrame*>(People)}) {
    if (before != nullptr) {
      before->Hide();  // its games were of the file before
    }
  }
}

// Scanned, Lines and Current are emptied either way. Games becomes null only when the list goes
// along with its file; otherwise the pointer stays and Take can fill the same window again.
void GameDatabase::MoveBehind() {
  if (CompleteIndex() && !Scanned->Cancelled) {
    Behind.push_back({Scanned, Lines, Games, Summary, Current});
    Games = nullptr;
  }
  Scanned.reset();
  Lines.reset();
  Current.reset();
}

void GameDatabase::Open(const std::string& path) {
  Stop(Scan);
  Stop(Namer);
  Stop(Searcher);
  ++SearchGeneration;
  HideFileWindows();
  const auto again = std::find_if(Behind.begin(), Behind.end(), [&path](const OpenFile& file) {
    return file.Index->Path == path;
  });
  if (again != Behind.end()) {  // read again, in front
    again->List->Destroy();
    Behind.erase(again);
  }
  if (Scanned && Scanned->Path != path) {
    MoveBehind();
  }
  // Needed where the same path is read again: MoveBehind was not called then, and the old lines
  // belong to the old index.
  Lines.reset();
  Scan = std::make_unique<BackgroundWork>();
  BackgroundWork& work = *Scan;
  const int generation = ++ScanGeneration;  // what an earlier scan still hands over is dropped
  work.Worker = std::thread([this, path, &work, generation] {
    const auto hand = [this, generation](std::shared_ptr<PgnIndex> index, bool complete) {
      Post([this, index, complete, generation] {
        // Compared on the GUI thread, where the number is also raised, so it needs no lock. A scan
        // started as 1 whose result arrives after a second Open finds 2 and is ignored.
        if (generation == ScanGeneration) {
          Take(index, complete);
        }
      });
    };
    auto full = std::make_shared<PgnIndex>(IndexPgnFile(
        path, UserFolders().Cache,
        [&work](std::uint64_t done, std::uint64_t total) {
          work.Done = done;
          work.Total = total;
          return !work.Cancel;
        },
        [&hand](const PgnIndex& first) { hand(std::make_shared<PgnIndex>(first), false); }));
    hand(full, true);
  });
  Ticker.Start(kProgressMilliseconds);
}

void GameDatabase::Take(std::shared_ptr<PgnIndex> index, bool complete) {
  if (complete) {
    // The worker queued this call as its last act, so the join is short. Scan must be empty before
    // the list is filled, since CompleteIndex answers null while it is set.
    Stop(Scan);
    Ticker.Stop();
  }
  if (!index->Error.empty()) {
    TellUser(index->Error);
    return;
  }
  if (complete && index->Games.empty() && !index->Cancelled) {
    TellUser(Filled(Translated("The file %1% holds no PGN game."), {Quoted(index->Path)}));
    return;
  }
  Scanned = std::move(index);
  Current.reset();
  // Tested on the complete index only, as a first part with one game says nothing of the rest. A
  // list left from before is hidden.
  if (complete && Scanned->Games.size() == 1 && !Scanned->Cancelled) {
    if (Games != nullptr) {
      Games->Hide();
    }
    OpenGame(0);
    return;
  }
  if (Games == nullptr) {
    Games = NewList();
  }
  Games->ShowIndex(Scanned, complete);
  if (complete) {
    const std::size_t count = Scanned->Games.size();
    const std::string games = std::to_string(count);
    Summary = Scanned->Cancelled
                  ? Filled(count == 1 ? Translated("The reading was cancelled: the first %1% game "
                                                   "of the file is listed.")
                                      : Translated("The reading was cancelled: the first %1% games "
                                                   "of the file are listed."),
                           {games})
                  : Filled(count == 1 ? Translated("%1% game in the file.")
                                      : Translated("%1% games in the file."),
                           {games});
    Games->ShowDone(Summary);
    // Comes after ShowDone because it writes the naming progress into the same footer; the other
    // way round the summary would cover it.
    NameOpenings();
    FillChooser();
    if (GamesChanged) {
      GamesChanged();
    }
  } else {
    ShowProgress();
  }
  Games->Show();
  Games->Raise();
}

// A file of one game gives null too. A cancelled scan does count here, so a caller that minds must
// look at Cancelled, as MoveBehind does.
std::shared_ptr<const PgnIndex> GameDatabase::CompleteIndex() const {
  if (Scan || !Scanned || Scanned->Games.size() < 2) {
    return nullptr;
  }
  return Scanned;
}

void GameDatabase::KeepLines(const std::shared_ptr<const PgnIndex>& index,
                             std::shared_ptr<const MainLines> lines) {
  // Compares the index objects, not the paths: a file read again has a new index, and lines of the
  // old one are refused. Lines already held are not replaced.
  if (index == Scanned && !Lines && lines && !lines->Cancelled()) {
    Lines = std::move(lines);
  }
}

std::vector<bool> GameDatabase::FilteredGames() const {
  if (Games == nullptr || Games->Rows() == nullptr) {
    return {};
  }
  return Games->Rows()->ShownGames();
}

void GameDatabase::ShowPlayers() {
  const std::shared_ptr<const PgnIndex> index = CompleteIndex();
  if (!index) {
    TellUser(
        _("No PGN file of several games is open and read: its players are listed.").utf8_string());
    return;
  }
  if (People == nullptr) {
    People = new PlayersWindow(&Frame, [this](std::vector<bool> games) {
      if (Games != nullptr) {
        Games->ShowOnly(std::move(games));
        Games->Show();
        Games->Raise();
      }
    });
  }
  People->ShowIndex(index);
  People->Show();
  People->Raise();
}

void GameDatabase::ExportFiltered() {
  const GameRows* rows = Games != nullptr ? Games->Rows() : nullptr;
  if (!Scanned || rows == nullptr || Scan) {
    TellUser(
        _("No PGN file of several games is open and read: its games are exported.").utf8_string());
    return;
  }
  wxFileDialog dialog(&Frame, _("Export the filtered games"), "", "", "PGN files (*.pgn)|*.pgn",
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() == wxID_OK) {
    ExportFilteredTo(dialog.GetPath().utf8_string());
  }
}

void GameDatabase::ExportFilteredTo(const std::string& path) {
  const GameRows* rows = Games != nullptr ? Games->Rows() : nullptr;
  // Checked again although ExportFiltered has done so: this can be called directly, and events
  // handled while the dialog is open may start a scan or replace the rows.
  if (!Scanned || rows == nullptr || Scan) {
    return;
  }
  std::vector<std::size_t> chosen;
  for (std::size_t row = 0; row < rows->Count(); ++row) {
    chosen.push_back(rows->GameAt(row));
  }
  const std::string failure = ExportGames(*Scanned, chosen, path);
  const std::string count = std::to_string(chosen.size());
  TellUser(!failure.empty() ? failure
           : chosen.size() == 1
               ? Filled(Translated("%1% game written to %2%."), {count, Quoted(path)})
               : Filled(Translated("%1% games written to %2%."), {count, Quoted(path)}));
}

GameListWindow* GameDatabase::NewList() {
  // The callbacks are made before the window exists, so they share a slot that receives its
  // pointer afterwards. Comparing it with Games tells them whether their list is in front at that
  // moment, however often lists change places.
  auto self = std::make_shared<GameListWindow*>(nullptr);
  *self = new GameListWindow(
      &Frame,
      [this, self](std::size_t game) {
        // A game opened from a list behind first fetches its file. If that is refused during a
        // scan, the lists still differ and nothing opens, since the number would be looked up in
        // another file's index.
        FrontFor(*self);
        if (*self == Games) {
          OpenGame(game);
        }
      },
      [this, self] {
        if (*self == Games && GamesChanged) {
          GamesChanged();
        }
      },
      [this, self] {
        for (BackgroundWork* work : {Scan.get(), Namer.get()}) {
          if (work != nullptr && *self == Games) {
            work->Cancel = true;
          }
        }
      });
  return *self;
}

void GameDatabase::FrontFor(const GameListWindow* list) {
  if (list == Games) {
    return;
  }
  const auto file = std::find_if(Behind.begin(), Behind.end(),
                                 [list](const OpenFile& open) { return open.List == list; });
  if (file != Behind.end()) {
    BringToFront(file->Index->Path);
  }
}

std::vector<std::string> GameDatabase::OpenPaths() const {
  std::vector<std::string> paths;
  if (Scanned && Games != nullptr) {
    paths.push_back(Scanned->Path);
  }
  for (const OpenFile& file : Behind) {
    paths.push_back(file.Index->Path);
  }
  return paths;
}

// Takes a file out of Behind and puts it in front without reading it again. The file already in
// front is not in Behind, so asking for it returns false as well.
bool GameDatabase::BringToFront(const std::string& path) {
  const auto file = std::find_if(Behind.begin(), Behind.end(), [&path](const OpenFile& open) {
    return open.Index->Path == path;
  });
  if (file == Behind.end() || Scan) {
    return false;
  }
  // Moved out and erased before MoveBehind, whose push_back may reallocate the vector and leave
  // the iterator dangling.
  OpenFile chosen = std::move(*file);
  Behind.erase(file);
  Stop(Namer);
  Stop(Searcher);
  ++ScanGeneration;  // the names the namer still hands over are of the file before
  ++SearchGeneration;
  HideFileWindows();
  MoveBehind();
  Scanned = std::move(chosen.Index);
  Lines = std::move(chosen.Lines);
  Games = chosen.List;
  Summary = std::move(chosen.Summary);
  Current = chosen.Current;
  Games->ShowDone(Summary);
  Games->Show();
  Games->Raise();
  NameOpenings();  // those not named yet when it went behind
  FillChooser();
  if (GamesChanged) {
    GamesChanged();
  }
  return true;
}

void GameDatabase::FillChooser() {
  if (Chooser == nullptr) {
    return;
  }
  while (Chooser->GetMenuItemCount() > 0) {
    Chooser->Destroy(Chooser->FindItemByPosition(0));
  }
  for (const auto& [id, path] : ChooserPaths) {
    wxWindow::UnreserveControlId(id);
  }
  ChooserPaths.clear();
  const std::vector<std::string> paths = OpenPaths();
  for (std::size_t k = 0; k < paths.size(); ++k) {
    const int id = wxWindow::NewControlId();
    ChooserPaths[id] = paths[k];
    Chooser->AppendRadioItem(id, wxString::Format("&%zu  ", k + 1) + wxString::FromUTF8(paths[k]));
    Chooser->Check(id, k == 0);
  }
  if (paths.empty()) {
    Chooser->Append(wxID_ANY, _("(no file &open)"))->Enable(false);
  }
}

// Called by the timer, and directly for a first value. Scan and Namer share a footer but do not
// overlap, as Open stops the namer and Take ends the scan before naming starts; Searcher has its
// own window.
void GameDatabase::ShowProgress() {
  if (Scan && Games != nullptr) {
    Games->ShowProgress(Scan->Done, Scan->Total);
  }
  if (Namer && Games != nullptr) {
    Games->ShowNamingProgress(Namer->Done, Namer->Total);
  }
  if (Searcher && Found != nullptr) {
    Found->ShowProgress(Searcher->Done, Searcher->Total);
  }
}

void GameDatabase::OpenGame(std::size_t game) {
  if (!Scanned || game >= Scanned->Games.size()) {
    return;
  }
  if (Scanned->IsStale()) {
    TellUser(Filled(Translated("The file %1% has changed since it was opened; its games are read "
                               "again."),
                    {Quoted(Scanned->Path)}));
    // The argument refers to Scanned's own string. It stays valid because Open keeps Scanned when
    // the paths are equal, and the thread gets a copy.
    Open(Scanned->Path);
    return;
  }
  if (MayReplace && !MayReplace()) {
    return;
  }
  model::notation::GameReading reading = ReadIndexedGame(*Scanned, game);
  if (!reading.Game) {
    if (!Searcher) {  // a search reads the index meanwhile
      Scanned->SetError(game, reading.Error);
      if (Games != nullptr) {
        Games->RefreshGame(game);
      }
    }
    TellUser(reading.Error);
    return;
  }
  Board.ShowGame(std::move(reading.Game), false);
  Current = game;
  if (Shown) {
    Shown(*Scanned, game);
  }
  if (Games != nullptr) {
    Games->MarkGame(game);
  }
}

void GameDatabase::StepGame(int step) {
  if (Games == nullptr || Games->Rows() == nullptr || !Current) {
    return;
  }
  if (const auto next = Games->Rows()->Neighbour(*Current, step)) {
    OpenGame(*next);
  }
}

void GameDatabase::ShowList() {
  if (Games != nullptr) {
    Games->Show();
    Games->Raise();
  } else {
    TellUser(
        Translated("No PGN file of several games is open: File, Open shows the games of a file."));
  }
}

bool GameDatabase::ReadyForSearch() {
  if (!Scanned || Scanned->Games.size() < 2) {
    TellUser(
        "No PGN file of several games is open: the position is looked for in the games of "
        "the file opened.");
    return false;
  }
  if (Scan) {
    TellUser(Translated(
        "The file is still being read; look for the position when all its games are listed."));
    return false;
  }
  return true;
}

void GameDatabase::ShowTree() {
  if (ReadyForSearch() && FindAsked) {
    FindAsked();
  }
}

void GameDatabase::FindShownPosition() {
  if (!ReadyForSearch()) {
    return;
  }
  Stop(Searcher);
  if (Found == nullptr) {
    Found = new PositionSearchWindow(
        &Frame, [this](std::size_t game) { OpenGame(game); },
        [this] {
          if (Searcher) {
            Searcher->Cancel = true;
          }
        });
  }
  std::shared_ptr<const PgnIndex> index = Scanned;
  Found->Begin(index);
  Found->Show();
  Found->Raise();
  Searcher = std::make_unique<BackgroundWork>();
  BackgroundWork& work = *Searcher;
  const int generation = ++SearchGeneration;
  // The position is taken as FEN on the GUI thread when the lambda is made, so moves played
  // meanwhile do not alter the search. The shared index stays alive for the worker even after
  // Scanned lets go of it.
  work.Worker = std::thread(
      [this, index, lines = Lines, fen = Session.G().GetFen(), &work, generation]() mutable {
        if (!lines) {
          work.Total = index->Games.size();
          auto read = std::make_shared<MainLines>(
              KeptMainLines(*index, UserFolders().Cache, work.Done, work.Cancel));
          // Lines from a cancelled reading are not stored in Lines; an empty result still goes
          // back so that TakeSearch clears Searcher.
          if (read->Cancelled()) {
            Post([this, generation] {
              if (generation == SearchGeneration) {
                TakeSearch({{}, {}, true});
              }
            });
            return;
          }
          lines = std::move(read);
        }
        PositionSearchResult result = FindPosition(*lines, fen);
        Post([this, lines, result = std::move(result), generation]() mutable {
          if (generation == SearchGeneration) {
            // Kept for the next search of this file, which then skips the reading. The generation
            // matched, so no other file has come to the front since, as both Open and BringToFront
            // raise it.
            Lines = std::move(lines);
            TakeSearch(std::move(result));
          }
        });
      });
  Ticker.Start(kProgressMilliseconds);
}

void GameDatabase::TakeSearch(PositionSearchResult result) {
  Stop(Searcher);
  if (!Scan && !Namer) {
    Ticker.Stop();
  }
  Found->ShowResult(std::move(result));
}

void GameDatabase::NameOpenings() {
  std::vector<UnnamedGame> unnamed = GamesWithoutOpening(*Scanned);
  if (unnamed.empty()) {
    return;
  }
  // Namer must be empty here, since replacing a running worker would destroy a joinable thread.
  // Open stops it before the scan that leads to Take, and BringToFront before the switch.
  Namer = std::make_unique<BackgroundWork>();
  BackgroundWork& work = *Namer;
  work.Total = unnamed.size();
  const int generation = ScanGeneration;
  // Works on its own copy of the path and the unnamed games, because TakeOpenings alters Scanned
  // on the GUI thread while the naming goes on.
  work.Worker = std::thread([this, path = Scanned->Path, unnamed = std::move(unnamed), &work,
                             generation] {
    const model::openings::EcoTable& book = SharedOpeningNames().WaitForBook();
    tarnel::NameOpenings(path, unnamed, book,
                         [&](std::vector<NamedGame> named, std::size_t done, std::size_t total) {
                           work.Done = done;
                           // A cancelled run counts as finished: with 4 of 10 done and Cancel set
                           // this is true, and TakeOpenings then clears Namer and restores the
                           // footer.
                           const bool finished = done == total || work.Cancel;
                           Post([this, named = std::move(named), finished, generation] {
                             if (generation == ScanGeneration) {
                               TakeOpenings(named, finished);
                             }
                           });
                           return !work.Cancel;
                         });
  });
  Ticker.Start(kProgressMilliseconds);
  ShowProgress();
}

void GameDatabase::TakeOpenings(const std::vector<NamedGame>& named, bool finished) {
  for (const NamedGame& game : named) {
    FillOpeningTags(*Scanned, game.Game, *game.Opening);
  }
  // A batch in between only repaints. Sorting and filtering again is left to the last one, so rows
  // do not move while names keep coming in.
  if (!finished) {
    Games->RefreshRows();
    return;
  }
  Stop(Namer);
  if (!Searcher) {
    Ticker.Stop();
  }
  Games->Rearrange();  // a filter or a sort by opening takes in the names found
  Games->ShowDone(Summary);
}

}  // namespace tarnel::gui
