/*
 * Edits one PositionSetup through a board, a set of fields and a FEN text. Each control writes its
 * change into Setup and then calls FollowPosition, which reads Setup back into all of them, so no
 * control has to know another. FenError holds the complaint about the typed text and, with the
 * position's own problem, decides whether Finish closes the dialog. The Chess960 row also
 * remembers what it set up, so that the result can carry that position's castling rights, which
 * the editor leaves out.
 */
#include "gui/setup/SetupDialog.hpp"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <vector>

#include "base/Translation.hpp"
#include "gui/setup/SetupBoard.hpp"
#include "model/Chess960.hpp"

namespace tarnel::gui {

namespace {

constexpr int kLastMoveNumber = 9999;

}  // namespace

SetupDialog::SetupDialog(wxWindow* parent, const std::string& fen, const std::string& piecesSheet)
    : wxDialog(parent, wxID_ANY, _("Set up position")) {
  // Read before the controls are made, so that the first FollowPosition fills them from this
  // position.
  Setup.ReadFen(fen);
  Board = new SetupBoard(this, Setup, piecesSheet);
  Board->OnChange([this] { FollowPosition(true); });

  auto* controls = new wxBoxSizer(wxVERTICAL);
  controls->Add(EditButtons(), 0, wxBOTTOM, 8);
  controls->Add(PositionFields(), 0, wxEXPAND);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(Board, 0, wxALL, 4);
  top->Add(controls, 1, wxALL | wxEXPAND, 8);

  FenText = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(520, -1));
  FenText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnFenTyped(); });
  ProblemText = new wxStaticText(this, wxID_ANY, "");
  ProblemText->SetForegroundColour(wxColour(170, 20, 20));

  auto* fenRow = new wxBoxSizer(wxHORIZONTAL);
  fenRow->Add(new wxStaticText(this, wxID_ANY, _("FEN")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  fenRow->Add(FenText, 1, wxEXPAND);
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(top, 0, wxEXPAND);
  all->Add(fenRow, 0, wxLEFT | wxRIGHT | wxEXPAND, 12);
  all->Add(ProblemText, 0, wxALL | wxEXPAND, 12);
  all->Add(DoneButtons(), 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizerAndFit(all);
  // Must come after all the controls are made, since FollowPosition writes to each of them without
  // a test for null.
  FollowPosition(true);
}

wxSizer* SetupDialog::EditButtons() {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const auto add = [&](const wxString& label, auto action) {
    auto* button = new wxButton(this, wxID_ANY, label);
    // The action is copied into the handler, which runs long after this function has returned.
    button->Bind(wxEVT_BUTTON, [this, action](wxCommandEvent&) {
      action();
      FollowPosition(true);
    });
    row->Add(button, 0, wxRIGHT, 4);
  };
  add(_("&Clear"), [this] { Setup.Clear(); });
  add(_("&Start position"), [this] { Setup.SetStartPosition(); });
  add(_("Fl&ip"), [this] { Board->Flip(); });
  return row;
}

wxSizer* SetupDialog::PositionFields() {
  auto* fields = new wxBoxSizer(wxVERTICAL);
  const wxString sides[] = {_("White"), _("Black")};
  SideToMove = new wxRadioBox(this, wxID_ANY, _("Side to move"), wxDefaultPosition, wxDefaultSize,
                              2, sides, 2);
  SideToMove->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) {
    // Entry 0 is White, in the order of sides; FollowPosition relies on the same order.
    Setup.SetSideToMove(SideToMove->GetSelection() == 0 ? model::WHITE : model::BLACK);
    FollowPosition(true);
  });
  fields->Add(SideToMove, 0, wxEXPAND | wxBOTTOM, 8);

  auto* castling = new wxStaticBoxSizer(wxVERTICAL, this, _("Castling"));
  for (std::size_t n = 0; n < Castling.size(); ++n) {
    const model::CASTLING_RIGHT right = model::kCastlingRights[n].Right;
    Castling[n] = new wxCheckBox(castling->GetStaticBox(), wxID_ANY,
                                 wxString::FromUTF8(Translated(model::kCastlingRights[n].Label)));
    // n and right are captured by value, as the loop variables are gone when the box is clicked.
    Castling[n]->Bind(wxEVT_CHECKBOX, [this, n, right](wxCommandEvent&) {
      Setup.SetCastling(right, Castling[n]->GetValue());
      FollowPosition(true);
    });
    castling->Add(Castling[n], 0, wxALL, 2);
  }
  fields->Add(castling, 0, wxEXPAND | wxBOTTOM, 8);

  auto* grid = new wxFlexGridSizer(2, 6, 6);
  EnPassant = new wxChoice(this, wxID_ANY);
  EnPassant->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    const std::string chosen = EnPassant->GetStringSelection().utf8_string();
    // "None" is recognised by its place, not its text, which is translated. The other entries are
    // square names, which Coord reads back.
    Setup.SetEnPassant(EnPassant->GetSelection() == 0 ? boost::optional<model::Coord>()
                                                      : model::Coord(chosen));
    FollowPosition(true);
  });
  MoveNumber = new wxSpinCtrl(this, wxID_ANY, "1", wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS, 1, kLastMoveNumber, 1);
  MoveNumber->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) {
    Setup.SetMoveNumber(MoveNumber->GetValue());
    FollowPosition(true);
  });
  grid->Add(new wxStaticText(this, wxID_ANY, _("En passant")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(EnPassant, 0, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, _("Move number")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(MoveNumber, 0, wxEXPAND);
  fields->Add(grid, 0, wxEXPAND | wxBOTTOM, 8);
  fields->Add(Chess960Row(), 0, wxEXPAND);
  return fields;
}

// Chess960: a starting position by its number, or one at random. The editor shows its
// pieces; its castling, king onto rook, is the game's once it is played.
wxSizer* SetupDialog::Chess960Row() {
  auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Chess960"));
  // The numbers start at 0, so the last is one less than the count; 518 is the usual starting
  // position.
  Chess960Number =
      new wxSpinCtrl(box->GetStaticBox(), wxID_ANY, "518", wxDefaultPosition, wxDefaultSize,
                     wxSP_ARROW_KEYS, 0, model::kChess960Positions - 1, 518);
  auto* byNumber = new wxButton(box->GetStaticBox(), wxID_ANY, _("Set &up"));
  byNumber->Bind(wxEVT_BUTTON,
                 [this](wxCommandEvent&) { SetUpChess960(Chess960Number->GetValue()); });
  auto* random = new wxButton(box->GetStaticBox(), wxID_ANY, _("&Random"));
  random->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    const int number = model::RandomChess960Number();
    Chess960Number->SetValue(number);
    // Showing the number sets nothing up, as no handler is bound to the field, so the position is
    // set up by this call.
    SetUpChess960(number);
  });
  box->Add(Chess960Number, 1, wxALL | wxALIGN_CENTER_VERTICAL, 2);
  box->Add(byNumber, 0, wxALL, 2);
  box->Add(random, 0, wxALL, 2);
  return box;
}

