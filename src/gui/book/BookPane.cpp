#include "gui/book/BookPane.hpp"

#include <wx/sizer.h>

namespace tarnel::gui {

namespace {

constexpr int kMargin = 4;

wxString ShareText(double percent) { return wxString::Format("%.1f %%", percent); }

}  // namespace

BookPane::BookPane(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  Heading = new wxStaticText(this, wxID_ANY, "");
  Moves = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 110),
                         wxLC_REPORT | wxLC_SINGLE_SEL);
  Moves->AppendColumn("Move");
  Moves->AppendColumn("Share", wxLIST_FORMAT_RIGHT);
  Moves->AppendColumn("Weight", wxLIST_FORMAT_RIGHT);
  Moves->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    ChooseRow(static_cast<std::size_t>(event.GetIndex()));
  });
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(Heading, 0, wxLEFT | wxTOP, kMargin);
  sizer->Add(Moves, 1, wxEXPAND | wxALL, kMargin);
  SetSizer(sizer);
}

void BookPane::ShowMoves(const std::string& heading, const std::vector<BookRow>& rows) {
  Heading->SetLabel(wxString::FromUTF8(heading));
  Moves->DeleteAllItems();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const long item = Moves->InsertItem(static_cast<long>(k), wxString::FromUTF8(rows[k].Move));
    Moves->SetItem(item, 1, ShareText(rows[k].Percent));
    Moves->SetItem(item, 2, wxString::Format("%d", rows[k].Weight));
  }
}

std::vector<std::string> BookPane::GetRows() const {
  std::vector<std::string> rows;
  for (long item = 0; item < Moves->GetItemCount(); ++item) {
    rows.push_back((Moves->GetItemText(item, 0) + " " + Moves->GetItemText(item, 1) + " " +
                    Moves->GetItemText(item, 2))
                       .utf8_string());
  }
  return rows;
}

void BookPane::ChooseRow(std::size_t row) {
  if (Chosen && row < static_cast<std::size_t>(Moves->GetItemCount())) {
    Chosen(row);
  }
}

}  // namespace tarnel::gui
