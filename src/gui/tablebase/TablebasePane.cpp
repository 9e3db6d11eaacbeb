/*
 * Turns moves and their results into two-column text rows, in the order given, and leaves the
 * listing to MoveRowsPane.
 */
#include "gui/tablebase/TablebasePane.hpp"

namespace tarnel::gui {

namespace {

constexpr int kResultWidth = 200;

}  // namespace

TablebasePane::TablebasePane(wxWindow* parent)
    : MoveRowsPane(parent, {{wxTRANSLATE("Move"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE},
                            {wxTRANSLATE("Result"), wxLIST_FORMAT_LEFT, kResultWidth}}) {}

void TablebasePane::ShowMoves(const std::string& heading, const std::vector<TablebaseRow>& rows) {
  std::vector<std::vector<std::string>> texts;
  for (const TablebaseRow& row : rows) {
    texts.push_back({row.Move, row.Result});
  }
  ShowRows(heading, texts);
}

}  // namespace tarnel::gui
