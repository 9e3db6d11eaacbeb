/*
 * Turns mouse, keyboard and menu commands into calls on the game session, and paints the board
 * from what the session then holds. A command changes the session first and then calls ShowChange,
 * which renews the status line, paints at once and tells the follower. Each paint begins by
 * comparing the game with the one painted before, which is how a slide starts whatever caused the
 * move. Between events the panel itself remembers only unfinished input: the drag, the chosen
 * square, the typed text and the move dropped by hand, which the next paint uses up.
 */
#include "gui/board/BoardPanel.hpp"

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>

#include "base/Translation.hpp"
#include "base/log.hpp"
#include "gui/PaintTrace.hpp"
#include "gui/StatusLine.hpp"
#include "model/FenWriter.hpp"
#include "model/MoveRefusal.hpp"
#include "tools/TarnelInstance.hpp"

namespace tarnel::gui {

namespace {

// Time between two pictures of a sliding piece.
constexpr int kSlideFrameMilliseconds = 15;
// The fourth number is the opacity out of 255: the tints let the square show through, while the
// two frame colours leave it out and are opaque.
const wxColour kChosenColor{40, 120, 220, 110};
const wxColour kCursorColor{250, 170, 20};
const wxColour kFocusColor{40, 120, 220};
const wxColour kPremoveColor{200, 40, 120, 120};

// The skin's sentence names the file and what is wrong with it.
void ReportUnloadableSheet(const Skin& skin) {
  wxMessageBox(wxString::FromUTF8(skin.GetLoadError()), _("Theme not loaded"), wxOK | wxICON_ERROR);
}

}  // namespace

BoardPanel::BoardPanel(wxWindow* parent, play::GameSession& session, const StartOptions& options)
    : wxPanel(parent, wxID_ANY),
      Session(session),
      DTB(TarnelInstance::GetConfigManager().GetRoots()),
      EngineFromCommandLine(options.EnginePath.has_value()),
      SlideTimer(this, wxWindow::NewControlId()) {
  // An engine named on the command line outranks the kept one and those found later: Configure,
  // PreferEngine and PlayFoundEngine all look at the flag. Only ChooseEngine, the user's own
  // choice, replaces it.
  if (options.EnginePath) {
    EngineSetup = *options.EnginePath;
  }
  Bind(wxEVT_TIMER, &BoardPanel::OnSlideFrame, this, SlideTimer.GetId());
  Bind(wxEVT_SIZE, &BoardPanel::OnSize, this);
  Bind(wxEVT_CHAR, &BoardPanel::HandleChar, this);
  // The frame that shows the keyboard focus comes and goes with it.
  for (const auto& focus : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS}) {
    Bind(focus, [this](wxFocusEvent& event) {
      Refresh();
      event.Skip();
    });
  }
  Session.AddObserver(*this);
}

// The session is only referred to, not owned, so it may live on and must not keep an observer that
// is gone.
BoardPanel::~BoardPanel() { Session.RemoveObserver(*this); }

// Applies the kept settings; one that is absent leaves its default alone. No engine is started
// here, so this has to run before StartEngine for the kept path to be the one launched.
void BoardPanel::Configure() {
  if (const auto moveTime = Settings.MoveTime()) {
    Session.SetEngineMoveTime(*moveTime);
  }
  if (const auto path = Settings.EnginePath(); path && !EngineFromCommandLine) {
    EngineSetup = *path;
  }
  if (const auto strength = Settings.Strength()) {
    Session.SetStrength(*strength);  // checked once the engine has told what it offers
  }
  if (const auto color = Settings.UserColor()) {
    Session.SetUserColor(*color);
  }
  if (const auto bottom = Settings.Orientation()) {
    // In this class SOUTH stands for Black at the bottom and NORTH for White.
    DTB.SetOrientation(*bottom == model::BLACK ? SOUTH : NORTH);
  }
}

