#pragma once

#include <wx/panel.h>

#include <optional>

#include "model/analysis/Evaluation.hpp"

namespace tarnel::gui {

// A narrow bar beside the board, filled from White's side by White's winning chances in the
// evaluation shown; half filled without one.
class EvaluationBar : public wxPanel {
 public:
  static constexpr int kWidth = 16;

  explicit EvaluationBar(wxWindow* parent);

  // The evaluation from White's side; White's share is drawn at the bottom unless the
  // board is seen from Black's side.
  void ShowEvaluation(const std::optional<model::PositionEvaluation>& evaluation,
                      bool whiteAtBottom);
  double GetWhiteShare() const { return WhiteShare; }

 private:
  void OnPaint(wxPaintEvent& event);
  void Draw();

  double WhiteShare = 0.5;
  bool WhiteAtBottom = true;
};

}  // namespace tarnel::gui
