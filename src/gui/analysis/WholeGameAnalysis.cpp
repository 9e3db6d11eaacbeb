#include "gui/analysis/WholeGameAnalysis.hpp"

#include <cmath>
#include <cstdlib>

namespace tarnel::gui {

WholeGameAnalysis::WholeGameAnalysis(AnalysisProgress& progress,
                                     std::function<void(const GameAnalyst&)> done,
                                     std::function<void(const std::string&)> failed,
                                     const engine::ENGINE_LIMITS& limits)
    : Progress(progress), Done(std::move(done)), Failed(std::move(failed)), Limits(limits) {
  Progress.OnCancel([this] { Cancel(); });
}

WholeGameAnalysis::~WholeGameAnalysis() { Timer.Stop(); }

void WholeGameAnalysis::Start(const model::Game& game, int gameNumber,
                              std::chrono::milliseconds perPosition,
                              const boost::filesystem::path& enginePath) {
  Cancel();
  Analyst = std::make_unique<GameAnalyst>(game, perPosition, Limits);
  if (!Analyst->Start(enginePath)) {
    const std::string failure = Analyst->GetFailure();
    Analyst.reset();
    Failed(failure);
    return;
  }
  GameNumber = gameNumber;
  Progress.Begin(static_cast<int>(Analyst->CountPositions()));
  Timer.Start(static_cast<int>(kReadInterval.count()));
}

void WholeGameAnalysis::Cancel() {
  Timer.Stop();
  Progress.End();
  Analyst.reset();
}

bool WholeGameAnalysis::Follow(int gameNumber) {
  if (!Analyst || gameNumber == GameNumber) {
    return false;
  }
  Cancel();
  return true;
}

void WholeGameAnalysis::Read() {
  if (!Analyst) {
    return;
  }
  const std::size_t before = Analyst->CountDone();
  const bool over = Analyst->Poll();
  if (Analyst->CountDone() != before) {
    Progress.Tell(static_cast<int>(Analyst->CountDone()));
  }
  if (over) {
    End();
  }
}

void WholeGameAnalysis::End() {
  Timer.Stop();
  Progress.End();
  std::unique_ptr<GameAnalyst> finished = std::move(Analyst);
  if (!finished->GetFailure().empty()) {
    Failed(finished->GetFailure());
    return;
  }
  Done(*finished);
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