void BoardPanel::Touch() {
  Refresh();
  Update();
}

void BoardPanel::OnNotice(const std::string&) {
  Refusal.clear();  // what the controller tells is newer
  // Deferred to the event loop: the frame builds its status bar after the panel.
  CallAfter(&BoardPanel::UpdateStatus);
}

void BoardPanel::ShowNotice(const std::string& text) {
  Session.Notify(text);
  UpdateStatus();
}

// A refused move is told until the next change.
void BoardPanel::UpdateStatus() {
  ShowInStatusBar(GetParent(), Refusal.empty() ? Session.StatusText() : Refusal);
  Refusal.clear();
}

void BoardPanel::StartEngine() {
  Session.StartEngine(EngineSetup);
  ShowChange(true);
}

// Watch is followed at every poll, but the board and status line are renewed only when the session
// reports a change.
void BoardPanel::ReadEngine() {
  const bool changed = Session.Poll();
  Watch.Follow();
  if (changed) {
    ShowChange(true);
  }
}

// The common end of the commands. afterMove is true where the game may just have ended, and false
// for stepping, editing or turning the board, so that looking through a finished game announces
// nothing. The announcement comes last because its message box blocks: the board and the follower
// must be up to date behind it.
void BoardPanel::ShowChange(bool afterMove) {
  Watch.Follow();
  UpdateStatus();
  Touch();  // painted now, not at the loop's next turn
  if (FollowChange) {
    FollowChange();
  }
  if (afterMove) {
    AnnounceEndOfGame();
  }
}

void BoardPanel::NewGame() {
  Session.NewGame();
  ShowChange(false);
}

void BoardPanel::NewChess960Game(int number) {
  Session.NewChess960Game(number);
  ShowChange(false);
}

void BoardPanel::ShowGame(std::unique_ptr<model::notation::PgnGame> game, bool position) {
  // As a position, only the placement at the game's root is taken and its moves are dropped;
  // otherwise the session takes over the whole game.
  if (position) {
    Session.SetUpPosition(model::FenText(game->GetGame().Root().Reached));
  } else {
    Session.LoadGame(std::move(game));
  }
  ShowChange(false);
}

void BoardPanel::ResumeGame(std::unique_ptr<model::notation::PgnGame> game) {
  Session.ResumeGame(std::move(game));
  ShowChange(false);
}

void BoardPanel::GoTo(const model::GameState& node) {
  if (Session.GoTo(node)) {
    ShowChange(false);
  }
}

void BoardPanel::Step(play::GameSession::STEP step) {
  if (Session.Step(step)) {
    ShowChange(false);
  }
}

void BoardPanel::AskHint(const std::optional<model::ChessMove>& analysed, bool analysing) {
  Session.AskHint(analysed, analysing);
  ShowChange(false);  // the hint, or why there is none
}

void BoardPanel::ShowEngineArrow(const boost::optional<MoveSquares>& move) {
  // The same move may be given again and again while an engine searches; only a different arrow
  // costs a repaint.
  if (move != EngineArrow) {
    EngineArrow = move;
    Refresh();
  }
}

void BoardPanel::Edit(const std::function<bool(play::GameSession&)>& edit) {
  // The function given tells whether it changed anything; on false nothing is repainted and the
  // follower is not called.
  if (edit(Session)) {
    ShowChange(false);
  }
}

void BoardPanel::TakeBack() {
  Session.TakeBack();
  ShowChange(false);
}

void BoardPanel::PlayAs(model::COLOR color) {
  Session.PlayFrom(color);
  DTB.SetOrientation(color == model::BLACK ? SOUTH : NORTH);
  Keep("UserColor", color == model::BLACK ? "black" : "white");
  Keep("Orientation", color == model::BLACK ? "black" : "white");
  ShowChange(true);
}

