#include "gui/GameTransfer.hpp"

#include <wx/utils.h>

#include <ctime>

#include "gui/board/BoardPanel.hpp"
#include "gui/board/controller/BoardController.hpp"
#include "tools/openings/OpeningNames.hpp"

namespace tarnel::gui {

namespace {

std::string OrUnknown(const std::string& text) { return text.empty() ? "?" : text; }

std::string UserName() {
  const std::string name = wxGetUserName().utf8_string();
  return name.empty() ? wxGetUserId().utf8_string() : name;
}

// The opening the main line reaches, as the tags "ECO" and "Opening".
void FillOpeningTags(model::notation::PgnGame& record, const model::GameState& end) {
  if (const auto* opening = SharedOpeningNames().WaitForBook().Classify(end)) {
    record.SetTag("ECO", opening->Eco);
    record.SetTag("Opening", opening->Name);
  }
}

}  // namespace

std::string SummaryLine(std::size_t index, const GameSummary& game) {
  std::string line = std::to_string(index + 1) + ". " + OrUnknown(game.White) + " - " +
                     OrUnknown(game.Black) + ", " + OrUnknown(game.Result) + ", " +
                     OrUnknown(game.Date);
  if (!game.Error.empty()) {
    line += " (cannot be read)";
  }
  return line;
}

std::string PgnDate(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y.%m.%d", &local);
  return text;
}

GameTransfer::GameTransfer(BoardPanel& board, Asker asker) : Board(board), Ask(std::move(asker)) {}

bool GameTransfer::Open(const std::string& path) {
  const PgnFileSummary file = SummarizePgnFile(path);
  if (!file.Error.empty()) {
    Ask.Tell(file.Error);
    return false;
  }
  std::size_t index = 0;
  if (file.Games.size() > 1) {
    const auto chosen = Ask.ChooseGame(file.Games);
    if (!chosen) {
      return false;
    }
    index = *chosen;
  }
  return Show(ReadPgnFileGame(path, index));
}

bool GameTransfer::Paste(const std::string& text) {
  return Show(model::notation::ReadPastedText(text));
}

bool GameTransfer::Show(model::notation::GameReading reading) {
  if (!reading.Game) {
    Ask.Tell(reading.Error);
    return false;
  }
  Board.ShowGame(std::move(reading.Game), reading.Position);
  return true;
}

bool GameTransfer::Save(const std::string& path) {
  FillTags();
  if (const auto problem = WritePgnFile(path, Board.C.GetRecord())) {
    Ask.Tell(*problem);
    return false;
  }
  return true;
}

std::string GameTransfer::GamePgn() {
  FillTags();
  return model::notation::PgnText(Board.C.GetRecord());
}

std::string GameTransfer::PositionFen() { return Board.C.G().GetFen(); }

// A game played here is told by its players, its day and its result by the rules; a game
// read keeps its tags and its recorded result unless it was played on.
void GameTransfer::FillTags() {
  BoardController& controller = Board.C;
  model::notation::PgnGame& record = controller.GetRecord();
  if (controller.IsPlayedHere()) {
    const model::GameResult result = model::notation::MainLineResult(controller.G());
    const std::string user = UserName();
    const std::string engine = controller.HasLiveEngine() ? controller.GetEngineName() : user;
    const bool userWhite = controller.GetUserColor() == model::WHITE;
    record.SetTag("White", userWhite ? user : engine);
    record.SetTag("Black", userWhite ? engine : user);
    if (record.TagValue("Date").empty()) {
      record.SetTag("Date", PgnDate(std::time(nullptr)));
    }
    if (const auto& ending = controller.GetEnding()) {
      record.SetTag("Result", ending->Result);
    } else {
      record.SetTag("Result", result.Text);
      if (result.Reason != model::NOT_OVER && !record.TagValue("TimeControl").empty()) {
        record.SetTag("Termination", "normal");
      }
    }
    FillOpeningTags(record, model::MainLineEnd(controller.G().Root()));
  } else {
    record.SetTag("Result", record.ResultToSave());
  }
}

}  // namespace tarnel::gui
