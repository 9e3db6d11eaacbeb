/*
 * Turns the analysis into rows of plain text and draws them as wrapped words that can be clicked.
 * ShowAnalysis builds the rows and asks for a repaint when they differ. DrawLines then lays the
 * words out and records in Spots where each move landed. The mouse handlers look up Spots alone,
 * so they know only the moves drawn by the last paint. Each callback is optional and is tested
 * before it is called.
 */
#include "gui/analysis/AnalysisPane.hpp"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

#include <algorithm>
#include <sstream>

#include "base/Translation.hpp"
#include "gui/PaintTrace.hpp"
#include "model/analysis/LineText.hpp"

namespace tarnel::gui {

namespace {

constexpr int kMargin = 4;

// A move of a line's text, as opposed to its move numbers ("12.", "12...").
bool IsMoveWord(const std::string& word) { return !word.empty() && word.back() != '.'; }

// Splits at any whitespace and drops empty pieces; DrawLines puts its own space between the words.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

// The caller checks that Evaluation is set. The head has to stay two words, score and depth,
// because DrawLines passes over the first two words of a row when it looks for moves.
std::string RowHead(const AnalysisLine& line) {
  return model::EvaluationText(*line.Evaluation) + " d" + std::to_string(line.Depth);
}

}  // namespace

AnalysisPane::AnalysisPane(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  Heading = new wxStaticText(this, wxID_ANY, _("Analysis is off."));
  // A choice rather than a spin button: the spin button's icons would load the whole icon
  // theme at the start, for five numbers.
  wxArrayString counts;
  for (int count = 1; count <= Analyst::kMaxLines; ++count) {
    counts.Add(wxString::Format("%d", count));
  }
  Count = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, counts);
  // The first entry is one line, the count an Analyst starts with.
  Count->SetSelection(0);
  Count->SetToolTip(_("How many of the engine's best lines are shown"));
  Count->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
    if (LineCountChosen) {
      // Entries count from 0 and lines from 1: choosing "3" gives selection 2 and reports 3.
      LineCountChosen(event.GetSelection() + 1);
    }
  });
  Lines = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 100));
  // wxAutoBufferedPaintDC requires this style; DrawLines clears the whole background itself.
  Lines->SetBackgroundStyle(wxBG_STYLE_PAINT);
  Lines->Bind(wxEVT_PAINT, &AnalysisPane::OnPaint, this);
  Lines->Bind(wxEVT_LEFT_DOWN, &AnalysisPane::OnClick, this);
  Lines->Bind(wxEVT_RIGHT_DOWN, &AnalysisPane::OnRightClick, this);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(Heading, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, kMargin);
  top->Add(new wxStaticText(this, wxID_ANY, _("Lines")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
           kMargin);
  top->Add(Count, 0);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(top, 0, wxEXPAND | wxTOP | wxBOTTOM, 2);
  sizer->Add(Lines, 1, wxEXPAND);
  SetSizer(sizer);
}

void AnalysisPane::ShowAnalysis(const std::string& engineName, const ShownAnalysis& analysis) {
  // Counts the calls of this method, not the paints that follow.
  ++Redraws;
  std::string heading = Translated("Analysis is off.");
  if (!engineName.empty()) {
    heading = engineName;
    if (analysis.NodesPerSecond > 0) {
      heading += "  " + model::SpeedText(analysis.NodesPerSecond);
    }
  }
  // A label set anew lays the window out again, even with the same text.
  const wxString label = wxString::FromUTF8(heading);
  if (label != Heading->GetLabel()) {
    Heading->SetLabel(label);
  }
  std::vector<std::string> rows;
  rows.reserve(analysis.Lines.size());
  for (const AnalysisLine& line : analysis.Lines) {
    // A rank can be filled before the ones above it, which leaves lines without an evaluation.
    // They become empty rows rather than being skipped, so that a row's index stays the line's
    // rank.
    rows.push_back(line.Evaluation ? RowHead(line) + " " + line.Text : std::string());
  }
  if (rows != Rows) {
    Rows = std::move(rows);
    Lines->Refresh();
  }
}

// Each line: the score and depth, then the moves, wrapped at the pane's edge. The lines
// share the pane's rows alike, so that a long first line never hides the others; what does
// not fit a line's rows is left out.
void AnalysisPane::OnPaint(wxPaintEvent&) {
  DrawLines();
  TracePaintEnd("pane");
}