void BoardPanel::FlipBoard() {
  // Read before the turn, because the value kept is the new side: with Black below now, "white" is
  // written.
  const bool blackBelow = DTB.GetOrientation() == SOUTH;
  DTB.SetOrientation(blackBelow ? NORTH : SOUTH);
  Keep("Orientation", blackBelow ? "white" : "black");
  ShowChange(false);
}

void BoardPanel::NewGameWith(const model::TimeControl& control) {
  model::TimeControl kept = control;
  // The engine's time per move is a setting of its own and outlives the new control, whatever
  // MoveTime the caller passed.
  kept.MoveTime = Session.GetEngineMoveTime();
  Session.SetTimeControl(kept);
  NewGame();
}

void BoardPanel::Resign() {
  Session.Resign();
  ShowChange(true);
}

void BoardPanel::OfferDraw() {
  Session.OfferDraw();
  ShowChange(true);
}

void BoardPanel::ClaimDraw() {
  Session.ClaimDraw();
  ShowChange(true);
}

void BoardPanel::CheckClock() {
  if (Session.CheckFlag()) {
    ShowChange(true);
  }
}

void BoardPanel::ChooseEngine(const engine::EngineSetup& setup) {
  EngineSetup = setup;
  Keep("EnginePath", setup.command.program.string());
  Session.StartEngine(setup);
  ShowChange(true);
}

// Only changes what StartEngine launches next; an engine already running goes on.
void BoardPanel::PreferEngine(const engine::EngineSetup& setup) {
  if (!EngineFromCommandLine) {
    EngineSetup = setup;
  }
}

// Steps in only when no engine is alive and none came from the command line; false tells the
// caller that this one was not taken. Unlike ChooseEngine, it writes nothing to the settings.
bool BoardPanel::PlayFoundEngine(const engine::EngineSetup& setup) {
  if (EngineFromCommandLine || Session.HasLiveEngine()) {
    return false;
  }
  EngineSetup = setup;
  Session.StartEngine(setup);
  ShowChange(true);
  return true;
}

void BoardPanel::ChooseMoveTime(std::chrono::milliseconds moveTime) {
  Session.SetEngineMoveTime(moveTime);
  Keep("EngineMoveTime", std::to_string(moveTime.count()));
}

void BoardPanel::ChooseStrength(const std::string& label) {
  Session.SetStrength(label);
  Keep("EngineStrength", label);
}

// A choice that cannot be written is told, and the program goes on with it.
void BoardPanel::Keep(const std::string& key, const std::string& value) {
  if (const auto problem = Settings.Keep(key, value)) {
    ShowInStatusBar(GetParent(), *problem);
  }
}

void BoardPanel::SetPiecesSkin(std::string path) {
  if (!DTB.ActiveSkin->LoadPiecesSkin(path)) {
    ReportUnloadableSheet(*DTB.ActiveSkin);
    return;
  }
  Refresh();
}

void BoardPanel::SetBoardSkin(std::string path) {
  if (!DTB.ActiveSkin->LoadSquaresSkin(path)) {
    ReportUnloadableSheet(*DTB.ActiveSkin);
    return;
  }
  Refresh();
}

// Both sheets are loaded before a single repaint, and no message box opens for one that does not
// load, unlike in the two setters above.
void BoardPanel::RestoreSkins(const std::optional<std::string>& pieces,
                              const std::optional<std::string>& board) {
  Skin& skin = *DTB.ActiveSkin;
  if (pieces) {
    skin.LoadPiecesSkin(*pieces);
  }
  if (board) {
    skin.LoadSquaresSkin(*board);
  }
  Refresh();
}

std::string BoardPanel::GetPiecesPath() const { return DTB.ActiveSkin->GetPiecesPath(); }

std::string BoardPanel::GetBoardPath() const { return DTB.ActiveSkin->GetSquaresPath(); }

