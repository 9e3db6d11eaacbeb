/*
 * Keeps one opening book open, lists its moves for the current position, lends it to the session's
 * engines and makes new books on a worker thread. Open and Reopen replace the book, then pass
 * through LendToEngines and Arrange, which ends in Follow to refill the pane. Make starts the
 * worker; the timer and the worker's last call both lead to ShowProgress on the main thread, which
 * hands over to Finish once the Finished flag is set. Finish joins the worker before it reads the
 * result, and opens the new book if there is one.
 */
#include "gui/book/BookView.hpp"

#include <wx/filedlg.h>
#include <wx/numdlg.h>

#include <boost/filesystem/path.hpp>
#include <utility>

#include "base/DisplayText.hpp"
#include "base/Translation.hpp"
#include "gui/board/BoardPanel.hpp"
#include "model/notation/San.hpp"

namespace tarnel::gui {

namespace {

constexpr int kTickMilliseconds = 100;

std::string FileName(const std::string& path) {
  return boost::filesystem::path(path).filename().string();
}

// The number the user gives, from least to most, starting from value; none when cancelled.
std::optional<int> AskNumber(wxWindow* parent, const wxString& what, const wxString& prompt,
                             int value, int least, int most) {
  const long given = wxGetNumberFromUser(what, prompt, _("Make book"), value, least, most, parent);
  // A cancelled dialog gives -1, which no answer can equal because the callers' least value is 1.
  return given < 0 ? std::nullopt : std::optional<int>(static_cast<int>(given));
}

}  // namespace

BookView::BookView(wxFrame& frame, BoardPanel& board, play::GameSession& session, Tell tell)
    : Frame(frame),
      Board(board),
      Session(session),
      TellUser(std::move(tell)),
      Moves(new BookPane(&frame)),
      Row(new ProgressRow(&frame, [this] { Cancel(); })) {
  Moves->OnMoveChosen([this](std::size_t row) { PlayRow(row); });
  Moves->Hide();  // until a book is open
  Row->Hide();    // until a book is made
  Ticker.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowProgress(); });
}

// The worker writes to members of this object, so it is asked to stop and waited for before they
// go.
BookView::~BookView() {
  if (Work) {
    Work->Cancel = true;
    Work->Worker.join();
  }
}

void BookView::AddCommands(wxMenu& menu) {
  const auto add = [this, &menu](const wxString& label, const wxString& help,
                                 void (BookView::*run)()) {
    const int id = wxWindow::NewControlId();
    menu.Append(id, label, help);
    // run is captured by value because the handler outlives this call of add.
    Frame.Bind(
        wxEVT_MENU, [this, run](wxCommandEvent&) { (this->*run)(); }, id);
  };
  menu.AppendSeparator();
  add(_("Choose &book..."), _("The Polyglot opening book whose moves the book pane lists"),
      &BookView::ChooseBook);
  add(_("&Make book..."), _("A Polyglot opening book of the games of a PGN file"),
      &BookView::AskAndMake);
  const int play = wxWindow::NewControlId();
  EnginePlayItem = menu.AppendCheckItem(
      play, _("&Engine plays from the book"),
      _("In games, the engine's moves come from the book while the game is in it"));
  EnginePlayItem->Check(Settings.EnginePlaysFromBook());
  Frame.Bind(
      wxEVT_MENU, [this](wxCommandEvent& event) { ToggleEnginePlay(event.IsChecked()); }, play);
}

void BookView::ToggleEnginePlay(bool on) {
  if (const auto unsaved = Settings.ChooseEnginePlay(on)) {
    Board.ShowNotice(PrintableText(*unsaved));
  }
  // Reads the setting back, so that the menu's check and the engines follow the same value.
  LendToEngines();
}

// The engine plays the book's heaviest move; the book's own weights already say which
// lines it prefers.
void BookView::LendToEngines() {
  // The item is null until AddCommands has run, and a stored book may be opened before that.
  if (EnginePlayItem != nullptr) {
    EnginePlayItem->Check(Settings.EnginePlaysFromBook());
  }
  Session.SetBook(Settings.EnginePlaysFromBook() ? Opened : nullptr, model::BookPolicy{});
}

void BookView::Show(bool shown) {
  Wanted = shown;
  Arrange();
}

void BookView::Arrange() {
  const bool shown = Wanted && Opened != nullptr;
  if (Moves->IsShown() != shown) {
    Moves->Show(shown);
    Frame.Layout();
  }
  // Runs even when the visibility is unchanged: a second book opened while the pane shows needs
  // its moves listed.
  Follow();
}

void BookView::Follow() {
  // Arrange shows the pane only with a book open, so Opened is not null past this check.
  if (!Moves->IsShown()) {
    return;
  }
  model::Game& game = Session.G();
  // Listed and rows keep the same order, so the row index PlayRow gets picks the move shown there.
  Listed = Opened->MovesFor(game.GetPosition());
  std::vector<BookRow> rows;
  for (const model::BookMove& move : Listed) {
    rows.push_back(
        {model::notation::ToSan(game.GetPosition(), move.Move), move.Percent, move.Weight});
  }
  const std::string name = FileName(Opened->Path());
  Moves->ShowMoves(Listed.empty() ? Filled(Translated("%1%: out of book"), {name}) : name, rows);
}