void AnalysisPane::DrawLines() {
  wxAutoBufferedPaintDC dc(Lines);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  dc.SetFont(GetFont());
  dc.SetTextForeground(GetForegroundColour());
  // The spots belong to one layout, and wrapping may move every word, so they are collected
  // afresh.
  Spots.clear();
  const int rowHeight = dc.GetCharHeight() + 2;
  const int space = dc.GetTextExtent(" ").x;
  const int right = Lines->GetClientSize().GetWidth() - kMargin;
  const int rows = std::max(1, (Lines->GetClientSize().GetHeight() - kMargin) / rowHeight);
  // With a height of 100 and rows of 18, (100 - 4) / 18 gives 5 rows; two lines then get 2 rows
  // each. At least one row per line is kept, even when the pane is too low for all of them.
  const int rowsPerLine = Rows.empty() ? 1 : std::max(1, rows / static_cast<int>(Rows.size()));
  int y = kMargin / 2;
  for (std::size_t line = 0; line < Rows.size(); ++line) {
    const int lastY = y + (rowsPerLine - 1) * rowHeight;
    int x = kMargin;
    std::size_t moves = 0;
    const std::vector<Word>& words = MeasuredWords(dc, line);
    for (std::size_t n = 0; n < words.size(); ++n) {
      const Word& word = words[n];
      // The first word of a line is drawn where it is even if it is wider than the pane, as
      // wrapping it would only leave an empty row.
      if (x > kMargin && x + word.Width > right) {
        if (y == lastY) {
          break;
        }
        y += rowHeight;
        x = kMargin + 2 * space;  // a line's further rows are indented
      }
      dc.DrawText(word.Text, x, y);
      // Score and depth would pass as move words, hence n >= 2. In "+0.34 d14 1. e4 e5" the spot
      // of e4 gets 1 move and that of e5 gets 2, as "1." is not counted.
      if (n >= 2 && word.IsMove) {
        Spots.push_back({wxRect(x, y, word.Width, rowHeight), line, ++moves});
      }
      x += word.Width + space;
    }
    // Continues from the last row used, so a short line leaves no gap before the next one.
    y += rowHeight;
  }
}

// Measuring text at every paint is spared by keeping the widths per row. The reference returned
// holds only until the next call, which may resize Measured or clear it.
const std::vector<AnalysisPane::Word>& AnalysisPane::MeasuredWords(wxDC& dc, std::size_t row) {
  // Widths are true for one font only, so another font discards those of all rows.
  if (MeasuredFont != dc.GetFont()) {
    MeasuredFont = dc.GetFont();
    Measured.clear();
  }
  if (Measured.size() <= row) {
    Measured.resize(row + 1);
  }
  MeasuredRow& measured = Measured[row];
  if (measured.Text == Rows[row] && !measured.Words.empty()) {
    return measured.Words;
  }
  measured.Text = Rows[row];
  measured.Words.clear();
  for (const std::string& text : Words(Rows[row])) {
    const wxString word = wxString::FromUTF8(text);
    measured.Words.push_back({word, dc.GetTextExtent(word).x, IsMoveWord(text)});
  }
  return measured.Words;
}

void AnalysisPane::OnClick(wxMouseEvent& event) {
  for (const MoveSpot& spot : Spots) {
    // Only moves answer a click; the score, the depth and the move numbers have no spot.
    if (spot.Area.Contains(event.GetPosition()) && LineChosen) {
      LineChosen(spot.Line, spot.Moves);
      return;
    }
  }
}

void AnalysisPane::OnRightClick(wxMouseEvent& event) {
  const int line = LineAt(event.GetPosition().y);
  if (line >= 0 && LineAdded) {
    LineAdded(static_cast<std::size_t>(line));
  }
}

// Goes by height alone, so a click beside the moves also finds the line. GetBottom is the last
// pixel inside the area, so rows that touch do not overlap. Gives -1 where no move is drawn at
// that height.
int AnalysisPane::LineAt(int y) const {
  for (const MoveSpot& spot : Spots) {
    if (y >= spot.Area.GetTop() && y <= spot.Area.GetBottom()) {
      return static_cast<int>(spot.Line);
    }
  }
  return -1;
}

}  // namespace tarnel::gui