wxBitmap BoardPanel::PieceImage(char letter, int side) {
  const wxBitmap* piece = DTB.ActiveSkin->Get(letter);
  // A letter without a usable picture gives an invalid bitmap, so the caller has to check IsOk
  // before drawing it.
  if (piece == nullptr || !piece->IsOk()) {
    return wxBitmap();
  }
  return wxBitmap(piece->ConvertToImage().Scale(side, side, wxIMAGE_QUALITY_HIGH));
}

void BoardPanel::ShowCoordinates(bool shown) {
  CoordinatesShown = shown;
  Refresh();
}

void BoardPanel::ShowLegalTargets(bool shown) {
  LegalTargetsShown = shown;
  Refresh();
}

void BoardPanel::PromoteToQueen(bool always) { AlwaysQueen = always; }

void BoardPanel::AnimateMoves(bool animated) {
  MovesAnimated = animated;
  if (!animated) {
    // A slide under way is cut short, and the repaint puts its piece on the square it was going
    // to.
    Slide.Stop();
    Refresh();
  }
}

// The skin is scaled to a new size while the window goes on towards its paint.
void BoardPanel::OnSize(wxSizeEvent& event) {
  DTB.Prepare(GetClientSize(), GetContentScaleFactor());
  event.Skip();
}

void BoardPanel::PrepareLabels() { DTB.PrepareLabels(); }

void BoardPanel::paintEvent(wxPaintEvent&) {
  {
    wxPaintDC dc(this);
    render(dc);
  }
  // The block above closes first, so the paint DC is destroyed and the painting finished before
  // this call.
  TracePaintEnd("board");
  if (!EngineStartScheduled) {
    // The engine's start-up waits for the first paint, so that a slow one delays nothing.
    EngineStartScheduled = true;
    CallAfter(&BoardPanel::StartEngine);
  }
}

// Paints from back to front, each layer over the ones before: squares, tints and targets, pieces,
// arrows, the promotion picker, then the focus frames. FollowGame has to come first, since
// DrawMarks and DrawPieces read what it renews; later, they would show the last move and check of
// the previous position.
void BoardPanel::render(wxDC& dc) {
  FollowGame();
  auto& dtb = DTB;
  dtb.RefreshDC(dc);
  dtb.DrawBorder();
  for (short j = 0; j < 8; ++j) {
    for (short i = 0; i < 8; ++i) {
      dtb.DrawSquare(i, j, model::Coord(i, j).IsLight() ? 'S' : 's');
    }
  }
  if (CoordinatesShown) {
    dtb.DrawCoordinates();
  }
  // A press alone sets DraggingPieceSquare; it counts as a drag only once FollowDrag has seen the
  // mouse move with a piece on that square.
  const auto dragged = UA.IsDraggingPiece ? UA.DraggingPieceSquare : boost::none;
  DrawMarks();
  if (!dragged) {
    DrawChoice();
  }
  if (dragged) {
    DrawTargets(*dragged);
  }
  DrawPieces(dragged);
  if (dragged) {
    if (const auto piece = Session.G().GetPiece(*dragged)) {
      dtb.DrawPieceOnMouse(*piece);
    }
  }
  std::vector<BoardArrow> arrows;
  for (const model::ArrowMark& arrow : Session.Marks().Arrows) {
    arrows.push_back({arrow.From, arrow.To, ArrowMarkTint(arrow.Color)});
  }
  dtb.DrawArrows(arrows);
  if (const auto hint = Session.GetHint()) {
    dtb.DrawArrow(hint->From.i, hint->From.j, hint->To.i, hint->To.j, EngineArrowTint());
  }
  if (EngineArrow) {
    dtb.DrawArrow(EngineArrow->From.i, EngineArrow->From.j, EngineArrow->To.i, EngineArrow->To.j,
                  EngineArrowTint());
  }
  if (const auto& promotion = Session.GetPendingPromotion()) {
    const model::Coord& to = promotion->second;
    // While the choice is open the pawn still stands on the square it left, so its colour is read
    // there and not on the promotion square.
    dtb.DrawPromote(to.i, to.j, model::ColorOfLetter(*Session.G().GetPiece(promotion->first)));
  }
  if (HasFocus()) {
    dtb.FrameBoard(kFocusColor);
    if (Cursor) {
      dtb.FrameSquare(Cursor->i, Cursor->j, kCursorColor);
    }
  }
}

