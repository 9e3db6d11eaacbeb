/*
 * Plots the winning chances along the game's main line and lets a click choose a move. Follow
 * walks the line and fills Nodes and Shares, which run in parallel with one entry per move;
 * drawing and clicking both index them. Nodes holds pointers into the game, so Follow has to run
 * again after the game changes, before the next paint or click uses them.
 */
#include "gui/analysis/EvaluationGraph.hpp"

#include <wx/dcbuffer.h>

#include <cmath>

#include "model/notation/CommentCommands.hpp"
#include "model/notation/Nag.hpp"

namespace tarnel::gui {

EvaluationGraph::EvaluationGraph(wxWindow* parent,
                                 std::function<void(const model::GameState&)> chosen)
    : wxPanel(parent, wxID_ANY), Chosen(std::move(chosen)) {
  SetMinSize(wxSize(-1, kHeight));
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &EvaluationGraph::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &EvaluationGraph::OnClick, this);
}

// Takes the first of the next states at each step, so variations are left out, as is the root,
// which no move leads to. Returns whether at least one move carries an evaluation in its comments.
bool EvaluationGraph::Follow(const model::Game& game) {
  Nodes.clear();
  Shares.clear();
  bool any = false;
  for (const model::GameState* node = &game.Root(); !node->NextStates.empty();) {
    node = node->NextStates.front();
    Nodes.push_back(node);
    const auto evaluation = model::notation::ReadEval(node->Comments);
    // A move without an evaluation keeps its entry, so that the indices match Nodes; it is drawn
    // at even chances.
    Shares.push_back(evaluation ? std::optional<double>(model::BarShare(*evaluation))
                                : std::nullopt);
    any = any || evaluation.has_value();
  }
  Shown = &game.Current();
  Refresh();
  return any;
}

// Spreads the moves from the first pixel to the last: 5 moves in a width of 401 stand at 0, 100,
// 200, 300 and 400. A single move goes in the middle, which also avoids dividing by zero.
int EvaluationGraph::XOf(std::size_t move, int width) const {
  return Nodes.size() < 2 ? width / 2 : static_cast<int>(move * (width - 1) / (Nodes.size() - 1));
}

// Pixels count downwards, so a share of 0.75 in a height of 80 gives y 20.
int EvaluationGraph::YOf(double share, int height) {
  return static_cast<int>(std::lround(height * (1 - share)));
}

void EvaluationGraph::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc, GetClientSize());
}

// White's share below the curve, Black's above; the position shown as an upright line.
void EvaluationGraph::Draw(wxDC& dc, wxSize size) const {
  dc.SetBackground(wxBrush(kBackground));
  dc.Clear();
  // The two bottom corners close the curve into an area that can be filled.
  std::vector<wxPoint> area{wxPoint(0, size.y)};
  for (std::size_t move = 0; move < Shares.size(); ++move) {
    area.emplace_back(XOf(move, size.x), YOf(Shares[move].value_or(0.5), size.y));
  }
  area.emplace_back(size.x, size.y);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(235, 235, 235)));
  dc.DrawPolygon(static_cast<int>(area.size()), area.data());
  DrawScale(dc, size);
  for (std::size_t move = 0; move < Nodes.size(); ++move) {
    // Compared by address: no line is drawn while the root or a position inside a variation is
    // shown.
    if (Nodes[move] == Shown) {
      dc.SetPen(wxPen(wxColour(230, 120, 20), 2));
      dc.DrawLine(XOf(move, size.x), 0, XOf(move, size.x), size.y);
    }
  }
  DrawMistakes(dc, size);
}

// Even chances as a line across, and dotted lines at the chances of one and three pawns
// for either side, each labelled at the left on a patch of the background.
void EvaluationGraph::DrawScale(wxDC& dc, wxSize size) const {
  dc.SetPen(wxPen(wxColour(200, 60, 60)));
  dc.DrawLine(0, size.y / 2, size.x, size.y / 2);
  dc.SetFont(wxFont(wxFontInfo(7)));
  dc.SetTextForeground(kLabelColour);
  dc.SetTextBackground(kBackground);
  // DrawText fills the patch behind a label only in solid mode; it is set back to transparent
  // after the loop.
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  for (const int pawns : kGridPawns) {
    const int y = YOf(model::BarShare(GridEvaluation(pawns)), size.y);
    dc.SetPen(wxPen(wxColour(128, 128, 128), 1, wxPENSTYLE_DOT));
    dc.DrawLine(0, y, size.x, y);
    // The sign is put in by hand, with a true minus, so the number is formatted without its own.
    const wxString label =
        wxString::FromUTF8(pawns > 0 ? "+" : "\u2212") + wxString::Format("%d", std::abs(pawns));
    dc.DrawText(label, 2, y - dc.GetTextExtent(label).y / 2);
  }
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

model::PositionEvaluation EvaluationGraph::GridEvaluation(int pawns) {
  model::PositionEvaluation evaluation;
  // The value is in hundredths of a pawn: 3 pawns give 300, and -1 gives -100, in Black's favour.
  evaluation.Value = pawns * 100;
  return evaluation;
}

// The first of the node's marks that has a colour decides; null means no dot. The colours are
// static, so the pointer stays valid after the return.
const wxColour* EvaluationGraph::MistakeColour(const model::GameState& node) {
  static const wxColour dubious(230, 200, 40), mistake(240, 130, 30), blunder(210, 30, 30);
  for (const int nag : node.Nags) {
    switch (nag) {
      case model::notation::kDubiousMove:
        return &dubious;
      case model::notation::kMistake:
        return &mistake;
      case model::notation::kBlunder:
        return &blunder;
    }
  }
  return nullptr;
}

// A dot on the curve at each move marked "?!", "?" or "??", in a colour for each.
void EvaluationGraph::DrawMistakes(wxDC& dc, wxSize size) const {
  for (std::size_t move = 0; move < Nodes.size(); ++move) {
    const wxColour* colour = MistakeColour(*Nodes[move]);
    if (colour == nullptr) {
      continue;
    }
    dc.SetPen(wxPen(wxColour(30, 30, 30)));
    dc.SetBrush(wxBrush(*colour));
    dc.DrawCircle(MistakeAt(move, size), kDotRadius);
  }
}

// Uses the same scaling and the same default share as the curve, so that the dot sits on it.
wxPoint EvaluationGraph::MistakeAt(std::size_t move, wxSize size) const {
  return wxPoint(XOf(move, size.x), YOf(Shares[move].value_or(0.5), size.y));
}

void EvaluationGraph::OnClick(wxMouseEvent& event) {
  if (Nodes.empty()) {
    return;
  }
  const int width = std::max(1, GetClientSize().x - 1);
  // The inverse of XOf, rounded to the nearest move: with 5 moves and a width of 400 here, x 130
  // gives 1.3 and so index 1.
  const auto move = static_cast<std::size_t>(
      std::lround(static_cast<double>(event.GetX()) * (Nodes.size() - 1) / width));
  // The index is capped at the last move, in case the click falls beyond the scale.
  Chosen(*Nodes[std::min(move, Nodes.size() - 1)]);
}

}  // namespace tarnel::gui
