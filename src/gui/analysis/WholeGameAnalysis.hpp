#pragma once

#include <wx/timer.h>

#include <boost/filesystem/path.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gui/database/ProgressRow.hpp"
#include "play/review/GameAnalyst.hpp"

namespace tarnel::gui {

// Game > Analyse game: the search of every position in the background, read from a timer,
// its progress in a row of the window with a Cancel button, and the results handed over at
// the end. The window stays usable meanwhile: the analysis searches a copy of the game's
// main line and stops when another game is shown.
class WholeGameAnalysis {
 public:
  // Short: each answer waits for the next read before the next search is sent, and a game
  // has a search for every position.
  static constexpr std::chrono::milliseconds kReadInterval{5};

  // The row is shown while the analysis runs, and its Cancel must call Cancel. done is given
  // the finished analyst when every position is searched; failed a sentence when the engine
  // fails.
  WholeGameAnalysis(ProgressRow& progress, std::function<void(const play::GameAnalyst&)> done,
                    std::function<void(const std::string&)> failed,
                    const engine::EngineLimits& limits = engine::EngineLimits());
  ~WholeGameAnalysis();
  WholeGameAnalysis(const WholeGameAnalysis&) = delete;
  WholeGameAnalysis& operator=(const WholeGameAnalysis&) = delete;

  // gameNumber tells the game analysed from the games shown after it.
  void Start(const model::Game& game, int gameNumber, const play::ReviewOptions& options,
             const engine::EngineSetup& setup);
  bool IsRunning() const { return Analyst != nullptr; }
  void Cancel();
  // After every change of the game shown: another game than the one analysed cancels the
  // analysis (true then).
  bool Follow(int gameNumber);
  // Reads the engine now, as the timer does.
  void Read();

 private:
  void End();
  void ShowProgress();
  void HideProgress();

  ProgressRow& Progress;
  std::function<void(const play::GameAnalyst&)> Done;
  std::function<void(const std::string&)> Failed;
  engine::EngineLimits Limits;
  std::unique_ptr<play::GameAnalyst> Analyst;
  int GameNumber = 0;
  wxTimer Timer;
};

// The time per position from the dialog's text, in seconds ("0.5"); none unless it is a
// number above zero and at most an hour.
std::optional<std::chrono::milliseconds> ParseSecondsPerPosition(const std::string& text);

}  // namespace tarnel::gui