// The marks follow the game's cursor at each paint, so that every move and step shows,
// whichever way it came.
void BoardPanel::FollowGame() {
  // The move by hand counts for one paint only. Dropping e2-e4 does not slide, but stepping back
  // and forward over it later does, because the note is gone by then.
  const auto travel = Marks.Follow(Session.G(), DroppedByHand);
  DroppedByHand = boost::none;
  if (travel && MovesAnimated) {
    Slide.Start(*travel, SlideClock());
    SlideTimer.Start(kSlideFrameMilliseconds);
  }
}

void BoardPanel::DrawMarks() {
  if (const auto move = Marks.LastMove()) {
    for (const model::Coord& square : {move->From, move->To}) {
      DTB.TintSquare(square.i, square.j, DTB.LastMoveColor);
    }
  }
  if (const auto king = Marks.CheckedKing()) {
    DTB.TintSquare(king->i, king->j, DTB.CheckColor);
  }
  // The user's marks come last, so they tint over a square that the last move or a check has
  // already coloured.
  for (const model::SquareMark& mark : Session.Marks().Squares) {
    DTB.TintSquare(mark.Square.i, mark.Square.j, SquareMarkTint(mark.Color));
  }
}

// The piece chosen by a click with its targets, and the premove waiting for the engine.
void BoardPanel::DrawChoice() {
  if (Chosen && Session.G().GetPiece(*Chosen)) {
    DTB.TintSquare(Chosen->i, Chosen->j, kChosenColor);
    // Legal targets are those of the side to move. While the engine thinks, the chosen piece is
    // the user's and waits for a premove, so none are shown.
    if (!Session.IsThinking()) {
      DrawTargets(*Chosen);
    }
  }
  if (const auto& premove = Session.GetPremove()) {
    for (const model::Coord& square : {premove->From, premove->To}) {
      DTB.TintSquare(square.i, square.j, kPremoveColor);
    }
  }
}

void BoardPanel::DrawTargets(const model::Coord& dragged) {
  if (!LegalTargetsShown) {
    return;
  }
  const LegalTargets& targets = Marks.TargetsFrom(Session.G(), dragged);
  for (const model::Coord& square : targets.Empty) {
    DTB.DrawTargetDot(square.i, square.j);
  }
  for (const model::Coord& square : targets.Captures) {
    DTB.DrawTargetRing(square.i, square.j);
  }
}

// A dragged piece is drawn under the mouse, and a sliding one on its way, not on its square.
void BoardPanel::DrawPieces(const boost::optional<model::Coord>& dragged) {
  if (dragged) {
    Slide.Stop();
  }
  const auto progress = Slide.Progress(SlideClock());
  // The game already has the piece on the slide's last square. That square is left empty in the
  // loop, and the piece is drawn after it, on its way and above the others.
  const auto sliding = progress ? boost::make_optional(Slide.Move().To) : boost::none;
  for (short j = 0; j < 8; ++j) {
    for (short i = 0; i < 8; ++i) {
      const model::Coord square(i, j);
      const auto piece = Session.G().GetPiece(square);
      if (piece && square != dragged && square != sliding) {
        DTB.DrawPiece(i, j, *piece);
      }
    }
  }
  if (sliding) {
    if (const auto piece = Session.G().GetPiece(*sliding)) {
      const MoveSquares& move = Slide.Move();
      DTB.DrawPieceBetween(move.From.i, move.From.j, move.To.i, move.To.j, *progress, *piece);
    }
  }
}

