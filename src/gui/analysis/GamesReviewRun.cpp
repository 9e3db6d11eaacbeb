/*
 * Runs one review of many games from a timer and shows how far it has come. Start takes over the
 * review and starts the timer, whose ticks call Read to poll it and refresh the row. Finishing and
 * cancelling both go through End, which clears the run and passes the closing sentence to Ended.
 * Holding a Review is what counts as running.
 */
#include "gui/analysis/GamesReviewRun.hpp"

#include "base/log.hpp"
#include "gui/analysis/WholeGameAnalysis.hpp"

namespace tarnel::gui {

GamesReviewRun::GamesReviewRun(ProgressRow& progress,
                               std::function<void(const std::string&, bool)> ended)
    : Progress(progress), Ended(std::move(ended)) {
  Progress.Hide();
  Timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Read(); });
}

// A run destroyed midway stops quietly, without calling Ended.
GamesReviewRun::~GamesReviewRun() { Timer.Stop(); }

void GamesReviewRun::Start(std::unique_ptr<play::GamesReview> review,
                           const engine::EngineSetup& setup, bool inPlace) {
  // A review still under way is closed first, so Ended hears of its cancelling before the new one
  // starts.
  Cancel();
  // On failure the review is not kept, so the run stays idle and the row hidden.
  if (!review->Start(setup)) {
    Ended(review->GetFailure(), false);
    return;
  }
  Review = std::move(review);
  InPlace = inPlace;
  ShowProgress();
  Progress.Show();
  Progress.GetParent()->Layout();
  Timer.Start(static_cast<int>(WholeGameAnalysis::kReadInterval.count()));
}

void GamesReviewRun::Cancel() {
  if (Review) {
    End("The annotation of the games was cancelled after " + std::to_string(Review->CountDone()) +
        " of " + std::to_string(Review->CountGames()) + "; those are written.");
  }
}

void GamesReviewRun::Read() {
  if (!Review) {
    return;
  }
  // Noted before the poll, so that the row is left alone on ticks that bring nothing new.
  const std::size_t before = Review->PositionsDone() + Review->CountDone();
  const bool over = Review->Poll();
  if (over) {
    std::string sentence = Review->GetFailure().empty()
                               ? "The games are annotated: " + std::to_string(Review->CountDone()) +
                                     " of " + std::to_string(Review->CountGames()) + "."
                               : Review->GetFailure();
    for (const std::string& problem : Review->GetProblems()) {
      sentence += " " + problem;
    }
    End(sentence);
  } else if (Review->PositionsDone() + Review->CountDone() != before) {
    ShowProgress();
  }
}

void GamesReviewRun::End(const std::string& sentence) {
  Timer.Stop();
  BOOST_LOG_TRIVIAL(info) << sentence;
  // Read while Review still exists. Review is then let go before Ended is called, so the callback
  // finds IsRunning false.
  const bool written = InPlace && Review->CountDone() > 0;
  Review.reset();
  if (Progress.IsShown()) {
    Progress.Hide();
    Progress.GetParent()->Layout();
  }
  Ended(sentence, written);
}

void GamesReviewRun::ShowProgress() {
  const std::size_t games = Review->CountGames();
  // At least 1, so that the total is not zero while the game's positions are not yet known.
  const std::size_t positions = std::max<std::size_t>(1, Review->PositionsOfGame());
  // The current game's length stands for that of all the games: with 3 of 10 done and position 20
  // of 80, the row gets 3 * 80 + 20 = 260 of 800. The game number is capped, as after the last
  // game CountDone() + 1 would exceed the total.
  Progress.ShowProgress(
      "Annotating the games: game " + std::to_string(std::min(Review->CountDone() + 1, games)) +
          " of " + std::to_string(games) + ", position " + std::to_string(Review->PositionsDone()) +
          " of " + std::to_string(positions),
      Review->CountDone() * positions + Review->PositionsDone(), games * positions);
}

}  // namespace tarnel::gui
