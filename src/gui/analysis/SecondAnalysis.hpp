#pragma once

#include <wx/window.h>

#include <memory>

#include "gui/analysis/AnalysisPane.hpp"
#include "gui/analysis/LiveAnalysis.hpp"

namespace tarnel::gui {

class BoardPanel;
class EngineChoices;

// A second engine analysing the position shown beside the first, in a pane of its own
// under the first one's: chosen among the engines kept, and stopped, in one dialog. The bar
// and the board's arrow stay the first analysis's.
class SecondAnalysis {
 public:
  SecondAnalysis(wxWindow* parent, BoardPanel& board, play::GameSession& session);

  AnalysisPane* Pane() const { return Lines; }
  bool IsRunning() const { return Live->IsRunning(); }
  // Called when the analysis starts or stops, its engine lost included.
  void OnRunningChange(std::function<void()> follower) {
    Live->OnRunningChange(std::move(follower));
  }
  // Asks which of the engines kept analyses, or whether the analysis stops, and does so.
  void Choose(wxWindow* parent, const EngineChoices& engines);
  void Follow() { Live->Follow(); }
  void Stop() { Live->Stop(); }

 private:
  BoardPanel& Board;
  play::GameSession& Session;
  AnalysisPane* Lines;
  std::unique_ptr<LiveAnalysis> Live;
};

}  // namespace tarnel::gui