void BoardPanel::OnSlideFrame(wxTimerEvent&) {
  if (!Slide.Progress(SlideClock())) {
    SlideTimer.Stop();
  }
  // Also needed on the tick that ends the slide: this last paint puts the piece on its square.
  Refresh();
}

void BoardPanel::NoteDrop(const model::Coord& from, const model::Coord& to) {
  // Leaves one of two notes: the reason of a refusal, for the next UpdateStatus, or the squares of
  // a move that can be made, for the next paint not to slide it.
  if (const auto refusal = model::MoveRefusal(Session.G().GetPosition(), from, to)) {
    Refusal = *refusal;
    return;
  }
  DroppedByHand = MoveSquares{from, to};
}

void BoardPanel::HandleKey(wxKeyEvent& event) {
  static const std::map<int, play::GameSession::STEP> kSteps = {
      {WXK_LEFT, play::GameSession::STEP_BACK},     {WXK_RIGHT, play::GameSession::STEP_FORWARD},
      {WXK_HOME, play::GameSession::STEP_TO_START}, {WXK_END, play::GameSession::STEP_TO_END},
      {WXK_UP, play::GameSession::STEP_LINE_UP},    {WXK_DOWN, play::GameSession::STEP_LINE_DOWN}};
  // Escape closes an open promotion first. With none open it falls through to Skip below, and
  // comes back as a character event for HandleChar to clear the rest.
  if (event.GetKeyCode() == WXK_ESCAPE && Session.CancelPromotion()) {
    ShowChange(false);
    return;
  }
  // Shift with an arrow moves the square cursor, while the bare arrow steps through the game.
  // Shift with Home or End is no cursor move, so it still steps.
  if (event.GetModifiers() == wxMOD_SHIFT && MoveCursor(event.GetKeyCode())) {
    Refresh();
    return;
  }
  const auto step = kSteps.find(event.GetKeyCode());
  if (step == kSteps.end()) {
    event.Skip();  // menu accelerators and the like
    return;
  }
  Step(step->second);
}

// Up is toward the top of the screen, whichever side is at the bottom; the cursor starts on
// the king's pawn of the side to move.
bool BoardPanel::MoveCursor(int keyCode) {
  // With White below, Up lowers the row index i by one; with Black below the signs turn round, for
  // rows and columns alike.
  const int flip = DTB.GetOrientation() == SOUTH ? -1 : 1;
  int di = 0;
  int dj = 0;
  switch (keyCode) {
    case WXK_UP:
      di = -flip;
      break;
    case WXK_DOWN:
      di = flip;
      break;
    case WXK_LEFT:
      dj = -flip;
      break;
    case WXK_RIGHT:
      dj = flip;
      break;
    default:
      return false;
  }
  // The first press only makes the cursor appear, without moving it.
  if (!Cursor) {
    Cursor = model::Coord(Session.G().GetState().ActiveColor == model::WHITE ? "e2" : "e7");
    return true;
  }
  // At the edge the cursor stays put: from 7 a further step gives 8, held to 7. The key still
  // counts as used, so it does not step through the game.
  Cursor = model::Coord(static_cast<short>(std::clamp(Cursor->i + di, 0, 7)),
                        static_cast<short>(std::clamp(Cursor->j + dj, 0, 7)));
  return true;
}

