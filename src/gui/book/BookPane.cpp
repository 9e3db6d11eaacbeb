/*
 * Turns book moves into rows of text, which ShowMoves hands with the heading to the base pane for
 * display.
 */
#include "gui/book/BookPane.hpp"

namespace tarnel::gui {

namespace {

// One decimal is kept: 45.16 becomes "45.2 %".
std::string ShareText(double percent) { return wxString::Format("%.1f %%", percent).utf8_string(); }

}  // namespace

BookPane::BookPane(wxWindow* parent)
    : MoveRowsPane(parent, {{wxTRANSLATE("Move"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE},
                            {wxTRANSLATE("Share"), wxLIST_FORMAT_RIGHT, wxLIST_AUTOSIZE},
                            {wxTRANSLATE("Weight"), wxLIST_FORMAT_RIGHT, wxLIST_AUTOSIZE}}) {}

void BookPane::ShowMoves(const std::string& heading, const std::vector<BookRow>& rows) {
  std::vector<std::vector<std::string>> texts;
  for (const BookRow& row : rows) {
    // The cells follow the order of the constructor's columns.
    texts.push_back({row.Move, ShareText(row.Percent), std::to_string(row.Weight)});
  }
  ShowRows(heading, texts);
}

}  // namespace tarnel::gui
