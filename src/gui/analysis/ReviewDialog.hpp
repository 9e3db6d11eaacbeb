#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/filepicker.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "play/review/ReviewOptions.hpp"

namespace tarnel::gui {

// What the review dialog was told: the review's options, the engine by its name, and for
// the games of a database which of them and where they are written.
struct ReviewChoice {
  play::ReviewOptions Options;
  std::string Engine;
  bool FilteredOnly = false;
  std::string OutputPath;  // empty: back into the database's file
};

// Game > Analyse game and Database > Annotate games: the engine, seconds or a depth for each
// position, which side's moves and which of them are judged, the winning chances a
// dubious move, a mistake and a blunder lose, whether and how long a better line is added,
// and whether the game's own annotations are kept; for a database also which games and
// where they go.
class ReviewDialog : public wxDialog {
 public:
  // engines: the names to choose from, the one first chosen first. forDatabase adds the
  // games' choices.
  ReviewDialog(wxWindow* parent, const wxString& title, const std::vector<std::string>& engines,
               bool forDatabase);

  // The options given, or the sentence that tells what is wrong with them.
  std::optional<ReviewChoice> Choice(std::string& wrong) const;

 private:
  wxTextCtrl* Seconds;
  wxRadioButton* ByTime;
  wxRadioButton* ByDepth;
  wxSpinCtrl* Depth;
  wxChoice* Engine;
  wxChoice* Sides;
  wxSpinCtrl* FirstMove;
  wxSpinCtrl* LastMove;
  wxSpinCtrlDouble* Dubious;
  wxSpinCtrlDouble* Mistake;
  wxSpinCtrlDouble* Blunder;
  wxCheckBox* BetterLine;
  wxSpinCtrl* BetterLinePlies;
  wxRadioButton* Keep;
  wxRadioButton* Replace;
  wxRadioButton* AllGames = nullptr;
  wxRadioButton* Filtered = nullptr;
  wxRadioButton* InPlace = nullptr;
  wxRadioButton* ToNewFile = nullptr;
  wxFilePickerCtrl* NewFile = nullptr;
};

}  // namespace tarnel::gui

namespace tarnel::model {
struct ReviewSummary;
}

namespace tarnel::gui {

// The figures of each side after a review, in a window of their own that leaves the board
// free; closed with its button.
void ShowReviewSummary(wxWindow* parent, const std::string& engine,
                       const model::ReviewSummary& summary);

}  // namespace tarnel::gui
