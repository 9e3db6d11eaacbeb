#pragma once

#include <wx/panel.h>

#include <functional>
#include <vector>

#include "model/Game.hpp"
#include "model/analysis/Evaluation.hpp"

namespace tarnel::gui {

// The evaluations of the game's main line, from its "[%eval ...]" comments, as a curve of
// White's winning chances under the move list; a click goes to the position of that move.
// It shows only for a game that holds evaluations.
class EvaluationGraph : public wxPanel {
 public:
  static constexpr int kHeight = 70;

  EvaluationGraph(wxWindow* parent, std::function<void(const model::GameState&)> chosen);

  // Takes in the game's main line; true when the graph has evaluations to show.
  bool Follow(const model::Game& game);
  // White's winning chances by move of the main line, from 0 to 1; none for a move
  // without an evaluation.
  const std::vector<std::optional<double>>& GetShares() const { return Shares; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnClick(wxMouseEvent& event);
  int XOf(std::size_t move) const;

  std::function<void(const model::GameState&)> Chosen;
  std::vector<const model::GameState*> Nodes;  // the main line's moves
  std::vector<std::optional<double>> Shares;
  const model::GameState* Shown = nullptr;
};

}  // namespace tarnel::gui
