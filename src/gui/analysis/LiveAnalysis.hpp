#pragma once

#include <boost/filesystem/path.hpp>
#include <chrono>
#include <functional>
#include <memory>

#include "gui/analysis/AnalysisPane.hpp"
#include "gui/analysis/Analyst.hpp"
#include "gui/analysis/EvaluationBar.hpp"
#include "gui/board/EngineWatch.hpp"
#include "play/GameSession.hpp"

namespace tarnel::gui {

class BoardPanel;

// Live analysis of the position on the board: the engine's lines in the pane, the first
// line's score in the bar and its move as an arrow on the board. The engine is read
// whenever it has written, at most once a read rest, and at a steady interval while it
// searches; the views are redrawn when the analyst says they are due.
class LiveAnalysis {
 public:
  static constexpr std::chrono::milliseconds kReadRest{100};

  // bar: the bar and the board's arrow follow this analysis's first line; null for a second
  // analysis, shown in its pane alone.
  LiveAnalysis(BoardPanel& board, play::GameSession& session, AnalysisPane& pane,
               EvaluationBar* bar, const engine::EngineLimits& limits = engine::EngineLimits());
  ~LiveAnalysis();
  LiveAnalysis(const LiveAnalysis&) = delete;
  LiveAnalysis& operator=(const LiveAnalysis&) = delete;

  // Starts analysing with the engine at the path; a failure is told in the status line.
  void Start(const engine::EngineSetup& setup);
  void Stop();
  bool IsRunning() const { return Analysis.IsRunning(); }
  // Called when the analysis starts or stops, its engine lost included.
  void OnRunningChange(std::function<void()> follower) { RunningChanged = std::move(follower); }
  // After every change of the position shown.
  void Follow();
  // Reads the engine now, as the watch does when it has written.
  void Read();
  const Analyst& GetAnalyst() const { return Analysis; }
  // The first line's first move, when the analysis shown is of the position on the board.
  std::optional<model::ChessMove> BestMove() const;

 private:
  void Redraw();
  void ChooseLine(std::size_t line, std::size_t moves);
  void TellFailure();
  void TellRunning();

  BoardPanel& Board;
  play::GameSession& Session;
  AnalysisPane& Pane;
  EvaluationBar* Bar;
  Analyst Analysis;
  EngineWatch Watch{Analysis, [this] { Read(); }, EngineWatch::kPollInterval, kReadRest};
  std::function<void()> RunningChanged;
};

}  // namespace tarnel::gui
