/*
 * Shows how far an analysis has come in a row that appears with Begin and goes with End. The
 * gauge's range doubles as the count of positions, so Begin has to set it before Tell reads it
 * back.
 */
#include "gui/analysis/AnalysisProgress.hpp"

#include <wx/sizer.h>

#include <algorithm>

namespace tarnel::gui {

AnalysisProgress::AnalysisProgress(wxWindow* parent)
    : wxPanel(parent),
      Text(new wxStaticText(this, wxID_ANY, "")),
      Bar(new wxGauge(this, wxID_ANY, 1)),
      CancelButton(new wxButton(this, wxID_CANCEL, "Cancel")) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(Text, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
  row->Add(Bar, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(CancelButton, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 2);
  SetSizer(row);
  CancelButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (Cancelled) {
      Cancelled();
    }
  });
  wxPanel::Hide();
}

void AnalysisProgress::Begin(int positions) {
  // The range stays at least 1, even for no positions.
  Bar->SetRange(std::max(1, positions));
  Tell(0);
  ShowRow(true);
}

void AnalysisProgress::Tell(int done) {
  const int positions = Bar->GetRange();
  Bar->SetValue(std::clamp(done, 0, positions));
  // The position named is the one being searched: with 40 positions, 0 done reads "1 of 40", and
  // 40 done stays at "40 of 40".
  Text->SetLabel(wxString::Format("Analysing the game: position %d of %d",
                                  std::min(done + 1, positions), positions));
  Layout();
}

void AnalysisProgress::End() { ShowRow(false); }

void AnalysisProgress::ShowRow(bool show) {
  if (IsShown() != show) {
    Show(show);
    // The parent shares out its space anew, as the row now takes some or gives it back.
    GetParent()->Layout();
  }
}

}  // namespace tarnel::gui
