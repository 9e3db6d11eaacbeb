#pragma once

#include <boost/filesystem/path.hpp>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/UCIProc.hpp"
#include "model/ChessMove.hpp"
#include "model/Game.hpp"
#include "model/analysis/Evaluation.hpp"
#include "play/EngineSession.hpp"
#include "play/WatchedEngine.hpp"

namespace tarnel::engine {
struct SearchInfo;
}  // namespace tarnel::engine

namespace tarnel::gui {

// One of the engine's best lines in the position analysed, as the pane shows it.
struct AnalysisLine {
  std::optional<model::PositionEvaluation> Evaluation;  // from White's side
  int Depth = 0;
  std::vector<model::ChessMove> Moves;  // the legal moves of the line
  std::string Text;                     // the moves in SAN, numbered from the position
};

// What the analysis shows: the position analysed, its lines best first, and the engine's
// speed.
struct ShownAnalysis {
  std::string Fen;
  std::vector<AnalysisLine> Lines;
  long long NodesPerSecond = 0;
};

// Live analysis: an engine of its own searches the position shown without end, in as many
// best lines as asked, and starts again whenever another position is shown. What it finds
// is gathered at every poll and handed to the view at most once per redraw interval, on
// the engine limits' clock, however often the engine writes. The caller polls it whenever
// the engine has written (the descriptors watched) and at a steady interval while
// NeedsPolling.
class Analyst : public play::WatchedEngine {
 public:
  static constexpr int kMaxLines = 5;
  static constexpr std::chrono::milliseconds kRedrawInterval{250};

  // shown answers the game whose current position is on the board.
  Analyst(std::function<const model::Game&()> shown,
          const engine::EngineLimits& limits = engine::EngineLimits());
  ~Analyst();
  Analyst(const Analyst&) = delete;
  Analyst& operator=(const Analyst&) = delete;

  // Starts the engine of the setup, in place of any other, and analyses the position shown
  // once it is ready; false, with GetFailure telling why, when it cannot start.
  bool Start(const engine::EngineSetup& setup);
  void Stop();
  bool IsRunning() const { return Analyser != nullptr; }
  // The engine's name from its "id name" line, once it has started.
  std::string GetEngineName() const;
  // Why the engine was last given up, as a sentence naming it; empty while none was.
  const std::string& GetFailure() const { return Failure; }

  // How many lines are searched, 1 to kMaxLines; the search starts again with the new count.
  void SetLineCount(int count);
  int GetLineCount() const { return LineCount; }

  // Starts the search again when the position shown is not the one analysed: call it after
  // every move and step. True when the view is due for a redraw.
  bool Follow();
  // Reads what the engine has written and follows the position shown. True when the view is
  // due for a redraw: what it shows has changed and the last redraw is at least the redraw
  // interval ago (or the position changed, or the engine was lost).
  bool Poll();
  // What the view shows; taking it counts as a redraw.
  const ShownAnalysis& Take();
  const ShownAnalysis& Current() const { return Shown; }

  std::vector<int> GetEngineOutputFds() const override;
  int GetEngineGeneration() const override { return Generation; }
  // The engine's limits, and a redraw owed: lines taken in that were not due yet.
  bool NeedsPolling() const override { return (Analyser && Analyser->NeedsPolling()) || Changed; }

 private:
  // Takes up the position shown; true when it is another one.
  bool FollowShown();
  void Restart();
  // The latest of the lines read for each rank, and the latest speed: in a flood of lines,
  // those before it would be replayed and written only to be replaced at once.
  void TakeInLatest(const std::vector<engine::SearchInfo>& infos);
  // True when the line is shown.
  bool TakeIn(const engine::SearchInfo& info);
  bool IsDue() const;
  // Gives the engine up, with the sentence that says why.
  void Fail(const std::string& sentence);
  // Ends the engine on a thread of its own, so that one that floods its pipe or is slow to
  // quit does not hold the caller for the quit limit.
  void EndEngine();

  std::function<const model::Game&()> Shown_;
  engine::EngineLimits Limits;
  std::string EngineProgram;                      // as failures name it: "/usr/games/stockfish"
  std::unique_ptr<play::EngineSession> Analyser;  // null while no analysis runs
  std::vector<std::future<void>> Ending;          // engines being ended, waited for at the end
  int Generation = 0;
  std::string Failure;
  int LineCount = 1;
  bool Searching = false;                  // the search for the position analysed has been sent
  const model::GameState* Node = nullptr;  // the position analysed, known by its address
  ShownAnalysis Shown;
  bool Changed = false;
  bool Urgent = false;  // redrawn at once: another position, or the engine lost
  std::optional<std::chrono::steady_clock::time_point> LastRedraw;
};

}  // namespace tarnel::gui