void BoardPanel::HandleChar(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  // Space acts as a click on the cursor's square: once on e2 to choose the pawn, once more on e4
  // to play it. With text already typed it does nothing here.
  if (key == ' ' && Cursor && !event.HasModifiers() && Typed.empty()) {
    ClickSquare(*Cursor);
    Refresh();
    return;
  }
  if (key == WXK_ESCAPE) {
    // Escape drops all unfinished input at once: the text, the chosen piece and the premove.
    Typed.clear();
    Chosen = boost::none;
    Session.CancelPremove();
    ShowChange(false);
  } else if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !Typed.empty()) {
    PlayTyped();
  } else if (key == WXK_BACK && !Typed.empty()) {
    Typed.pop_back();
    ShowInStatusBar(GetParent(), Translated("Your move:") + " " + Typed);
  } else if (key < 128 && !event.HasModifiers() && key != ' ' &&
             std::isgraph(static_cast<unsigned char>(key)) != 0 && Typed.size() < 16) {
    // HasModifiers does not count Shift, so the capital of "Nf3" gets here. The text stops growing
    // at 16 characters, and further ones are passed on.
    Typed += static_cast<char>(key);
    ShowInStatusBar(GetParent(), Translated("Your move:") + " " + Typed);
  } else {
    event.Skip();
  }
}

void BoardPanel::PlayTyped() {
  const std::string text = Typed;
  // Emptied before the move is played, because ShowChange may open a message box, and events can
  // arrive before PlayText returns.
  Typed.clear();
  PlayText(text);
}

void BoardPanel::PlayText(const std::string& text) {
  // An empty answer lets UpdateStatus show the session's own text; any other is shown once in its
  // place.
  Refusal = Session.PlayTyped(text);
  ShowChange(true);
}

void BoardPanel::HandleMouse(wxMouseEvent& event) {
  DTB.MouseEvent = event;
  const auto square = DTB.GetSquareAt(event.GetX(), event.GetY());
  if (event.LeftUp()) {
    EndLeftGesture(square);
  }
  if (event.RightUp()) {
    EndRightGesture(square, MarkColorFor(event.ShiftDown(), event.AltDown(), event.ControlDown()));
  }
  if (event.LeftDown()) {
    StartLeftGesture(square);
  }
  if (event.RightDown()) {
    SetFocus();
    UA.ArrowStartingSquare = square;
    // Noted before both are cleared: a right press that dismisses a premove or a chosen piece is
    // used up by that, and its release must draw no mark.
    PremoveCancelled = Session.GetPremove() || Chosen;
    Session.CancelPremove();
    Chosen = boost::none;
  }
  if (event.Dragging()) {
    FollowDrag();
  }
  // Set last, because a release is not itself a drag: EndRightGesture needs to know whether the
  // event before it was one.
  UA.WasDragging = event.Dragging();
}

void BoardPanel::EndLeftGesture(const boost::optional<model::Coord>& square) {
  // The drag is over before anything is played, since MakeMove may paint at once and would still
  // draw the piece under the mouse. A release on another square is a move, on the same square a
  // click, and off the board neither, so the piece goes back.
  const auto from = UA.DraggingPieceSquare;
  UA.IsDraggingPiece = false;
  UA.DraggingPieceSquare = boost::none;
  if (square && from && *square != *from) {
    MakeMove(*from, *square);
    return;
  }
  if (square && from) {
    ClickSquare(*square);
  }
  Refresh();
}

void BoardPanel::MakeMove(const model::Coord& from, const model::Coord& to) {
  Chosen = boost::none;
  // A move taken as a premove is not played now, so no refusal is looked for and no drop is noted.
  if (Session.SetPremove(from, to)) {
    Refresh();
    return;
  }
  // Comes before Move, as the drop has to be judged in the position it was made from.
  NoteDrop(from, to);
  Session.Move(from, to);
  // Answered before ShowChange paints, so the picker does not appear.
  if (AlwaysQueen && Session.GetPendingPromotion()) {
    Session.Promote('q');
  }
  ShowChange(true);
}

