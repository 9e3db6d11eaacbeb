/*
 * Builds the modal form for an engine match and turns its fields into a MatchRequest.
 * AskEngineMatch creates the widgets, keeps pointers to them in MatchFields and shows the dialog
 * in a loop. On OK, RequestOf reads the fields and throws a std::runtime_error with a sentence for
 * the user at the first value it cannot use. The loop hands that sentence to tell and shows the
 * same dialog again with the entries intact, so control leaves with a complete request or, on
 * cancel, with nothing.
 */
#include "gui/match/EngineMatchDialog.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>

#include <boost/algorithm/string/predicate.hpp>
#include <stdexcept>

#include "gui/engines/EngineChoices.hpp"
#include "model/clock/TimeControl.hpp"

namespace tarnel::gui {

namespace {

// The dialog's fields, in the order the Tab key goes through them: the time control first,
// since it is what changes most from match to match.
struct MatchFields {
  // The widgets belong to the dialog, which is local to AskEngineMatch, so these pointers must not
  // outlive that call.
  wxTextCtrl* control;
  wxSpinCtrl* games;
  wxTextCtrl* pgnOut;
  wxChoice* white;
  wxChoice* black;
  wxTextCtrl* openings;
  wxChoice* order;
  wxCheckBox* bothColours;
  wxCheckBox* sprt;
};

std::string Text(const wxTextCtrl* field) { return field->GetValue().utf8_string(); }

// The file name in the user's documents directory; wxFileName joins the two with the platform's
// separator.
std::string DefaultPgnPath() {
  return wxFileName(wxStandardPaths::Get().GetDocumentsDir(), "engine-match.pgn")
      .GetFullPath()
      .utf8_string();
}

// A text field with a button beside it that fills it from a file dialog.
wxTextCtrl* FileField(wxDialog& dialog, wxSizer& grid, const wxString& label, const wxString& value,
                      const wxString& wildcard, long style) {
  grid.Add(new wxStaticText(&dialog, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* field = new wxTextCtrl(&dialog, wxID_ANY, value, wxDefaultPosition, wxSize(320, -1));
  auto* browse = new wxButton(&dialog, wxID_ANY, _("Browse..."));
  // The handler runs after FileField has returned, so it copies the label, wildcard and style, and
  // refers to the dialog and field, which live as long as the button does. Cancelling the file
  // dialog leaves the field as it was.
  browse->Bind(wxEVT_BUTTON, [&dialog, field, label, wildcard, style](wxCommandEvent&) {
    wxFileDialog files(&dialog, label, "", field->GetValue(), wildcard, style);
    if (files.ShowModal() == wxID_OK) {
      field->SetValue(files.GetPath());
    }
  });
  row->Add(field, 1, wxEXPAND);
  row->Add(browse, 0, wxLEFT, 6);
  grid.Add(row, 1, wxEXPAND);
  return field;
}

wxChoice* EngineField(wxDialog& dialog, wxSizer& grid, const wxString& label,
                      const wxArrayString& names, int chosen) {
  grid.Add(new wxStaticText(&dialog, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  auto* choice = new wxChoice(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, names);
  // With no engines in the list chosen is wxNOT_FOUND, which leaves the field without a selection;
  // RequestOf refuses that.
  choice->SetSelection(chosen);
  grid.Add(choice, 1, wxEXPAND);
  return choice;
}

// Looks the engine up by the name shown in the list, so the entries must be the very names
// SetupNamed knows. Throws when there is no setup for it.
play::MatchEngine EngineOf(const EngineChoices& engines, const wxChoice* choice,
                           const model::SideControl& control) {
  const std::string name = choice->GetStringSelection().utf8_string();
  const std::optional<engine::EngineSetup> setup = engines.SetupNamed(name);
  if (!setup) {
    throw std::runtime_error(
        wxString::Format(_("The engine %s cannot be started: see Engine > Engines..."),
                         wxString::FromUTF8(name))
            .utf8_string());
  }
  return play::MatchEngine{name, *setup, control};
}

// The match the fields ask for; throws the sentence that says what cannot be used.
MatchRequest RequestOf(const MatchFields& fields, const EngineChoices& engines) {
  MatchRequest request;
  play::MatchOptions& options = request.options;
  // Read once and given to both engines, so the two sides play on the same control.
  const auto control = model::ReadSideControl(Text(fields.control));
  if (!control) {
    throw std::runtime_error(
        wxString::Format(_("\"%s\" is no time control: give seconds and the increment, such "
                           "as 60+0.5, or moves/seconds, such as 40/300."),
                         fields.control->GetValue())
            .utf8_string());
  }
  if (fields.white->GetSelection() == wxNOT_FOUND || fields.black->GetSelection() == wxNOT_FOUND) {
    throw std::runtime_error(
        _("Choose the two engines; Engine > Engines... adds them to the list.").utf8_string());
  }
  options.engines = {EngineOf(engines, fields.white, *control),
                     EngineOf(engines, fields.black, *control)};
  // Needs both engines in place: the two fields start on the same entry, so an engine playing
  // itself is an ordinary case.
  play::NameApart(options.engines);
  options.games = fields.games->GetValue();
  options.repeat = fields.bothColours->GetValue();
  options.pgnOut = Text(fields.pgnOut);
  if (options.pgnOut.empty()) {
    throw std::runtime_error(_("Name the PGN file the games are saved to.").utf8_string());
  }
  options.ratingInterval = 1;  // the standing after every game
  options.event = "Engine match";
  if (fields.sprt->GetValue()) {
    // Takes the default bounds of SprtTest; the check box's label states its bounds as fixed text
    // and has to be kept in step with them.
    options.sprt = play::SprtTest{};
  }
  // An empty field leaves both request.openings and options.openings unset, which stands for the
  // initial position.
  const std::string suite = Text(fields.openings);
  if (!suite.empty()) {
    play::OpeningsChoice openings;
    openings.file = suite;
    // The ending is compared without regard to case: "Suite.PGN" is read as PGN, while "suite.epd"
    // and "suite.txt" are both read as EPD.
    openings.format =
        boost::iends_with(suite, ".pgn") ? play::OpeningFormat::PGN : play::OpeningFormat::EPD;
    // 1 is the position of "At random" in the list AskEngineMatch fills; reordering those entries
    // changes what this test means.
    openings.random = fields.order->GetSelection() == 1;
    openings.seed = static_cast<unsigned>(wxGetUTCTimeMillis().GetLo());
    // The suite is read while the dialog can still come back, so a file that cannot be used is
    // told like a mistyped field. Only file and format matter here; the order and the seed travel
    // in options.openings.
    play::OpeningSuite read = play::ReadOpenings(openings.file, openings.format);
    if (!read.error.empty()) {
      throw std::runtime_error(read.error);
    }
    request.openings = std::move(read.openings);
    options.openings = openings;
  }
  return request;
}

}  // namespace

std::optional<MatchRequest> AskEngineMatch(wxWindow* parent, const EngineChoices& engines,
                                           const std::function<void(const std::string&)>& tell) {
  wxArrayString names;
  for (const KeptEngine& kept : engines.List().Engines()) {
    names.Add(wxString::FromUTF8(kept.name));
  }
  // Both fields start on the engine GameEngineName gives, if the list has it. With A, B and C in
  // the list and C as that engine, chosen is 2; with an engine not in the list it is 0, and with
  // an empty list wxNOT_FOUND.
  const int first = names.Index(wxString::FromUTF8(engines.GameEngineName()));
  const int chosen = first != wxNOT_FOUND ? first : (names.empty() ? wxNOT_FOUND : 0);

  wxDialog dialog(parent, wxID_ANY, _("Engine match"));
  auto* grid = new wxFlexGridSizer(2, wxSize(12, 6));
  grid->AddGrowableCol(1);
  MatchFields fields{};
  grid->Add(new wxStaticText(&dialog, wxID_ANY, _("Time control (seconds+increment)")), 0,
            wxALIGN_CENTER_VERTICAL);
  fields.control = new wxTextCtrl(&dialog, wxID_ANY, "60+0.5");
  grid->Add(fields.control, 1, wxEXPAND);
  grid->Add(new wxStaticText(&dialog, wxID_ANY, _("Games")), 0, wxALIGN_CENTER_VERTICAL);
  // The control itself holds the number between 1 and 100000, so RequestOf takes it unchecked.
  fields.games = new wxSpinCtrl(&dialog, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 1, 100000, 2);
  grid->Add(fields.games);
  fields.pgnOut =
      FileField(dialog, *grid, _("Save the games to"), wxString::FromUTF8(DefaultPgnPath()),
                "PGN files (*.pgn)|*.pgn", wxFD_SAVE);
  fields.white =
      EngineField(dialog, *grid, _("First engine (White in the first game)"), names, chosen);
  fields.black = EngineField(dialog, *grid, _("Second engine"), names, chosen);
  fields.openings =
      FileField(dialog, *grid, _("Openings (PGN or EPD; none: the initial position)"), "",
                "Opening suites (*.pgn;*.epd)|*.pgn;*.PGN;*.epd;*.EPD|All files|*",
                wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  grid->Add(new wxStaticText(&dialog, wxID_ANY, _("Openings taken")), 0, wxALIGN_CENTER_VERTICAL);
  wxArrayString orders;
  orders.Add(_("In order"));
  orders.Add(_("At random"));
  fields.order = new wxChoice(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, orders);
  fields.order->SetSelection(0);
  grid->Add(fields.order);
  // Fills the label column, so that the check box lands in the second column with the other
  // fields.
  grid->AddSpacer(0);
  fields.bothColours = new wxCheckBox(&dialog, wxID_ANY, _("Each opening with both colours"));
  fields.bothColours->SetValue(true);
  grid->Add(fields.bothColours);
  grid->AddSpacer(0);
  fields.sprt = new wxCheckBox(&dialog, wxID_ANY, _("Stop on an SPRT of elo0 0 against elo1 5"));
  grid->Add(fields.sprt);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 1, wxEXPAND | wxALL, 12);
  column->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 12);
  dialog.SetSizerAndFit(column);
  dialog.CentreOnParent();
  fields.control->SetFocus();
  fields.control->SelectAll();
  // Each failed attempt shows the same dialog object again, which keeps what was typed. Only
  // std::runtime_error is caught: a check added to RequestOf must throw that type to be told to
  // the user, as other exceptions leave this function.
  while (dialog.ShowModal() == wxID_OK) {
    try {
      return RequestOf(fields, engines);
    } catch (const std::runtime_error& error) {
      tell(error.what());
    }
  }
  return std::nullopt;
}

}  // namespace tarnel::gui