void BookView::PlayRow(std::size_t row) {
  if (row < Listed.size()) {
    PlayChosenMove(Frame, Board, Session.G(), Listed[row].Move);
  }
}

bool BookView::Open(const std::string& path) {
  std::string problem;
  auto book = PolyglotBook::Open(path, &problem);
  if (!book) {
    TellUser(problem);
    return false;
  }
  // Replaced only after the new file has opened, so a failure above leaves the earlier book in
  // use.
  Opened = std::move(book);
  LendToEngines();
  if (const auto unsaved = Settings.ChooseFile(path)) {
    Board.ShowNotice(PrintableText(*unsaved));
  }
  Arrange();
  return true;
}

// Does nothing when the named book is already open. Unlike Open, a failure here leaves no book:
// Opened becomes null, the engines get none and the pane hides.
void BookView::Reopen() {
  const auto path = Settings.File();
  if (!path || (Opened && Opened->Path() == *path)) {
    return;
  }
  std::string problem;
  Opened = PolyglotBook::Open(*path, &problem);
  LendToEngines();
  if (!Opened) {
    Board.ShowNotice(PrintableText(problem));
  }
  Arrange();
}

void BookView::ChooseBook() {
  wxFileDialog dialog(&Frame, _("Choose an opening book"), "", "",
                      _("Polyglot books (*.bin)|*.bin|All files|*"),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() == wxID_OK) {
    Open(dialog.GetPath().utf8_string());
  }
}

void BookView::AskAndMake() {
  if (Work) {
    TellUser(Translated("A book is being made already."));
    return;
  }
  wxFileDialog games(&Frame, _("The games to make the book of"), "", "",
                     _("PGN files (*.pgn)|*.pgn|All files|*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (games.ShowModal() != wxID_OK) {
    return;
  }
  const boost::filesystem::path pgn = games.GetPath().utf8_string();
  // Proposes the PGN file's folder and name with another ending: "club.pgn" gives "club.bin".
  wxFileDialog book(&Frame, _("Save the book as"), pgn.parent_path().string(),
                    pgn.stem().string() + ".bin", _("Polyglot books (*.bin)|*.bin"),
                    wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (book.ShowModal() != wxID_OK) {
    return;
  }
  BookMaking making;
  const auto maxPly = AskNumber(&Frame, _("Moves made after this many half-moves are left out."),
                                _("Half-moves"), making.MaxPly, 1, 1024);
  // Cancelling the first question skips the second, so minGames holding a value means that maxPly
  // does too.
  const auto minGames =
      maxPly ? AskNumber(&Frame, _("A move made fewer times in its position is left out."),
                         _("Games"), making.MinGames, 1, 100000)
             : std::nullopt;
  if (minGames) {
    Make(pgn.string(), book.GetPath().utf8_string(), {*maxPly, *minGames});
  }
}

void BookView::Make(const std::string& pgnPath, const std::string& bookPath,
                    const BookMaking& making) {
  if (Work) {
    return;
  }
  Work = std::make_unique<BackgroundWork>();
  // Cleared before the thread starts; a value left from the run before would make ShowProgress
  // finish at once.
  Finished = false;
  MadePath = bookPath;
  // The plain pointer stays valid for the worker, since Finish and the destructor join the thread
  // before Work is released.
  BackgroundWork* work = Work.get();
  work->Worker = std::thread([this, work, pgnPath, bookPath, making] {
    Made = MakeBookFile(pgnPath, bookPath, making, [work](std::uint64_t done, std::uint64_t total) {
      work->Done = done;
      work->Total = total;
      return !work->Cancel;
    });
    // Set after Made is complete, because the main thread reads Made once it has seen this flag.
    Finished = true;
    Frame.CallAfter([this] { ShowProgress(); });  // the end shown without waiting for a tick
  });
  Row->Show();
  Frame.Layout();
  ShowProgress();
  Ticker.Start(kTickMilliseconds);
}

void BookView::ShowProgress() {
  // A tick may have finished the work before the worker's queued call arrives; that call then ends
  // here.
  if (!Work) {
    return;
  }
  if (Finished) {
    Finish();
    return;
  }
  Row->ShowProgress(Filled(Translated("Making the book %1%..."), {FileName(MadePath)}), Work->Done,
                    Work->Total);
}

void BookView::Finish() {
  Ticker.Stop();
  Work->Worker.join();
  // Released after the join, as a thread still joinable must not be destroyed, and before the
  // outcome is told, so that Making is false by then.
  Work.reset();
  if (Made.Cancelled) {
    Row->ShowDone(Translated("The book was not made: cancelled."));
  } else if (Made.Problem) {
    Row->ShowDone(*Made.Problem);
    TellUser(*Made.Problem);
  } else {
    Row->ShowDone(
        Filled(Translated("Made the book %1%: %2% moves from %3% games."),
               {FileName(MadePath), std::to_string(Made.Entries), std::to_string(Made.Games)}));
    Open(MadePath);
  }
}

// Only raises the flag: the worker's next progress report returns false, and the end still comes
// through Finish.
void BookView::Cancel() {
  if (Work) {
    Work->Cancel = true;
  }
}

}  // namespace tarnel::gui
