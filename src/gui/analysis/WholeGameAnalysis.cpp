#include "gui/analysis/WholeGameAnalysis.hpp"

#include <cmath>
#include <cstdlib>

namespace tarnel::gui {

WholeGameAnalysis::WholeGameAnalysis(wxWindow* parent, std::function<void(const Results&)> done,
                                     std::function<void(const std::string&)> failed)
    : Parent(parent), Done(std::move(done)), Failed(std::move(failed)) {}

WholeGameAnalysis::~WholeGameAnalysis() { Timer.Stop(); }

void WholeGameAnalysis::Start(const model::Game& game, std::chrono::milliseconds perPosition,
                              const engine::ENGINE_SETUP& setup) {
  Cancel();
  Analyst = std::make_unique<GameAnalyst>(game, perPosition);
  if (!Analyst->Start(setup)) {
    const std::string failure = Analyst->GetFailure();
    Analyst.reset();
    Failed(failure);
    return;
  }
  Progress = std::make_unique<wxProgressDialog>(
      "Analyse game", "Searching the game's positions\u2026",
      static_cast<int>(Analyst->CountPositions()), Parent,
      wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_REMAINING_TIME | wxPD_AUTO_HIDE);
  Timer.Start(static_cast<int>(kReadInterval.count()));
}

void WholeGameAnalysis::Cancel() {
  Timer.Stop();
  Progress.reset();
  Analyst.reset();
}

void WholeGameAnalysis::Read() {
  const bool over = Analyst->Poll();
  const int done = static_cast<int>(Analyst->CountDone());
  const wxString message = wxString::Format(
      "Position %d of %d", std::min(done + 1, Progress->GetRange()), Progress->GetRange());
  if (!Progress->Update(std::min(done, Progress->GetRange() - 1), message)) {
    Cancel();
    return;
  }
  if (over) {
    End();
  }
}

void WholeGameAnalysis::End() {
  Timer.Stop();
  Progress.reset();
  std::unique_ptr<GameAnalyst> finished = std::move(Analyst);
  if (!finished->GetFailure().empty()) {
    Failed(finished->GetFailure());
    return;
  }
  Done(finished->GetResults());
}

std::optional<std::chrono::milliseconds> ParseSecondsPerPosition(const std::string& text) {
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  if (text.empty() || end == nullptr || *end != '\0' || !(seconds > 0) || seconds > 3600) {
    return std::nullopt;
  }
  return std::chrono::milliseconds(std::max(1L, std::lround(seconds * 1000)));
}

}  // namespace tarnel::gui
