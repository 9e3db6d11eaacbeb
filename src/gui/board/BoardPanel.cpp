#include "gui/board/BoardPanel.hpp"

#include <algorithm>
#include <cctype>

#include "model/MoveRefusal.hpp"
#include "tools/TarnelInstance.hpp"
#include "tools/log.hpp"

namespace tarnel::gui {

namespace {

// Longest move time the configuration may set: nine digits of milliseconds.
constexpr std::size_t kMaxMoveTimeDigits = 9;
// Time between two pictures of a sliding piece.
constexpr int kSlideFrameMilliseconds = 15;

// The skin's sentence names the file and what is wrong with it.
void ReportUnloadableSheet(const Skin& skin) {
  wxMessageBox(wxString::FromUTF8(skin.GetLoadError()), "Theme not loaded", wxOK | wxICON_ERROR);
}

}  // namespace

boost::optional<std::chrono::milliseconds> ParseMoveTime(const std::string& text) {
  const bool digitsOnly =
      !text.empty() && text.size() <= kMaxMoveTimeDigits &&
      std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  if (!digitsOnly) {
    return boost::none;
  }
  const long milliseconds = std::stol(text);
  if (milliseconds == 0) {
    return boost::none;
  }
  return std::chrono::milliseconds(milliseconds);
}

BoardPanel::BoardPanel(wxFrame* parent, const StartOptions& options)
    : wxPanel(parent, wxID_ANY),
      Configurable("BoardPanel"),
      C(this, options.EnginePath, options.Fen),
      SlideTimer(this, wxWindow::NewControlId()) {
  TarnelInstance::GetConfigManager().AddModule(this);
  Bind(wxEVT_TIMER, &BoardPanel::OnSlideFrame, this, SlideTimer.GetId());
}

BoardPanel::~BoardPanel() { TarnelInstance::GetConfigManager().RemoveModule(this); }

void BoardPanel::Configure() {
  const auto text = GetSettings().get_optional<std::string>("EngineMoveTime");
  if (!text) {
    return;
  }
  const auto moveTime = ParseMoveTime(*text);
  if (!moveTime) {
    BOOST_LOG_TRIVIAL(warning) << "Ignoring \"EngineMoveTime\" of \"BoardPanel\" in the "
                                  "configuration: \""
                               << *text << "\" is not a positive number of milliseconds.";
    return;
  }
  C.SetEngineMoveTime(*moveTime);
}

void BoardPanel::Touch() {
  Refresh();
  Update();
}

void BoardPanel::ShowStatus(const std::string& text) {
  // Deferred to the event loop: the frame builds its status bar after the panel.
  CallAfter([this, text] {
    auto* frame = wxDynamicCast(GetParent(), wxFrame);
    if (frame != nullptr && frame->GetStatusBar() != nullptr) {
      frame->SetStatusText(text);
    }
  });
}

void BoardPanel::SetPiecesSkin(std::string path) {
  if (!C.DTB.ActiveSkin->LoadPiecesSkin(path)) {
    ReportUnloadableSheet(*C.DTB.ActiveSkin);
    return;
  }
  Refresh();
}

void BoardPanel::SetBoardSkin(std::string path) {
  if (!C.DTB.ActiveSkin->LoadSquaresSkin(path)) {
    ReportUnloadableSheet(*C.DTB.ActiveSkin);
    return;
  }
  Refresh();
}

void BoardPanel::ShowCoordinates(bool shown) {
  CoordinatesShown = shown;
  Refresh();
}

void BoardPanel::AnimateMoves(bool animated) {
  MovesAnimated = animated;
  if (!animated) {
    Slide.Stop();
    Refresh();
  }
}

void BoardPanel::paintEvent(wxPaintEvent&) {
  wxPaintDC dc(this);
  render(dc);
}

void BoardPanel::render(wxDC& dc) {
  FollowGame();
  auto& dtb = C.DTB;
  dtb.RefreshDC(dc);
  dtb.DrawBorder();
  for (short j = 0; j < 8; ++j) {
    for (short i = 0; i < 8; ++i) {
      dtb.DrawSquare(i, j, (i + j) % 2 == 0 ? 'S' : 's');
    }
  }
  if (CoordinatesShown) {
    dtb.DrawCoordinates();
  }
  DrawMarks();
  for (const auto& square : C.HLS) {
    dtb.HighlightSquare(square.i, square.j);
  }
  const auto dragged = UA.IsDraggingPiece ? UA.DraggingPieceSquare : boost::none;
  if (dragged) {
    DrawTargets(*dragged);
  }
  DrawPieces(dragged);
  if (dragged) {
    if (const auto piece = C.G.GetPiece(*dragged)) {
      dtb.DrawPieceOnMouse((*piece)->GetName());
    }
  }
  for (const auto& arrow : C.Arrows) {
    dtb.DrawArrow(arrow.first.i, arrow.first.j, arrow.second.i, arrow.second.j);
  }
  if (const auto pawn = C.G.GetNextPromotingPawn()) {
    dtb.DrawPromote(pawn->i, pawn->j, (*C.G.GetPiece(*pawn))->GetColor());
  }
}

// The controller's last move is taken over here, so that every move shows at the paint that
// follows it, whichever way it came.
void BoardPanel::FollowGame() {
  boost::optional<MoveSquares> played;
  if (C.LastMove) {
    played = MoveSquares{C.LastMove->first, C.LastMove->second};
    C.LastMove = boost::none;
  }
  const auto travel =
      Marks.Follow(C.G.GetFen(), C.G.GetNextPromotingPawn().has_value(), played, DroppedByHand);
  if (played) {
    DroppedByHand = boost::none;
  }
  if (travel && MovesAnimated) {
    Slide.Start(*travel, PieceSlide::Clock::now());
    SlideTimer.Start(kSlideFrameMilliseconds);
  }
}

void BoardPanel::DrawMarks() {
  if (const auto move = Marks.LastMove()) {
    for (const model::Coord& square : {move->From, move->To}) {
      C.DTB.TintSquare(square.i, square.j, C.DTB.LastMoveColor);
    }
  }
  if (const auto king = Marks.CheckedKing()) {
    C.DTB.TintSquare(king->i, king->j, C.DTB.CheckColor);
  }
}

void BoardPanel::DrawTargets(const model::Coord& dragged) {
  const LegalTargets& targets = Marks.TargetsFrom(dragged);
  for (const model::Coord& square : targets.Empty) {
    C.DTB.DrawTargetDot(square.i, square.j);
  }
  for (const model::Coord& square : targets.Captures) {
    C.DTB.DrawTargetRing(square.i, square.j);
  }
}

// A dragged piece is drawn under the mouse, and a sliding one on its way, not on its square.
void BoardPanel::DrawPieces(const boost::optional<model::Coord>& dragged) {
  if (dragged) {
    Slide.Stop();
  }
  const auto progress = Slide.Progress(PieceSlide::Clock::now());
  const auto sliding = progress ? boost::make_optional(Slide.Move().To) : boost::none;
  for (short j = 0; j < 8; ++j) {
    for (short i = 0; i < 8; ++i) {
      const model::Coord square(i, j);
      const auto piece = C.G.GetPiece(square);
      if (piece && square != dragged && square != sliding) {
        C.DTB.DrawPiece(i, j, (*piece)->GetName());
      }
    }
  }
  if (sliding) {
    if (const auto piece = C.G.GetPiece(*sliding)) {
      const MoveSquares& move = Slide.Move();
      C.DTB.DrawPieceBetween(move.From.i, move.From.j, move.To.i, move.To.j, *progress,
                             (*piece)->GetName());
    }
  }
}

void BoardPanel::OnSlideFrame(wxTimerEvent&) {
  if (!Slide.Progress(PieceSlide::Clock::now())) {
    SlideTimer.Stop();
  }
  Refresh();
}

void BoardPanel::NoteDrop(const model::Coord& from, const model::Coord& to) {
  if (const auto refusal = model::MoveRefusal(C.G.GetFen(), from, to)) {
    ShowStatus(*refusal);
    RefusalShown = true;
    return;
  }
  DroppedByHand = MoveSquares{from, to};
  if (RefusalShown) {
    ShowStatus("");
    RefusalShown = false;
  }
}

void BoardPanel::HandleKey(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_LEFT:
      C.G.Previous();
      Refresh();
      break;
    case WXK_RIGHT:
      C.G.Next();
      Refresh();
      break;
    default:
      event.Skip();  // menu accelerators and the like
  }
}