// Reads the numbered position into the editor with its castling field emptied: "w KQkq - 0 1"
// becomes "w - - 0 1". A FEN without that field text is read as it is.
void SetupDialog::SetUpChess960(int number) {
  std::string placement = model::Chess960Fen(number);
  const std::size_t castling = placement.find(" KQkq ");
  if (castling != std::string::npos) {
    placement.replace(castling, 6, " - ");
  }
  Setup.ReadFen(placement);
  Chess960Start = number;
  // Taken back from Setup rather than from the text read, so that GetChess960 compares two FENs
  // written by the same code.
  Chess960Placement = Setup.GetFen();
  FollowPosition(true);
}

std::optional<int> SetupDialog::GetChess960() const {
  // Compares whole FENs, so a change of the side to move or the move number ends the match as a
  // moved piece does. Putting everything back by hand restores it.
  return Chess960Start && Setup.GetFen() == Chess960Placement ? Chess960Start : std::nullopt;
}

std::string SetupDialog::GetFen() const {
  const auto number = GetChess960();
  // For an untouched Chess960 start the FEN is made anew from its number, which brings back the
  // castling rights taken out in SetUpChess960.
  return number ? model::Chess960Fen(*number) : Setup.GetFen();
}

wxSizer* SetupDialog::DoneButtons() {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const auto add = [&](const wxString& label, SETUP_DONE done) {
    auto* button = new wxButton(this, wxID_ANY, label);
    button->Bind(wxEVT_BUTTON, [this, done](wxCommandEvent&) { Finish(done); });
    row->Add(button, 0, wxLEFT, 4);
  };
  add(_("Play &White"), SETUP_DONE::PLAY_WHITE);
  add(_("Play &Black"), SETUP_DONE::PLAY_BLACK);
  add(_("&Look at it"), SETUP_DONE::LOOK);
  add(_("Copy &FEN"), SETUP_DONE::COPY_FEN);
  // Needs no handler: wxDialog itself ends with wxID_CANCEL, and Finish is not run.
  row->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxLEFT, 4);
  return row;
}

