#pragma once

#include <wx/dc.h>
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
  // Draws the graph as it shows in a window of that size.
  void Draw(wxDC& dc, wxSize size) const;
  // Where the dot of a marked move of the main line stands in a graph of that size.
  wxPoint MistakeAt(std::size_t move, wxSize size) const;

  static constexpr int kDotRadius = 3;
  // The evaluations in pawns whose heights are marked and labelled.
  static constexpr int kGridPawns[] = {3, 1, -1, -3};
  static model::PositionEvaluation GridEvaluation(int pawns);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnClick(wxMouseEvent& event);
  void DrawScale(wxDC& dc, wxSize size) const;
  void DrawMistakes(wxDC& dc, wxSize size) const;
  // The dot's colour for the move's "?!", "?" or "??"; none for a move without them.
  static const wxColour* MistakeColour(const model::GameState& node);
  int XOf(std::size_t move, int width) const;
  static int YOf(double share, int height);

  static inline const wxColour kBackground{60, 60, 60};
  static inline const wxColour kLabelColour{200, 200, 200};

  std::function<void(const model::GameState&)> Chosen;
  std::vector<const model::GameState*> Nodes;  // the main line's moves
  std::vector<std::optional<double>> Shares;
  const model::GameState* Shown = nullptr;
};

}  // namespace tarnel::gui