void BoardPanel::HandleMouse(wxMouseEvent& event) {
  C.DTB.MouseEvent = event;
  const auto square = C.DTB.GetSquareAt(event.GetX(), event.GetY());
  if (event.LeftUp()) {
    EndLeftGesture(square);
  }
  if (event.RightUp()) {
    EndRightGesture(square);
  }
  if (event.LeftDown()) {
    StartLeftGesture(square);
  }
  if (event.RightDown()) {
    SetFocus();
    UA.ArrowStartingSquare = square;
  }
  if (event.Dragging()) {
    FollowDrag();
  }
  UA.WasDragging = event.Dragging();
}

void BoardPanel::EndLeftGesture(const boost::optional<model::Coord>& square) {
  const auto from = UA.DraggingPieceSquare;
  UA.IsDraggingPiece = false;
  UA.DraggingPieceSquare = boost::none;
  if (square && from && *square != *from) {
    NoteDrop(*from, *square);
    C.Move(*from, *square);
    Touch();  // the position after both moves stands behind any message
    AnnounceEndOfGame();
    return;
  }
  Refresh();
}

void BoardPanel::EndRightGesture(const boost::optional<model::Coord>& square) {
  if (UA.WasDragging) {
    const auto from = UA.ArrowStartingSquare;
    if (square && from && *square != *from) {
      C.Arrows.emplace_back(*from, *square);
    }
    UA.ArrowStartingSquare = boost::none;
  } else if (square) {
    ToggleHighlight(C.HLS, *square);
  }
  Refresh();
}

