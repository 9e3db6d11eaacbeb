#include "gui/board/BoardPanel.hpp"

#include <algorithm>
#include <cctype>
#include <exception>

#include "gui/StatusLine.hpp"
#include "tools/TarnelInstance.hpp"
#include "tools/log.hpp"

namespace tarnel::gui {

namespace {

// Longest move time the configuration may set: nine digits of milliseconds.
constexpr std::size_t kMaxMoveTimeDigits = 9;

void LogInvalidSetting(const std::string& key, const std::string& value, const std::string& why) {
  BOOST_LOG_TRIVIAL(warning) << "Ignoring \"" << key
                             << "\" of \"BoardPanel\" in the configuration: \"" << value << "\" "
                             << why << ".";
}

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

BoardPanel::BoardPanel(wxFrame* parent)
    : wxPanel(parent, wxID_ANY),
      Configurable("BoardPanel"),
      C(this, TarnelInstance::GetConfigManager().GetRoots()),
      EngineTimer(this) {
  TarnelInstance::GetConfigManager().AddModule(this);
  Bind(wxEVT_TIMER, &BoardPanel::OnEngineTimer, this);
}

BoardPanel::~BoardPanel() { TarnelInstance::GetConfigManager().RemoveModule(this); }

void BoardPanel::Configure() {
  const auto settings = GetSettings();
  if (const auto text = settings.get_optional<std::string>("EngineMoveTime")) {
    if (const auto moveTime = ParseMoveTime(*text)) {
      C.SetEngineMoveTime(*moveTime);
    } else {
      LogInvalidSetting("EngineMoveTime", *text, "is not a positive number of milliseconds");
    }
  }
  EnginePath = settings.get<std::string>("EnginePath", EnginePath);
  if (const auto strength = settings.get_optional<std::string>("EngineStrength")) {
    C.SetStrength(*strength);  // checked once the engine has told what it offers
  }
  ConfigureColorAndOrientation();
}

void BoardPanel::ConfigureColorAndOrientation() {
  const auto settings = GetSettings();
  const std::string color = settings.get<std::string>("UserColor", "white");
  if (color == "black" || color == "white") {
    C.SetUserColor(color == "black" ? model::BLACK : model::WHITE);
  } else {
    LogInvalidSetting("UserColor", color, "is neither \"white\" nor \"black\"");
  }
  const std::string orientation = settings.get<std::string>("Orientation", "white");
  if (orientation == "black" || orientation == "white") {
    C.DTB.SetOrientation(orientation == "black" ? SOUTH : NORTH);
  } else {
    LogInvalidSetting("Orientation", orientation, "is neither \"white\" nor \"black\"");
  }
}

void BoardPanel::Touch() {
  Refresh();
  Update();
}

void BoardPanel::ShowStatus(const std::string&) {
  // Deferred to the event loop: the frame builds its status bar after the panel.
  CallAfter(&BoardPanel::UpdateStatus);
}

void BoardPanel::UpdateStatus() { ShowInStatusBar(GetParent(), C.StatusText()); }

void BoardPanel::StartEngine() {
  C.StartEngine(EnginePath);
  ShowChange(true);
}

void BoardPanel::OnEngineTimer(wxTimerEvent&) { ReadEngine(); }

void BoardPanel::ReadEngine() {
  const bool changed = C.Poll();
  if (!C.IsThinking()) {
    EngineTimer.Stop();
  }
  WatchEngine();
  if (changed) {
    ShowChange(true);
  }
}

void BoardPanel::WatchEngine() {
  if (WatchedEngine == C.GetEngineGeneration()) {
    return;
  }
  WatchedEngine = C.GetEngineGeneration();
  EngineSources.clear();
  for (const int fd : C.GetEngineOutputFds()) {
    EngineSources.emplace_back(wxEventLoopBase::AddSourceForFD(
        fd, &EngineOutputHandler, wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION));
  }
}

void BoardPanel::ShowChange(bool afterMove) {
  WatchEngine();
  UpdateStatus();
  Touch();  // painted now, not at the loop's next turn
  if (C.IsThinking() && !EngineTimer.IsRunning()) {
    EngineTimer.Start(kEnginePollMilliseconds);
  }
  if (afterMove) {
    AnnounceEndOfGame();
  }
}

void BoardPanel::NewGame() {
  C.NewGame();
  ShowChange(false);
}

void BoardPanel::TakeBack() {
  C.TakeBack();
  ShowChange(false);
}

void BoardPanel::PlayAs(model::COLOR color) {
  C.SetUserColor(color);
  C.DTB.SetOrientation(color == model::BLACK ? SOUTH : NORTH);
  Keep("UserColor", color == model::BLACK ? "black" : "white");
  Keep("Orientation", color == model::BLACK ? "black" : "white");
  ShowChange(true);
}

void BoardPanel::FlipBoard() {
  const bool blackBelow = C.DTB.GetOrientation() == SOUTH;
  C.DTB.SetOrientation(blackBelow ? NORTH : SOUTH);
  Keep("Orientation", blackBelow ? "white" : "black");
  ShowChange(false);
}

void BoardPanel::ChooseEngine(const std::string& path) {
  EnginePath = path;
  Keep("EnginePath", path);
  C.StartEngine(path);
  ShowChange(true);
}

void BoardPanel::ChooseMoveTime(std::chrono::milliseconds moveTime) {
  C.SetEngineMoveTime(moveTime);
  Keep("EngineMoveTime", std::to_string(moveTime.count()));
}

void BoardPanel::ChooseStrength(const std::string& label) {
  C.SetStrength(label);
  Keep("EngineStrength", label);
}

// A choice that cannot be written is told, and the program goes on with it.
void BoardPanel::Keep(const std::string& key, const std::string& value) {
  ConfSet(key, value);
  try {
    TarnelInstance::GetConfigManager().Save();
  } catch (const std::exception& error) {
    BOOST_LOG_TRIVIAL(error) << "The settings could not be saved: " << error.what();
    ShowInStatusBar(GetParent(), "The settings could not be saved: " + std::string(error.what()));
  }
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

void BoardPanel::paintEvent(wxPaintEvent&) {
  wxPaintDC dc(this);
  render(dc);
  if (!EngineStartScheduled) {
    // The engine's start-up waits for the first paint, so that a slow one delays nothing.
    EngineStartScheduled = true;
    CallAfter(&BoardPanel::StartEngine);
  }
}

void BoardPanel::render(wxDC& dc) {
  auto& dtb = C.DTB;
  dtb.RefreshDC(dc);
  dtb.DrawBorder();
  for (short j = 0; j < 8; ++j) {
    for (short i = 0; i < 8; ++i) {
      dtb.DrawSquare(i, j, (i + j) % 2 == 0 ? 'S' : 's');
    }
  }
  for (const auto& square : C.HLS) {
    dtb.HighlightSquare(square.i, square.j);
  }
  const auto dragged = UA.IsDraggingPiece ? UA.DraggingPieceSquare : boost::none;
  for (short j = 0; j < 8; ++j) {
    for (short i = 0; i < 8; ++i) {
      const model::Coord square(i, j);
      const auto piece = C.G.GetPiece(square);
      if (piece && !(dragged && *dragged == square)) {
        dtb.DrawPiece(i, j, (*piece)->GetName());
      }
    }
  }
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

void BoardPanel::HandleKey(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_LEFT:
      C.StepBack();
      ShowChange(false);
      break;
    case WXK_RIGHT:
      C.StepForward();
      ShowChange(false);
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
    C.Move(*from, *square);
    ShowChange(true);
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
    C.HLS.push_back(*square);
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
    ShowChange(true);
  }
}

void BoardPanel::FollowDrag() {
  if (UA.DraggingPieceSquare && !C.G.IsEmpty(*UA.DraggingPieceSquare)) {
    UA.IsDraggingPiece = true;
    Refresh();
  }
}

void BoardPanel::AnnounceEndOfGame() {
  if (const auto message = C.TakeEndOfGameMessage()) {
    BOOST_LOG_TRIVIAL(info) << "Announced: " << *message;
    Update();  // the final position stands behind the message
    wxMessageBox(*message, "Info", wxOK | wxICON_INFORMATION);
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
