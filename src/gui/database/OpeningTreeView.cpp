/*
 * Keeps the opening tree in step with the board through one worker thread. Follow, on the GUI
 * thread, numbers a request and leaves it in Pending; Work takes it, reads the main lines if the
 * request has none, counts the moves and queues Take back to the GUI thread, which shows the tree
 * if its number is still the last asked. Guard covers Pending and Quit; the lines, index and Elos
 * cross between the threads as shared pointers to const data.
 */
#include "gui/database/OpeningTreeView.hpp"

#include <wx/app.h>
#include <wx/intl.h>

#include <utility>

#include "base/Translation.hpp"
#include "gui/board/BoardPanel.hpp"
#include "tools/config/XdgFolders.hpp"
#include "tools/database/MainLinesFile.hpp"

namespace tarnel::gui {

namespace {

std::string TreeHeading(const OpeningTree& tree, bool filtered) {
  const bool one = tree.Games == 1;
  const std::string pattern =
      filtered
          ? (one ? Translated("Opening tree of the filtered games: %1% game reaches the position")
                 : Translated("Opening tree of the filtered games: %1% games reach the position"))
          : (one ? Translated("Opening tree: %1% game reaches the position")
                 : Translated("Opening tree: %1% games reach the position"));
  return Filled(pattern, {GroupedCount(tree.Games)});
}

}  // namespace

OpeningTreeView::OpeningTreeView(wxFrame& frame, BoardPanel& board, play::GameSession& session,
                                 GameDatabase& database)
    : Frame(frame),
      Board(board),
      Session(session),
      Database(database),
      Moves(new OpeningTreePane(&frame)),
      Worker([this] { Work(); }) {
  Moves->OnMoveChosen([this](std::size_t row) { PlayRow(row); });
  Moves->OnFilteredChange([this] { Follow(); });
  Moves->Hide();  // until a database is open
}

// Quit is set under Guard so that the wake cannot fall between the worker's test and its sleep.
// After the join no new Take can be queued, and clearing Alive turns those already queued into
// nothing.
OpeningTreeView::~OpeningTreeView() {
  {
    std::lock_guard<std::mutex> lock(Guard);
    Quit = true;
  }
  StopReading = true;
  Wake.notify_one();
  Worker.join();
  *Alive = false;
}

void OpeningTreeView::Show(bool shown) {
  Wanted = shown;
  Follow();
}

void OpeningTreeView::Follow() {
  std::shared_ptr<const PgnIndex> index = Database.CompleteIndex();
  const bool shown = Wanted && index != nullptr;
  if (Moves->IsShown() != shown) {
    Moves->Show(shown);
    Frame.Layout();
  }
  if (!shown) {
    return;
  }
  // The Elos are worked out once per index, not at every step on the board.
  if (index != EloSource) {
    StopReading = EloSource != nullptr;  // the lines of the file before are not wanted
    EloSource = index;
    Elos = std::make_shared<const std::vector<GameElo>>(EloOfGames(*index));
  }
  Request request;
  request.Number = ++Asked;
  request.Fen = Session.G().GetFen();
  request.Lines = Database.ReadLines();
  request.Index = std::move(index);
  request.Elos = Elos;
  if (Moves->FilteredOnly()) {
    request.Chosen = Database.FilteredGames();
  }
  if (!request.Lines) {
    Moves->ShowHeading(_("Opening tree: reading the games' moves\u2026").utf8_string());
  }
  {
    std::lock_guard<std::mutex> lock(Guard);
    // Replaces a request not yet taken, so steps made quickly leave just the last one to count.
    Pending = std::move(request);
  }
  Wake.notify_one();
}

void OpeningTreeView::Work() {
  std::shared_ptr<const MainLines> read;  // the lines the worker read itself
  std::shared_ptr<const PgnIndex> readFor;
  for (;;) {
    Request request;
    {
      std::unique_lock<std::mutex> lock(Guard);
      Wake.wait(lock, [this] { return Quit || Pending; });
      if (Quit) {
        return;
      }
      request = std::move(*Pending);
      Pending.reset();
    }
    // Lines read here reach the database only when Take runs, so requests made before that arrive
    // without them; the worker's own copy spares reading the same file twice.
    if (!request.Lines && readFor == request.Index) {
      request.Lines = read;
    }
    if (!request.Lines) {
      StopReading = false;
      std::atomic<std::uint64_t> done{0};
      read = std::make_shared<const MainLines>(
          KeptMainLines(*request.Index, UserFolders().Cache, done, StopReading));
      readFor = request.Index;
      if (read->Cancelled()) {
        read.reset();
        continue;  // a request of the file open now follows
      }
      request.Lines = read;
    }
    OpeningTree tree = TreeOf(*request.Lines, *request.Elos, request.Fen, request.Chosen);
    // The copy of Alive outlives this object, so the queued call can tell whether it is gone
    // before touching it.
    wxTheApp->CallAfter([this, alive = Alive, number = request.Number, index = request.Index,
                         lines = request.Lines, tree = std::move(tree)] {
      if (*alive) {
        Take(number, index, lines, tree);
      }
    });
  }
}

void OpeningTreeView::Take(std::uint64_t number, std::shared_ptr<const PgnIndex> index,
                           std::shared_ptr<const MainLines> lines, const OpeningTree& tree) {
  // Kept even for an outdated request, since the lines belong to the file and not to the position:
  // with 7 asked last, the answer to 6 still hands over its lines but leaves the pane alone.
  Database.KeepLines(index, std::move(lines));
  if (number != Asked) {
    return;  // a later step asked meanwhile
  }
  Shown = number;
  Listed.clear();
  for (const TreeMove& move : tree.Moves) {
    Listed.push_back(move.Move);
  }
  Moves->ShowTree(TreeHeading(tree, Moves->FilteredOnly()), tree);
}

void OpeningTreeView::PlayRow(std::size_t row) {
  // While a newer tree is awaited the rows belong to an earlier request, and an empty move stands
  // for games that end in the position; neither is played.
  if (row < Listed.size() && !Listed[row].empty() && !Working()) {
    Board.PlayText(Listed[row]);
    Frame.CallAfter([this] { Board.SetFocus(); });
  }
}

}  // namespace tarnel::gui
