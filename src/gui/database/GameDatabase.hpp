#pragma once

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gui/database/GameListWindow.hpp"
#include "gui/database/PlayersWindow.hpp"
#include "gui/database/PositionSearchWindow.hpp"
#include "play/GameSession.hpp"
#include "tools/PgnIndex.hpp"
#include "tools/database/GameOpenings.hpp"
#include "tools/database/MainLines.hpp"

namespace tarnel::gui {

class BoardPanel;

// Work on a thread of its own, with how far it got and a flag that asks it to stop.
struct BackgroundWork {
  std::thread Worker;
  std::atomic<bool> Cancel{false};
  std::atomic<std::uint64_t> Done{0};
  std::atomic<std::uint64_t> Total{0};
};

// The PGN file opened, as a list of its games beside the board: the file is scanned on a
// thread (its first games listed at once, the rest as the scan ends), only the game chosen is
// read, and the next and previous game of the list are a key away. A file of one game goes
// straight onto the board. Once the file is read, the games without opening tags are named
// by their moves on threads, their rows filled as they are; the search by position runs on
// threads too. Several files stay open, each with its list: the one in front is the one the
// commands act on, and a list used, or the Databases menu, brings its file to the front.
class GameDatabase {
 public:
  using Tell = std::function<void(const std::string& sentence)>;

  GameDatabase(wxFrame& frame, BoardPanel& board, play::GameSession& session, Tell tell);
  ~GameDatabase();
  GameDatabase(const GameDatabase&) = delete;
  GameDatabase& operator=(const GameDatabase&) = delete;

  // The Database menu, its commands bound to the frame.
  wxMenu* Menu();

  // Asked before a game of the file replaces the one on the board; false keeps it.
  void AskBeforeReplacing(std::function<bool()> ask) { MayReplace = std::move(ask); }
  // Told of each game of the file put on the board.
  void OnGameShown(std::function<void(const PgnIndex&, std::size_t)> shown) {
    Shown = std::move(shown);
  }

  // Told when the games listed change: a file read, a filter typed or kept.
  void OnGamesChange(std::function<void()> changed) { GamesChanged = std::move(changed); }
  // Told when Find this position is chosen.
  void OnFindPosition(std::function<void()> find) { FindAsked = std::move(find); }

  void Open(const std::string& path);
  void OpenGame(std::size_t game);
  // The game step rows further down the list (up for step < 0).
  void StepGame(int step);
  void ShowList();
  // The opening tree shown, where a file of several games is open and read.
  void ShowTree();
  // Looks for the position on the board in the games of the file opened.
  void FindShownPosition();

  // The index of the file opened once it is all read; none before.
  std::shared_ptr<const PgnIndex> CompleteIndex() const;
  // The main lines of its games, once a search or the tree has read them.
  std::shared_ptr<const MainLines> ReadLines() const { return Lines; }
  // Keeps main lines read elsewhere, when they are of the index open now.
  void KeepLines(const std::shared_ptr<const PgnIndex>& index,
                 std::shared_ptr<const MainLines> lines);
  // For each game, whether the list's filter lets it through; empty without a list.
  std::vector<bool> FilteredGames() const;
  // The players and events of the file opened, in a window of their own.
  void ShowPlayers();
  // Writes the games of the list, as filtered and sorted, to a new PGN file the user names.
  void ExportFiltered();
  // The same to the file at path, told how it went.
  void ExportFilteredTo(const std::string& path);

  // The files open, the one in front first.
  std::vector<std::string> OpenPaths() const;
  // Brings the file open at path to the front, its list shown; false when it is not open or a
  // file is still being read.
  bool BringToFront(const std::string& path);

  GameListWindow* List() const { return Games; }
  PositionSearchWindow* Search() const { return Found; }
  PlayersWindow* Players() const { return People; }
  const PgnIndex* Index() const { return Scanned.get(); }
  bool Scanning() const { return Scan != nullptr; }
  bool Searching() const { return Searcher != nullptr; }
  bool NamingOpenings() const { return Namer != nullptr; }

 private:
  // A file open behind the one in front, with what was found of it.
  struct OpenFile {
    std::shared_ptr<PgnIndex> Index;
    std::shared_ptr<const MainLines> Lines;
    GameListWindow* List = nullptr;
    std::string Summary;
    std::optional<std::size_t> Current;
  };

  void Take(std::shared_ptr<PgnIndex> index, bool complete);
  GameListWindow* NewList();
  // Whether a file of several games is open and all read; told why not.
  bool ReadyForSearch();
  // Puts the file in front behind the others, once it is all read; drops it otherwise.
  void MoveBehind();
  // The list's file to the front, when it is not there.
  void FrontFor(const GameListWindow* list);
  void HideFileWindows();
  void FillChooser();
  void TakeSearch(PositionSearchResult result);
  // Looks for the openings of the games without ECO or Opening tags, filling their rows.
  void NameOpenings();
  void TakeOpenings(const std::vector<NamedGame>& named, bool finished);
  void ShowProgress();
  static void Stop(std::unique_ptr<BackgroundWork>& work);
  // Runs call on the GUI thread unless this database has ended by then; safe from any thread.
  void Post(std::function<void()> call) const;

  wxFrame& Frame;
  BoardPanel& Board;
  play::GameSession& Session;
  Tell TellUser;
  std::function<bool()> MayReplace;
  std::function<void(const PgnIndex&, std::size_t)> Shown;
  std::function<void()> GamesChanged;
  std::function<void()> FindAsked;
  std::shared_ptr<PgnIndex> Scanned;
  std::shared_ptr<const MainLines> Lines;  // of Scanned, read at its first search
  std::optional<std::size_t> Current;      // the game of the file on the board
  GameListWindow* Games = nullptr;
  PositionSearchWindow* Found = nullptr;
  PlayersWindow* People = nullptr;
  std::vector<OpenFile> Behind;             // the files open besides the one in front
  wxMenu* Chooser = nullptr;                // the Databases submenu
  std::map<int, std::string> ChooserPaths;  // its items' ids, and the files they bring
  std::unique_ptr<BackgroundWork> Scan;
  std::unique_ptr<BackgroundWork> Searcher;
  std::unique_ptr<BackgroundWork> Namer;
  std::string Summary;  // under the list once the file is read
  int ScanGeneration = 0;
  int SearchGeneration = 0;
  wxTimer Ticker;
  std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
};

}  // namespace tarnel::gui
