#pragma once

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/analysis/Analyst.hpp"

namespace tarnel::gui {

// The engine's lines under the move list: a heading with the engine and its speed, the count
// of lines to search, and each line with its score from White's side, its depth and its
// moves. A click on a move of a line enters the line up to that move into the game and shows
// it there; a right click on a line adds all of it as a variation.
class AnalysisPane : public wxPanel {
 public:
  explicit AnalysisPane(wxWindow* parent);

  void OnLineCount(std::function<void(int)> chosen) { LineCountChosen = std::move(chosen); }
  // The line's rank from 0 and how many of its moves to show (all for a right click).
  void OnLineChosen(std::function<void(std::size_t, std::size_t)> chosen) {
    LineChosen = std::move(chosen);
  }
  void OnAddLine(std::function<void(std::size_t)> chosen) { LineAdded = std::move(chosen); }

  // What the pane shows: the engine's name (empty while none analyses) and its lines.
  void ShowAnalysis(const std::string& engineName, const ShownAnalysis& analysis);
  // The rows as drawn, one text per line ("+0.34 d14 1. e4 e5"), for whoever reads the pane.
  const std::vector<std::string>& GetRows() const { return Rows; }
  wxString GetHeading() const { return Heading->GetLabel(); }
  int GetLineCount() const { return Count->GetSelection() + 1; }
  int CountRedraws() const { return Redraws; }

 private:
  // Where a move of a line is drawn.
  struct MoveSpot {
    wxRect Area;
    std::size_t Line;
    std::size_t Moves;  // how many of the line's moves lead to the position after it
  };
  // A word of a row as drawn, measured once for as long as its row's text stays.
  struct Word {
    wxString Text;
    int Width;
    bool IsMove;
  };
  struct MeasuredRow {
    std::string Text;
    std::vector<Word> Words;
  };

  void OnPaint(wxPaintEvent& event);
  void DrawLines();
  const std::vector<Word>& MeasuredWords(wxDC& dc, std::size_t row);
  void OnClick(wxMouseEvent& event);
  void OnRightClick(wxMouseEvent& event);
  int LineAt(int y) const;

  wxStaticText* Heading;
  wxChoice* Count;
  wxWindow* Lines;
  std::vector<std::string> Rows;
  std::vector<MeasuredRow> Measured;
  wxFont MeasuredFont;
  std::vector<MoveSpot> Spots;
  int Redraws = 0;
  std::function<void(int)> LineCountChosen;
  std::function<void(std::size_t, std::size_t)> LineChosen;
  std::function<void(std::size_t)> LineAdded;
};

}  // namespace tarnel::gui