void BoardPanel::ClickSquare(const model::Coord& square) {
  // With a piece chosen, a click on a square it can reach plays the move. While the engine thinks
  // the other side is to move and legality cannot be asked, so a second square goes to MakeMove as
  // it is.
  if (Chosen && *Chosen != square &&
      (Session.G().CanMove(*Chosen, square) || Session.IsThinking())) {
    MakeMove(*Chosen, square);
    return;
  }
  const auto piece = Session.G().GetPiece(square);
  const model::COLOR mover =
      Session.IsThinking() ? Session.GetUserColor() : Session.G().GetState().ActiveColor;
  // Another piece of the same side takes over the choice; a second click on the chosen one, an
  // empty square or an opposing piece ends it.
  const bool choosable = piece && model::ColorOfLetter(*piece) == mover && Chosen != square;
  Chosen = choosable ? boost::make_optional(square) : boost::none;
}

// The marks are the position's: kept in its node, they are drawn whenever it is shown.
void BoardPanel::EndRightGesture(const boost::optional<model::Coord>& square,
                                 model::MARK_COLOR color) {
  bool marked = false;
  if (PremoveCancelled) {
    PremoveCancelled = false;
  } else if (UA.WasDragging) {
    const auto from = UA.ArrowStartingSquare;
    // A drag that ends off the board or where it began draws nothing. One from g1 to f3 toggles an
    // arrow, and a plain click on f3 toggles the square's mark.
    if (square && from && *square != *from) {
      Session.ToggleMark(model::ArrowMark{*from, *square, color});
      marked = true;
    }
    UA.ArrowStartingSquare = boost::none;
  } else if (square) {
    Session.ToggleMark(model::SquareMark{*square, color});
    marked = true;
  }
  if (marked) {
    ShowChange(false);  // the move list and the saved state follow it
  } else {
    Refresh();
  }
}

void BoardPanel::StartLeftGesture(const boost::optional<model::Coord>& square) {
  SetFocus();
  // With the picker open the press belongs to it. DraggingPieceSquare stays unset, so the release
  // that follows neither moves nor chooses a piece.
  if (Session.GetPendingPromotion()) {
    ChoosePromotion(square);
    return;
  }
  UA.DraggingPieceSquare = square;
}

// A press on the picker plays the pawn's move with that piece; any other press takes the
// pawn back to its square.
void BoardPanel::ChoosePromotion(const boost::optional<model::Coord>& square) {
  const auto [from, to] = *Session.GetPendingPromotion();
  const auto color = model::ColorOfLetter(*Session.G().GetPiece(from));
  // A press off the board gives no piece and so cancels the promotion, like one beside the picker.
  const auto piece =
      square ? DTB.GetPromotedPiece(to.i, to.j, square->i, square->j, color) : boost::none;
  if (piece) {
    // Noted again, because the paint that showed the picker has used up the note made at the drop;
    // without it the pawn's move would slide.
    DroppedByHand = MoveSquares{from, to};
    Session.Promote(*piece);
    ShowChange(true);
  } else {
    Session.CancelPromotion();
    ShowChange(false);
  }
}

void BoardPanel::FollowDrag() {
  // A press on an empty square starts no drag. With a piece there, each movement of the mouse
  // repaints the board for the piece to follow it.
  if (UA.DraggingPieceSquare && !Session.G().IsEmpty(*UA.DraggingPieceSquare)) {
    UA.IsDraggingPiece = true;
    Refresh();
  }
}

void BoardPanel::AnnounceEndOfGame() {
  // Reached only through ShowChange(true); without a message to take, nothing opens.
  if (const auto message = Session.TakeEndOfGameMessage()) {
    BOOST_LOG_TRIVIAL(info) << "Announced: " << *message;
    Update();  // the final position stands behind the message
    wxMessageBox(*message, _("Info"), wxOK | wxICON_INFORMATION);
  }
}

// clang-format off
wxBEGIN_EVENT_TABLE(BoardPanel, wxPanel)
  EVT_PAINT(BoardPanel::paintEvent)
  EVT_MOUSE_EVENTS(BoardPanel::HandleMouse)
  EVT_KEY_DOWN(BoardPanel::HandleKey)
wxEND_EVENT_TABLE()
// clang-format on

}  // namespace tarnel::gui
