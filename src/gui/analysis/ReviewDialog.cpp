/*
 * Builds the form for a review's settings, turns what was entered into a ReviewChoice, and shows
 * the figures afterwards. The constructor lays out the controls in rows, with those for a database
 * added on request. Choice reads them back, checking the entries that depend on each other, and
 * gives either the options or a sentence on what is wrong. ShowReviewSummary stands apart from the
 * dialog and opens a window that destroys itself.
 */
#include "gui/analysis/ReviewDialog.hpp"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "gui/analysis/WholeGameAnalysis.hpp"
#include "model/analysis/ReviewSummary.hpp"

namespace tarnel::gui {

namespace {

// Ranges from 1 to 100 in steps of 1, with one decimal, so that 12.5 can be typed though the
// arrows move by whole points.
wxSpinCtrlDouble* Percent(wxWindow* parent, double value) {
  auto* spin = new wxSpinCtrlDouble(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                    wxSP_ARROW_KEYS, 1, 100, value, 1);
  spin->SetDigits(1);
  return spin;
}

// Adds exactly two cells, the label and a box with one or two controls, because the grid has two
// columns; a lone cell would shift all the rows after it.
void Row(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxWindow* first,
         wxWindow* second = nullptr) {
  grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  auto* cells = new wxBoxSizer(wxHORIZONTAL);
  cells->Add(first, 0, wxALIGN_CENTER_VERTICAL);
  if (second != nullptr) {
    cells->Add(second, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
  }
  grid->Add(cells, 0, wxEXPAND);
}

}  // namespace

ReviewDialog::ReviewDialog(wxWindow* parent, const wxString& title,
                           const std::vector<std::string>& engines, bool forDatabase)
    : wxDialog(parent, wxID_ANY, title) {
  const play::ReviewOptions defaults;
  auto* grid = new wxFlexGridSizer(2, 6, 12);
  // The seconds come first, to take the focus: most reviews change only them.
  Seconds = new wxTextCtrl(this, wxID_ANY, "0.5");
  // wxRB_GROUP opens a new group, and the radio buttons created after it without the flag join it.
  // The order of creation therefore decides which buttons exclude each other, here and in the
  // pairs below.
  ByTime =
      new wxRadioButton(this, wxID_ANY, _("Seconds"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  Row(grid, this, _("Seconds for each position:"), Seconds, ByTime);
  Depth = new wxSpinCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                         99, 18);
  ByDepth = new wxRadioButton(this, wxID_ANY, _("Depth"));
  Row(grid, this, _("Or a depth for each position:"), Depth, ByDepth);
  ByTime->SetValue(true);
  Engine = new wxChoice(this, wxID_ANY);
  for (const std::string& name : engines) {
    Engine->Append(wxString::FromUTF8(name));
  }
  // With no engines nothing is selected, and Choice then leaves the engine's name empty.
  Engine->SetSelection(engines.empty() ? wxNOT_FOUND : 0);
  Row(grid, this, _("Engine:"), Engine);
  // Choice casts the selected index straight to play::ReviewedSides, so these entries must stay in
  // the order of that enum's values.
  Sides = new wxChoice(this, wxID_ANY);
  Sides->Append(_("Both sides"));
  Sides->Append(_("White"));
  Sides->Append(_("Black"));
  Sides->SetSelection(0);
  Row(grid, this, _("Judge the moves of:"), Sides);
  FirstMove = new wxSpinCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                             1, 999, 1);
  // Its range starts at 0, unlike the first move's, because 0 stands for the end of the game.
  LastMove = new wxSpinCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                            0, 999, 0);
  Row(grid, this, _("From move, to move (0: the end):"), FirstMove, LastMove);
  // The three thresholds start from the defaults of ReviewOptions, so a change there shows here
  // too.
  Dubious = Percent(this, defaults.Thresholds.Dubious);
  Row(grid, this, _("Winning chances lost for ?! (%):"), Dubious);
  Mistake = Percent(this, defaults.Thresholds.Mistake);
  Row(grid, this, _("Winning chances lost for ? (%):"), Mistake);
  Blunder = Percent(this, defaults.Thresholds.Blunder);
  Row(grid, this, _("Winning chances lost for ?? (%):"), Blunder);
  BetterLine = new wxCheckBox(this, wxID_ANY, _("Add the better line, in half-moves at most:"));
  BetterLine->SetValue(true);
  BetterLinePlies = new wxSpinCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                   wxSP_ARROW_KEYS, 1, 99, 99);
  Row(grid, this, _("Better line:"), BetterLine, BetterLinePlies);
  Keep = new wxRadioButton(this, wxID_ANY, _("Keep"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  Replace = new wxRadioButton(this, wxID_ANY, _("Replace"));
  Keep->SetValue(true);
  Row(grid, this, _("The game's own evaluations and glyphs:"), Keep, Replace);
  // Without a database these pointers stay null, which Choice relies on to tell the two forms
  // apart.
  if (forDatabase) {
    AllGames =
        new wxRadioButton(this, wxID_ANY, _("All"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    Filtered = new wxRadioButton(this, wxID_ANY, _("Those the filter shows"));
    AllGames->SetValue(true);
    Row(grid, this, _("Games:"), AllGames, Filtered);
    InPlace = new wxRadioButton(this, wxID_ANY, _("Back into the file"), wxDefaultPosition,
                                wxDefaultSize, wxRB_GROUP);
    ToNewFile = new wxRadioButton(this, wxID_ANY, _("Into a new file"));
    InPlace->SetValue(true);
    Row(grid, this, _("Write them:"), InPlace, ToNewFile);
    NewFile =
        new wxFilePickerCtrl(this, wxID_ANY, "", _("Annotated games"), _("PGN files (*.pgn)|*.pgn"),
                             wxDefaultPosition, wxDefaultSize, wxFLP_SAVE | wxFLP_USE_TEXTCTRL);
    Row(grid, this, _("New file:"), NewFile);
  }
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 1, wxEXPAND | wxALL, 12);
  sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(sizer);
  Seconds->SetFocus();
}

// Sets wrong just when it returns nothing; on success the caller's string is left as it was.
std::optional<ReviewChoice> ReviewDialog::Choice(std::string& wrong) const {
  ReviewChoice choice;
  play::ReviewOptions& options = choice.Options;
  // Either the time or the depth is filled in, and the other limit keeps its default. The text of
  // the seconds is not checked when the depth is chosen.
  if (ByTime->GetValue()) {
    const auto perPosition = ParseSecondsPerPosition(Seconds->GetValue().utf8_string());
    if (!perPosition) {
      wrong = "The time for each position must be a number of seconds above zero.";
      return std::nullopt;
    }
    options.PerPosition.moveTime = *perPosition;
  } else {
    options.PerPosition.depth = Depth->GetValue();
  }
  options.Sides = static_cast<play::ReviewedSides>(Sides->GetSelection());
  options.FirstMove = FirstMove->GetValue();
  options.LastMove = LastMove->GetValue();
  // The zero is let through first: from 20 to 0 means from move 20 to the end, while from 20 to 10
  // is refused.
  if (options.LastMove != 0 && options.LastMove < options.FirstMove) {
    wrong = "The last move to judge comes before the first.";
    return std::nullopt;
  }
  options.Thresholds = {Dubious->GetValue(), Mistake->GetValue(), Blunder->GetValue()};
  // Equal limits pass, falling ones do not: 10, 10, 20 is accepted and 10, 5, 20 refused.
  if (options.Thresholds.Dubious > options.Thresholds.Mistake ||
      options.Thresholds.Mistake > options.Thresholds.Blunder) {
    wrong =
        "A dubious move must lose no more than a mistake, and a mistake no more than a "
        "blunder.";
    return std::nullopt;
  }
  // A cleared box is passed on as a length of 0, a value the spin control itself cannot give.
  options.BetterLinePlies = BetterLine->GetValue() ? BetterLinePlies->GetValue() : 0;
  options.ReplaceAnnotations = Replace->GetValue();
  if (Engine->GetSelection() != wxNOT_FOUND) {
    choice.Engine = Engine->GetStringSelection().utf8_string();
  }
  // One pointer is enough to test, since the database's controls are created together.
  if (Filtered != nullptr) {
    choice.FilteredOnly = Filtered->GetValue();
    if (ToNewFile->GetValue()) {
      choice.OutputPath = NewFile->GetPath().utf8_string();
      // An empty path would mean writing back into the database's file, the opposite of what was
      // chosen, so it is refused here.
      if (choice.OutputPath.empty()) {
        wrong = "Choose the new file the annotated games are written to.";
        return std::nullopt;
      }
    }
  }
  return choice;
}

}  // namespace tarnel::gui

namespace tarnel::gui {

// The window is made on the heap and outlives this call, which returns at once. The figures are
// turned into text here, so summary need not live on.
void ShowReviewSummary(wxWindow* parent, const std::string& engine,
                       const model::ReviewSummary& summary) {
  auto* window = new wxDialog(parent, wxID_ANY, _("Review"));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(window, wxID_ANY, wxString::FromUTF8(engine + ":")), 0, wxALL, 12);
  for (model::COLOR side : {model::WHITE, model::BLACK}) {
    // A side without counted moves gets no line, as when just the other side was judged.
    if (summary.Of(side).Moves > 0) {
      sizer->Add(
          new wxStaticText(window, wxID_ANY,
                           wxString::FromUTF8(model::SideSummaryText(side, summary.Of(side)))),
          0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
    }
  }
  sizer->Add(window->CreateButtonSizer(wxOK), 0, wxEXPAND | wxALL, 8);
  window->SetSizerAndFit(sizer);
  // A wxDialog shown without ShowModal is merely hidden by its OK button and its close box, so
  // both are bound to Destroy; otherwise each review would leave a hidden window behind until the
  // parent goes.
  window->Bind(
      wxEVT_BUTTON, [window](wxCommandEvent&) { window->Destroy(); }, wxID_OK);
  window->Bind(wxEVT_CLOSE_WINDOW, [window](wxCloseEvent&) { window->Destroy(); });
  window->Show();
}

}  // namespace tarnel::gui
