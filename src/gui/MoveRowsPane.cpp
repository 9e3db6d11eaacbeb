#include "gui/MoveRowsPane.hpp"

#include <wx/sizer.h>

#include "gui/board/BoardPanel.hpp"
#include "model/notation/San.hpp"

namespace tarnel::gui {

namespace {

constexpr int kMargin = 4;
constexpr std::size_t kListPlace = 1;  // in the pane's sizer, under the heading

}  // namespace

void PlayChosenMove(wxWindow& frame, BoardPanel& board, model::Game& game,
                    const model::ChessMove& move) {
  board.PlayText(model::notation::ToSan(game.GetPosition(), move));
  frame.CallAfter([&board] { board.SetFocus(); });
}

MoveRowsPane::MoveRowsPane(wxWindow* parent, const std::vector<Column>& columns)
    : wxPanel(parent, wxID_ANY), Columns(columns) {
  Heading = new wxStaticText(this, wxID_ANY, "");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(Heading, 0, wxLEFT | wxTOP, kMargin);
  sizer->AddSpacer(110 + 2 * kMargin);  // kListPlace, until the list is made
  SetSizer(sizer);
}

// The list is made when it first has rows to show: its column headings cost the toolkit a
// bold font and a tree view of their own, which a start whose panes stay hidden does without.
void MoveRowsPane::MakeList() {
  Moves = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 110),
                         wxLC_REPORT | wxLC_SINGLE_SEL);
  for (const Column& column : Columns) {
    Moves->AppendColumn(wxGetTranslation(column.Title), column.Format, column.Width);
  }
  Moves->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    ChooseRow(static_cast<std::size_t>(event.GetIndex()));
  });
  wxSizer* sizer = GetSizer();
  sizer->Remove(kListPlace);
  sizer->Insert(kListPlace, Moves, 1, wxEXPAND | wxALL, kMargin);
  Layout();
}

void MoveRowsPane::ShowRows(const std::string& heading,
                            const std::vector<std::vector<std::string>>& rows) {
  Heading->SetLabel(wxString::FromUTF8(heading));
  if (Moves == nullptr) {
    MakeList();
  }
  Moves->DeleteAllItems();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const long item = Moves->InsertItem(static_cast<long>(k), wxString::FromUTF8(rows[k][0]));
    for (std::size_t column = 1; column < rows[k].size(); ++column) {
      Moves->SetItem(item, static_cast<int>(column), wxString::FromUTF8(rows[k][column]));
    }
  }
}

std::vector<std::string> MoveRowsPane::GetRows() const {
  std::vector<std::string> rows;
  if (Moves == nullptr) {
    return rows;
  }
  for (long item = 0; item < Moves->GetItemCount(); ++item) {
    wxString row = Moves->GetItemText(item, 0);
    for (int column = 1; column < Moves->GetColumnCount(); ++column) {
      row += " " + Moves->GetItemText(item, column);
    }
    rows.push_back(row.utf8_string());
  }
  return rows;
}

void MoveRowsPane::ChooseRow(std::size_t row) {
  if (Chosen && Moves != nullptr && row < static_cast<std::size_t>(Moves->GetItemCount())) {
    Chosen(row);
  }
}

}  // namespace tarnel::gui
