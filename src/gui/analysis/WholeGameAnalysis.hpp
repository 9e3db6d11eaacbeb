#pragma once

#include <wx/progdlg.h>
#include <wx/timer.h>

#include <boost/filesystem/path.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/analysis/GameAnalyst.hpp"

namespace tarnel::gui {

// Game > Analyse game: the search of every position in the background, read from a timer,
// its progress in a dialog with a Cancel button, and the results handed over at the end.
class WholeGameAnalysis {
 public:
  static constexpr std::chrono::milliseconds kReadInterval{20};
  using Results = std::vector<std::optional<model::SEARCHED_POSITION>>;

  // done is given the results when every position is searched; failed a sentence when the
  // engine fails.
  WholeGameAnalysis(wxWindow* parent, std::function<void(const Results&)> done,
                    std::function<void(const std::string&)> failed);
  ~WholeGameAnalysis();
  WholeGameAnalysis(const WholeGameAnalysis&) = delete;
  WholeGameAnalysis& operator=(const WholeGameAnalysis&) = delete;

  void Start(const model::Game& game, std::chrono::milliseconds perPosition,
             const engine::ENGINE_SETUP& setup);
  bool IsRunning() const { return Analyst != nullptr; }
  void Cancel();

 private:
  class ReadTimer : public wxTimer {
   public:
    explicit ReadTimer(WholeGameAnalysis& analysis) : Owner(analysis) {}
    void Notify() override { Owner.Read(); }

   private:
    WholeGameAnalysis& Owner;
  };

  void Read();
  void End();

  wxWindow* Parent;
  std::function<void(const Results&)> Done;
  std::function<void(const std::string&)> Failed;
  std::unique_ptr<GameAnalyst> Analyst;
  std::unique_ptr<wxProgressDialog> Progress;
  ReadTimer Timer{*this};
};

// The time per position from the dialog's text, in seconds ("0.5"); none unless it is a
// number above zero and at most an hour.
std::optional<std::chrono::milliseconds> ParseSecondsPerPosition(const std::string& text);

}  // namespace tarnel::gui
