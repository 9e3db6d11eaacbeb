#pragma once

#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>

#include "gui/database/ProgressRow.hpp"
#include "play/review/GamesReview.hpp"

namespace tarnel::gui {

// Database > Annotate games: the review of many games in the background, read from a timer
// as one game's is, its progress in a row of the window with a Cancel button, and a sentence
// at the end that tells what was written. The board stays free meanwhile.
class GamesReviewRun {
 public:
  // The row's Cancel must call Cancel; ended is told the closing sentence, and whether the
  // database's file was written.
  GamesReviewRun(ProgressRow& progress,
                 std::function<void(const std::string& sentence, bool fileChanged)> ended);
  ~GamesReviewRun();
  GamesReviewRun(const GamesReviewRun&) = delete;
  GamesReviewRun& operator=(const GamesReviewRun&) = delete;

  void Start(std::unique_ptr<play::GamesReview> review, const engine::EngineSetup& setup,
             bool inPlace);
  bool IsRunning() const { return Review != nullptr; }
  void Cancel();
  // Reads the engine now, as the timer does.
  void Read();

 private:
  void End(const std::string& sentence);
  void ShowProgress();

  ProgressRow& Progress;
  std::function<void(const std::string&, bool)> Ended;
  std::unique_ptr<play::GamesReview> Review;
  bool InPlace = false;
  wxTimer Timer;
};

}  // namespace tarnel::gui
