/*
 * Keeps White's share of the bar and the side it grows from, and repaints only when ShowEvaluation
 * changes one of them.
 */
#include "gui/analysis/EvaluationBar.hpp"

#include <wx/dcbuffer.h>

#include <cmath>

#include "gui/PaintTrace.hpp"

namespace tarnel::gui {

EvaluationBar::EvaluationBar(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  SetMinSize(wxSize(kWidth, -1));
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &EvaluationBar::OnPaint, this);
}

void EvaluationBar::ShowEvaluation(const std::optional<model::PositionEvaluation>& evaluation,
                                   bool whiteAtBottom) {
  // Without an evaluation the bar stands at one half, as for even chances.
  const double share = evaluation ? model::BarShare(*evaluation) : 0.5;
  if (share == WhiteShare && whiteAtBottom == WhiteAtBottom) {
    return;
  }
  WhiteShare = share;
  WhiteAtBottom = whiteAtBottom;
  Refresh();
}

void EvaluationBar::OnPaint(wxPaintEvent&) {
  Draw();
  TracePaintEnd("bar");
}

void EvaluationBar::Draw() {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  // A share of 0.75 in a bar 400 high gives 300 pixels, which start at y 100 with White at the
  // bottom and at y 0 otherwise.
  const int white = static_cast<int>(std::lround(size.y * WhiteShare));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(40, 40, 40)));
  dc.DrawRectangle(0, 0, size.x, size.y);
  // White's share is white, not the window's grey, within a frame that sets the bar apart.
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(0, WhiteAtBottom ? size.y - white : 0, size.x, white);
  dc.SetPen(wxPen(wxColour(200, 60, 60)));
  dc.DrawLine(0, size.y / 2, size.x, size.y / 2);
  // The frame comes last, with no fill, so that neither the white part nor the middle line covers
  // it.
  dc.SetPen(wxPen(wxColour(110, 110, 110)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(0, 0, size.x, size.y);
}

}  // namespace tarnel::gui
