/*
 * Runs at most one background analysis of a whole game. Start makes the analyst and the timer,
 * Read polls it at each tick, and End hands the outcome to Done or Failed. A non-null Analyst is
 * what running means, so Cancel and End both empty it, stop the timer and hide the row. A
 * cancelled analysis calls neither callback.
 */
#include "gui/analysis/WholeGameAnalysis.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Translation.hpp"
#include "base/log.hpp"

namespace tarnel::gui {

WholeGameAnalysis::WholeGameAnalysis(ProgressRow& progress,
                                     std::function<void(const play::GameAnalyst&)> done,
                                     std::function<void(const std::string&)> failed,
                                     const engine::EngineLimits& limits)
    : Progress(progress), Done(std::move(done)), Failed(std::move(failed)), Limits(limits) {
  Progress.Hide();
  Timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Read(); });
}

WholeGameAnalysis::~WholeGameAnalysis() { Timer.Stop(); }

void WholeGameAnalysis::Start(const model::Game& game, int gameNumber,
                              const play::ReviewOptions& options,
                              const engine::EngineSetup& setup) {
  Cancel();
  Analyst = std::make_unique<play::GameAnalyst>(game, options, Limits);
  if (!Analyst->Start(setup)) {
    // The sentence is copied before the analyst that gives it is destroyed.
    const std::string failure = Analyst->GetFailure();
    Analyst.reset();
    Failed(failure);
    return;
  }
  GameNumber = gameNumber;
  BOOST_LOG_TRIVIAL(info) << "The analysis of the game begins: " << Analyst->CountPositions()
                          << " positions.";
  ShowProgress();
  Progress.Show();
  Progress.GetParent()->Layout();
  Timer.Start(static_cast<int>(kReadInterval.count()));
}

void WholeGameAnalysis::Cancel() {
  Timer.Stop();
  HideProgress();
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
  // The timer ticks every few milliseconds, so the row is rewritten only when the count has moved.
  if (Analyst->CountDone() != before) {
    ShowProgress();
  }
  if (over) {
    End();
  }
}

void WholeGameAnalysis::End() {
  Timer.Stop();
  HideProgress();
  // Moved out before the callbacks run: IsRunning is already false for them, and one that calls
  // Start cannot destroy the analyst being read.
  std::unique_ptr<play::GameAnalyst> finished = std::move(Analyst);
  if (!finished->GetFailure().empty()) {
    Failed(finished->GetFailure());
    return;
  }
  BOOST_LOG_TRIVIAL(info) << "The analysis of the game is done: " << finished->CountDone()
                          << " positions.";
  Done(*finished);
}

void WholeGameAnalysis::ShowProgress() {
  const std::size_t positions = Analyst->CountPositions();
  const std::size_t done = Analyst->CountDone();
  // The position being searched is named: with 0 of 40 done it reads 1, and with all 40 done it
  // stays at 40.
  Progress.ShowProgress(
      Filled(Translated("Analysing the game: position %1% of %2%"),
             {std::to_string(std::min(done + 1, positions)), std::to_string(positions)}),
      done, positions);
}

void WholeGameAnalysis::HideProgress() {
  if (Progress.IsShown()) {
    Progress.Hide();
    Progress.GetParent()->Layout();
  }
}

std::optional<std::chrono::milliseconds> ParseSecondsPerPosition(const std::string& text) {
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  // Text left after the number, as in "5s", is refused, and !(seconds > 0) refuses NaN too.
  if (text.empty() || end == nullptr || *end != '\0' || !(seconds > 0) || seconds > 3600) {
    return std::nullopt;
  }
  // 0.5 gives 500; 0.0002 would round to 0 and is raised to 1.
  return std::chrono::milliseconds(std::max(1L, std::lround(seconds * 1000)));
}

}  // namespace tarnel::gui
