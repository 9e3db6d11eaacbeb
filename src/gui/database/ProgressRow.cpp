/*
 * Switches one row between two states, running with a bar and Cancel, and done with a sentence
 * alone; whether Cancel is shown is itself the record that Running reads.
 */
#include "gui/database/ProgressRow.hpp"

#include <wx/sizer.h>

#include "base/DisplayText.hpp"

namespace tarnel::gui {

namespace {

constexpr int kBarRange = 1000;

}  // namespace

ProgressRow::ProgressRow(wxWindow* parent, std::function<void()> cancel)
    : wxPanel(parent),
      Label(new wxStaticText(this, wxID_ANY, "")),
      Bar(new wxGauge(this, wxID_ANY, kBarRange)),
      Cancel(new wxButton(this, wxID_CANCEL, _("Cancel"))) {
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(Label, 1, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(4));
  sizer->Add(Bar, 1, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(4));
  sizer->Add(Cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(4));
  SetSizer(sizer);
  Cancel->Bind(wxEVT_BUTTON, [cancel](wxCommandEvent&) { cancel(); });
  ShowDone("");
}

void ProgressRow::ShowProgress(const std::string& what, std::uint64_t done, std::uint64_t total) {
  Label->SetLabel(wxString::FromUTF8(PrintableText(what)));
  // Multiplied before dividing, since whole numbers would otherwise give 0 until the end: 250 of
  // 2000 is 250000 / 2000 = 125 of 1000. A total of 0 leaves the bar empty.
  Bar->SetValue(total == 0 ? 0 : static_cast<int>(done * kBarRange / total));
  Bar->Show();
  Cancel->Show();
  Layout();
}

void ProgressRow::ShowDone(const std::string& sentence) {
  Label->SetLabel(wxString::FromUTF8(PrintableText(sentence)));
  Bar->Hide();
  Cancel->Hide();
  // The sizer skips hidden windows, so the label gets their room only with a new layout.
  Layout();
}

}  // namespace tarnel::gui
