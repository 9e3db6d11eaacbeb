/*
 * Lets the user pick an engine to analyse beside the first one, and runs it in a pane of its own.
 * The work is done by a LiveAnalysis over the same board and session. Choose offers the engines in
 * a list and, by the row chosen, starts one or stops the one running.
 */
#include "gui/analysis/SecondAnalysis.hpp"

#include <wx/choicdlg.h>
#include <wx/msgdlg.h>

#include "gui/board/BoardPanel.hpp"
#include "gui/engines/EngineChoices.hpp"

namespace tarnel::gui {

// The null bar keeps this analysis away from the evaluation bar and the board's arrow. The pane is
// a child window, which wxWidgets destroys with its parent.
SecondAnalysis::SecondAnalysis(wxWindow* parent, BoardPanel& board, play::GameSession& session)
    : Board(board),
      Session(session),
      Lines(new AnalysisPane(parent)),
      Live(std::make_unique<LiveAnalysis>(board, session, *Lines, nullptr)) {
  Lines->Hide();  // shown while its engine analyses
}

// The engines kept, and while one analyses, a last row that stops it.
void SecondAnalysis::Choose(wxWindow* parent, const EngineChoices& engines) {
  const std::vector<std::string> names = engines.Names();
  wxArrayString rows;
  for (const std::string& name : names) {
    rows.Add(wxString::FromUTF8(name));
  }
  if (IsRunning()) {
    rows.Add(_("Stop the second analysis"));
  }
  if (rows.empty()) {
    wxMessageBox(_("No engine is kept: add one in Engine > Engines... first."),
                 _("Second analysis engine"), wxOK | wxICON_INFORMATION, parent);
    return;
  }
  wxSingleChoiceDialog dialog(parent, _("The engine that analyses beside the first one:"),
                              _("Second analysis engine"), rows);
  if (dialog.ShowModal() != wxID_OK) {
    return;
  }
  const std::size_t row = static_cast<std::size_t>(dialog.GetSelection());
  // The names fill the first rows in their own order, so a row past them can be nothing but the
  // stop row: with two engines, 0 and 1 start one and 2 stops.
  if (row >= names.size()) {
    Live->Stop();
    return;
  }
  auto setup = engines.SetupNamed(names[row]);
  if (!setup) {
    Board.ShowNotice(_("The engine cannot be started as it is kept.").utf8_string());
    return;
  }
  // Whether the game is Chess960 depends on the session and not on the engine kept, so it is set
  // on the setup before each start.
  setup->chess960 = Session.GetRecord().IsChess960();
  Live->Start(*setup);
}

}  // namespace tarnel::gui
