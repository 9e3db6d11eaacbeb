#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <optional>
#include <string>

#include "model/setup/PositionSetup.hpp"

namespace tarnel::gui {

class SetupBoard;

// What the user does with the position set up.
enum class SETUP_DONE { PLAY_WHITE, PLAY_BLACK, LOOK, COPY_FEN };

// Game > Set up position...: the editor's board and palette, the fields of the position
// besides its pieces, and its FEN, each following the others. A position that cannot be
// played is told in a sentence below the FEN, and refused when the user is done with it.
class SetupDialog : public wxDialog {
 public:
  // Opens on the position of a valid FEN; the pieces are drawn from that sheet, or as
  // plain discs when it is empty.
  SetupDialog(wxWindow* parent, const std::string& fen, const std::string& piecesSheet);

  // After ShowModal gave wxID_OK: what the user chose, and the position it is for.
  SETUP_DONE GetDone() const { return Done; }
  std::string GetFen() const;
  // The number of the Chess960 starting position set up with the Chess960 row, while the
  // board still shows it; none otherwise.
  std::optional<int> GetChess960() const;

 private:
  wxSizer* EditButtons();
  wxSizer* PositionFields();
  wxSizer* DoneButtons();
  wxSizer* Chess960Row();
  void SetUpChess960(int number);
  // The controls follow the position; the FEN text too unless it is being typed.
  void FollowPosition(bool rewriteFen);
  void OnFenTyped();
  void Finish(SETUP_DONE done);

  model::PositionSetup Setup;
  SetupBoard* Board = nullptr;
  wxRadioBox* SideToMove = nullptr;
  std::array<wxCheckBox*, 4> Castling{};  // in the order of model::kCastlingRights
  wxChoice* EnPassant = nullptr;
  wxSpinCtrl* MoveNumber = nullptr;
  wxTextCtrl* FenText = nullptr;
  wxStaticText* ProblemText = nullptr;
  std::string FenError;  // why the FEN text typed last is no FEN
  SETUP_DONE Done = SETUP_DONE::LOOK;
  wxSpinCtrl* Chess960Number = nullptr;
  std::optional<int> Chess960Start;  // the number last set up
  std::string Chess960Placement;     // its FEN as the editor holds it, without castling
};

}  // namespace tarnel::gui