// The setters used here, ChangeValue among them, send no events, so the handlers that call this
// function are not called back from it.
void SetupDialog::FollowPosition(bool rewriteFen) {
  SideToMove->SetSelection(Setup.GetSideToMove() == model::WHITE ? 0 : 1);
  const std::vector<model::CASTLING_RIGHT> offered = Setup.OfferedCastling();
  for (std::size_t n = 0; n < Castling.size(); ++n) {
    const model::CASTLING_RIGHT right = model::kCastlingRights[n].Right;
    Castling[n]->Enable(std::find(offered.begin(), offered.end(), right) != offered.end());
    Castling[n]->SetValue(Setup.HasCastling(right));
  }
  // The list is rebuilt at each call because the squares offered depend on the position.
  EnPassant->Clear();
  EnPassant->Append(_("none"));  // the first choice
  for (const model::Coord& square : Setup.OfferedEnPassant()) {
    EnPassant->Append(square.GetXY());
  }
  const auto target = Setup.GetEnPassant();
  // SetStringSelection gives false when the target is not among the squares offered; the choice
  // then shows "none".
  if (!target || !EnPassant->SetStringSelection(target->GetXY())) {
    EnPassant->SetSelection(0);
  }
  MoveNumber->SetValue(Setup.GetMoveNumber());
  // Left out while the user types, so that the text and its cursor stay as they are. Any other
  // edit replaces the typed text, and the complaint about it goes too.
  if (rewriteFen) {
    FenError.clear();
    FenText->ChangeValue(Setup.GetFen());
  }
  // The typed text's error comes first, as Setup.Problem() speaks of the position held and not of
  // the text.
  const std::string problem = FenError.empty() ? Setup.Problem() : FenError;
  ProblemText->SetLabel(wxString::FromUTF8(problem));
  Board->Refresh();
  Layout();
}

void SetupDialog::OnFenTyped() {
  // An empty answer means that the text was read; it also clears the error of an earlier attempt.
  FenError = Setup.ReadFen(FenText->GetValue().utf8_string());
  FollowPosition(false);
}

void SetupDialog::Finish(SETUP_DONE done) {
  const std::string problem = FenError.empty() ? Setup.Problem() : FenError;
  // Copying the FEN is allowed for a position that cannot be played. For the other choices the
  // dialog stays open after the message, so that the position can be mended.
  if (!problem.empty() && done != SETUP_DONE::COPY_FEN) {
    wxMessageBox(
        wxString::Format(_("This position cannot be played: %s"), wxString::FromUTF8(problem)),
        _("Position refused"), wxOK | wxICON_WARNING, this);
    return;
  }
  // Set before the modal loop ends, so that the caller finds it with GetDone after ShowModal.
  Done = done;
  EndModal(wxID_OK);
}

}  // namespace tarnel::gui