void BoardPanel::StartLeftGesture(const boost::optional<model::Coord>& square) {
  SetFocus();
  const auto pawn = C.G.GetNextPromotingPawn();
  if (!pawn) {
    UA.DraggingPieceSquare = square;
    C.HLS.clear();
    C.Arrows.clear();
  } else if (square) {
    ChoosePromotion(*pawn, *square);
  }
}

void BoardPanel::ChoosePromotion(const model::Coord& pawn, const model::Coord& square) {
  const auto color = (*C.G.GetPiece(pawn))->GetColor();
  const auto piece = C.DTB.GetPromotedPiece(pawn.i, pawn.j, square.i, square.j, color);
  if (piece) {
    C.Promote(*piece);
    Touch();
    AnnounceEndOfGame();
  }
}

void BoardPanel::FollowDrag() {
  if (UA.DraggingPieceSquare && !C.G.IsEmpty(*UA.DraggingPieceSquare)) {
    UA.IsDraggingPiece = true;
    Refresh();
  }
}

void BoardPanel::AnnounceEndOfGame() {
  for (const auto& message : EndOfGameMessages(C.G)) {
    BOOST_LOG_TRIVIAL(info) << "Announced: " << message;
    wxMessageBox(message, "Info", wxOK | wxICON_INFORMATION);
  }
}

std::vector<std::string> EndOfGameMessages(model::Game& game) {
  if (game.GetNextPromotingPawn()) {
    return {};  // the position is complete only once the piece is chosen
  }
  std::vector<std::string> messages;
  if (game.IsCheckMate(model::BLACK)) {
    messages.emplace_back("Blacks lost");
  }
  if (game.IsCheckMate(model::WHITE)) {
    messages.emplace_back("Whites lost");
  }
  // Only the side to move can be stale-mated: the other may merely lack a move this instant.
  if (game.IsStaleMate(game.GetState().ActiveColor)) {
    messages.emplace_back("Draw by StaleMate");
  }
  return messages;
}

// clang-format off
wxBEGIN_EVENT_TABLE(BoardPanel, wxPanel)
  EVT_PAINT(BoardPanel::paintEvent)
  EVT_MOUSE_EVENTS(BoardPanel::HandleMouse)
  EVT_KEY_DOWN(BoardPanel::HandleKey)
wxEND_EVENT_TABLE()
// clang-format on

}  // namespace tarnel::gui
