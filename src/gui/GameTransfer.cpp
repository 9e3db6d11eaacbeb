/*
 * Moves games between the board and PGN files or texts, and knows whether the game shown has
 * unsaved moves. Reading goes through Show, which puts the game on the board and marks it saved.
 * Writing begins with FillTags, so that the record's tags are current, and a successful save ends
 * in Saved, which notes the path and the game's place. Unsaved moves are found by comparing the
 * session's history generation with the one noted by MarkSaved, so MarkSaved has to come after the
 * board has changed.
 */
#include "gui/GameTransfer.hpp"

#include <wx/utils.h>

#include <boost/filesystem/operations.hpp>
#include <ctime>

#include "base/Translation.hpp"
#include "gui/board/BoardPanel.hpp"
#include "play/GameSession.hpp"
#include "tools/openings/OpeningNames.hpp"

namespace tarnel::gui {

namespace {

std::string OrUnknown(const std::string& text) { return text.empty() ? "?" : text; }

// The account's full name, or its login name when no full name is set.
std::string UserName() {
  const std::string name = wxGetUserName().utf8_string();
  return name.empty() ? wxGetUserId().utf8_string() : name;
}

// The opening the main line reaches, as the tags "ECO" and "Opening".
void FillOpeningTags(model::notation::PgnGame& record, const model::GameState& end) {
  // When the position matches no known opening, tags already on the record stay as they are.
  if (const auto* opening = SharedOpeningNames().WaitForBook().Classify(end)) {
    record.SetTag("ECO", opening->Eco);
    record.SetTag("Opening", opening->Name);
  }
}

}  // namespace

std::string SummaryLine(std::size_t index, const GameSummary& game) {
  // The index counts from 0, the list from 1: index 0 with White "Anna", Result "1-0" and the rest
  // empty gives "1. Anna - ?, 1-0, ?".
  std::string line = std::to_string(index + 1) + ". " + OrUnknown(game.White) + " - " +
                     OrUnknown(game.Black) + ", " + OrUnknown(game.Result) + ", " +
                     OrUnknown(game.Date);
  if (!game.Error.empty()) {
    line += " " + Translated("(cannot be read)");
  }
  return line;
}

GameTransfer::GameTransfer(BoardPanel& board, play::GameSession& session, Asker asker)
    : Board(board),
      Session(session),
      Ask(std::move(asker)),
      SavedGeneration(Session.GetHistoryGeneration()) {}

bool GameTransfer::IsModified() const {
  // A new generation alone is not enough: a game without a first move has nothing to save.
  return Session.GetHistoryGeneration() != SavedGeneration &&
         !Session.G().Root().NextStates.empty();
}

void GameTransfer::MarkSaved() { SavedGeneration = Session.GetHistoryGeneration(); }

bool GameTransfer::MayDiscard() {
  if (!IsModified()) {
    return true;
  }
  switch (Ask.Choose(Translated("Save the current game?"),
                     {Translated("Save"), Translated("Discard"), Translated("Cancel")})) {
    case 0:
      // A save that fails or is cancelled returns false, so the caller leaves the game on the
      // board.
      return Save();
    case 1:
      return true;
    default:
      return false;
  }
}

bool GameTransfer::Confirm(const std::string& question, const std::string& action) {
  return Ask.Choose(question, {action, Translated("Cancel")}) == 0;
}

bool GameTransfer::Open(const std::string& path) {
  const PgnFileSummary file = SummarizePgnFile(path);
  if (!file.Error.empty()) {
    Ask.Tell(file.Error);
    return false;
  }
  // A file that does not hold several games asks nothing and goes on with number 0.
  std::size_t number = 0;
  if (file.Games.size() > 1) {
    const auto chosen = Ask.ChooseGame(file.Games);
    if (!chosen) {
      return false;
    }
    number = *chosen;
  }
  const PgnIndex index = ScanPgnFile(path);
  if (!Show(ReadIndexedGame(index, number))) {
    return false;
  }
  Opened(index, number);
  return true;
}

// To be called once the game is on the board: the game number taken here is what ties Place to it.
void GameTransfer::Opened(const PgnIndex& index, std::size_t number) {
  Path = index.Path;
  Place = PlaceOf(index, number);
  PlacedGame = Session.GetGameNumber();
  MarkSaved();
}

bool GameTransfer::NewGame() {
  return StartNew([this] { Board.NewGame(); });
}

bool GameTransfer::StartNew(const std::function<void()>& start) {
  if (!MayDiscard()) {
    return false;
  }
  start();
  // Cleared after MayDiscard, whose save may just have set both. With no Place, the next Save asks
  // for a file.
  Path.clear();
  Place.reset();
  MarkSaved();
  return true;
}

bool GameTransfer::Paste(const std::string& text) {
  model::notation::GameReading reading = model::notation::ReadPastedText(text);
  // Text without a game skips the question and goes on to Show, which tells the error.
  if (reading.Game && !MayDiscard()) {
    return false;
  }
  if (!Show(std::move(reading))) {
    return false;
  }
  Path.clear();
  Place.reset();
  return true;
}

// Leaves Path and Place alone: Open sets them afterwards and Paste clears them.
bool GameTransfer::Show(model::notation::GameReading reading) {
  if (!reading.Game) {
    Ask.Tell(reading.Error);
    return false;
  }
  Board.ShowGame(std::move(reading.Game), reading.Position);
  MarkSaved();
  return true;
}

// A file changed since the game was read may hold its games elsewhere now: it is written
// only to a file chosen anew.
bool GameTransfer::Save() {
  // A differing game number means that Place belongs to a game shown earlier, whose entry in the
  // file must not be overwritten with this one.
  if (!Place || PlacedGame != Session.GetGameNumber()) {
    return SaveAs();
  }
  if (ChangedSinceOpened(*Place)) {
    const std::string question = Filled(Translated("The file \"%1%\" has changed since the game "
                                                   "was read from it. Save the game to another "
                                                   "file?"),
                                        {Place->Path});
    return Ask.Choose(question, {Translated("Save As\u2026"), Translated("Cancel")}) == 0 &&
           SaveAs();
  }
  FillTags();
  if (const auto problem = ReplacePgnGame(*Place, Session.GetRecord())) {
    Ask.Tell(*problem);
    return false;
  }
  return Saved(Place->Path, Place);
}

bool GameTransfer::SaveAs() {
  const auto path = Ask.ChooseSavePath(Path);
  return path && WriteTo(*path);
}

bool GameTransfer::WriteTo(const std::string& path) {
  FillTags();
  boost::system::error_code error;
  if (boost::filesystem::exists(path, error)) {
    const std::string question = Filled(Translated("The file \"%1%\" exists. Add the game at its "
                                                   "end, or replace the file and every game in "
                                                   "it?"),
                                        {path});
    switch (Ask.Choose(
        question, {Translated("Add at the end"), Translated("Replace"), Translated("Cancel")})) {
      case 0: {
        AddedGame added = AddPgnGame(path, Session.GetRecord());
        if (!added.Place) {
          Ask.Tell(added.Error);
          return false;
        }
        return Saved(path, added.Place);
      }
      case 1:
        // Replacing goes on to the same write as a file that does not exist yet.
        break;
      default:
        return false;
    }
  }
  if (const auto problem = WritePgnFile(path, Session.GetRecord())) {
    Ask.Tell(*problem);
    return false;
  }
  // The file just written holds one game, so its place is that of number 0 in a fresh scan.
  return Saved(path, PlaceOf(ScanPgnFile(path), 0));
}

bool GameTransfer::Saved(const std::string& path, std::optional<GamePlace> place) {
  // Path is copied first: Save passes a reference into Place, which the next line overwrites.
  Path = path;
  Place = std::move(place);
  PlacedGame = Session.GetGameNumber();
  MarkSaved();
  return true;
}

std::string GameTransfer::GamePgn() {
  FillTags();
  return model::notation::PgnText(Session.GetRecord());
}

std::string GameTransfer::PositionFen() { return Session.G().GetFen(); }

// A game played here is told by its players, its day and its result by the rules; a game
// read keeps its tags and its recorded result unless it was played on.
void GameTransfer::FillTags() {
  // A reference: the tags are set on the session's own record, so copying the PGN changes them
  // too.
  model::notation::PgnGame& record = Session.GetRecord();
  if (Session.IsPlayedHere()) {
    const model::GameResult result = model::notation::MainLineResult(Session.G());
    const std::string user = PlayerName.empty() ? UserName() : PlayerName;
    // Without a live engine the user has both sides, and White and Black get the same name.
    const std::string engine = Session.HasLiveEngine() ? Session.GetEngineName() : user;
    const bool userWhite = Session.GetUserColor() == model::WHITE;
    record.SetTag("White", userWhite ? user : engine);
    record.SetTag("Black", userWhite ? engine : user);
    // A date already there stays, so saving again on a later day does not move the game.
    if (record.TagValue("Date").empty()) {
      record.SetTag("Date", PgnDate(std::time(nullptr)));
    }
    // An ending noted by the session goes before the result computed from the main line.
    if (const auto& ending = Session.GetEnding()) {
      record.SetTag("Result", ending->Result);
    } else {
      record.SetTag("Result", result.Text);
      if (result.Reason != model::NOT_OVER && !record.TagValue("TimeControl").empty()) {
        record.SetTag("Termination", "normal");
      }
    }
    FillOpeningTags(record, model::MainLineEnd(Session.G().Root()));
  } else {
    record.SetTag("Result", record.ResultToSave());
  }
}

}  // namespace tarnel::gui
