/*
 * Follows the first continuation from the root and keeps, for each move, its node and White's
 * share from the comment. Painting spreads the moves over the width, and a click runs the same
 * scale backwards to find a node for the callback. The nodes are pointers into the game, so Follow
 * has to be called again whenever the game's moves change.
 */
#include "gui/analysis/EvaluationGraph.hpp"

#include <wx/dcbuffer.h>

#include <cmath>

#include "model/notation/CommentCommands.hpp"

namespace tarnel::gui {

EvaluationGraph::EvaluationGraph(wxWindow* parent,
                                 std::function<void(const model::GameState&)> chosen)
    : wxPanel(parent, wxID_ANY), Chosen(std::move(chosen)) {
  SetMinSize(wxSize(-1, kHeight));
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &EvaluationGraph::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &EvaluationGraph::OnClick, this);
}

bool EvaluationGraph::Follow(const model::Game& game) {
  Nodes.clear();
  Shares.clear();
  bool any = false;
  // The starting position is not taken in: index 0 is the position after the first move.
  for (const model::GameState* node = &game.Root(); !node->NextStates.empty();) {
    node = node->NextStates.front();
    Nodes.push_back(node);
    const auto evaluation = model::notation::ReadEval(node->Comments);
    Shares.push_back(evaluation ? std::optional<double>(model::BarShare(*evaluation))
                                : std::nullopt);
    any = any || evaluation.has_value();
  }
  Shown = &game.Current();
  Refresh();
  return any;
}

int EvaluationGraph::XOf(std::size_t move) const {
  const int width = GetClientSize().x;
  // The first move lies at the left edge and the last at the right: with 5 moves and a width of
  // 201, move 2 is at 2 * 200 / 4 = 100. Fewer than two moves would divide by zero and go to the
  // middle.
  return Nodes.size() < 2 ? width / 2 : static_cast<int>(move * (width - 1) / (Nodes.size() - 1));
}

// White's share below the curve, Black's above; the position shown as an upright line.
void EvaluationGraph::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(wxColour(60, 60, 60)));
  dc.Clear();
  std::vector<wxPoint> area{wxPoint(0, size.y)};
  for (std::size_t move = 0; move < Shares.size(); ++move) {
    // A move without an evaluation is drawn as even. At a height of 70, a share of 0.8 gives y 14.
    const double share = Shares[move].value_or(0.5);
    area.emplace_back(XOf(move), static_cast<int>(std::lround(size.y * (1 - share))));
  }
  area.emplace_back(size.x, size.y);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(235, 235, 235)));
  dc.DrawPolygon(static_cast<int>(area.size()), area.data());
  dc.SetPen(wxPen(wxColour(200, 60, 60)));
  dc.DrawLine(0, size.y / 2, size.x, size.y / 2);
  for (std::size_t move = 0; move < Nodes.size(); ++move) {
    // A position in a variation matches no node, and no upright line is drawn.
    if (Nodes[move] == Shown) {
      dc.SetPen(wxPen(wxColour(230, 120, 20), 2));
      dc.DrawLine(XOf(move), 0, XOf(move), size.y);
    }
  }
}

void EvaluationGraph::OnClick(wxMouseEvent& event) {
  if (Nodes.empty()) {
    return;
  }
  const int width = std::max(1, GetClientSize().x - 1);
  const auto move = static_cast<std::size_t>(
      std::lround(static_cast<double>(event.GetX()) * (Nodes.size() - 1) / width));
  Chosen(*Nodes[std::min(move, Nodes.size() - 1)]);
}

}  // namespace tarnel::gui
