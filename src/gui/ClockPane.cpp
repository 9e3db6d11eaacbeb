/*
 * Shows both sides' clocks beside the board, from the running game's clock at the end of the line
 * and from the times noted with the moves elsewhere. Follow is the hub: it reads the faces, shows
 * or hides the pane, repaints what changed, gives the low-time warning and sets a one-shot timer
 * for the next change of text. The timer's event leads back to Follow, which keeps the display
 * going. Painting uses only the stored faces, so a new time appears only after Follow has run.
 */
#include "gui/ClockPane.hpp"

#include <wx/dcclient.h>

#include <algorithm>

#include "gui/board/BoardPanel.hpp"
#include "model/clock/ClockComment.hpp"
#include "model/clock/ClockFace.hpp"
#include "model/clock/TimeControl.hpp"

namespace tarnel::gui {

namespace {

constexpr int kWidth = 150;
constexpr int kFaceHeight = 56;
constexpr int kMargin = 8;
constexpr std::chrono::seconds kLowTime(10);
constexpr const char* kNoTime = "\u2013:\u2013\u2013";

}  // namespace

ClockPane::ClockPane(wxWindow* parent, BoardPanel& board, play::GameSession& session)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(kWidth, -1)),
      Board(board),
      Session(session),
      Timer(this),
      FaceFont(wxFontInfo(22).Family(wxFONTFAMILY_TELETYPE).Bold()) {
  SetMinSize(wxSize(kWidth, 2 * kFaceHeight + 3 * kMargin));
  // Keeps the system from erasing the background, which would flicker; OnPaint therefore has to
  // clear the whole pane itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &ClockPane::OnPaint, this);
  Bind(wxEVT_TIMER, &ClockPane::OnTimer, this);
  Bind(wxEVT_SIZE, &ClockPane::OnSize, this);
}

bool ClockPane::Read(std::array<Face, 2>& faces) const {
  const model::GameState& at = Session.G().Current();
  const model::GameClock* clock = Session.GetClock();
  // The live clock belongs to the newest position only; on an earlier one, the times noted there
  // are shown. One reading of the time serves both sides.
  if (clock != nullptr && at.NextStates.empty()) {
    const auto now = Session.TimeNow();
    for (const model::COLOR side : {model::WHITE, model::BLACK}) {
      faces[side] = {model::ClockFaceText(clock->Remaining(side, now)),
                     clock->IsRunning() && clock->ToMove() == side};
    }
    return true;
  }
  const auto recorded = model::RecordedClocks(at);
  // Before a side's first move its clock shows the time the game's control gives it.
  const auto control = model::ReadSideControl(Session.GetRecord().TagValue("TimeControl"));
  bool any = false;
  for (const model::COLOR side : {model::WHITE, model::BLACK}) {
    const auto time = recorded[side] ? recorded[side]
                      : control      ? boost::make_optional(control->front().Base)
                                     : boost::none;
    faces[side] = {time ? model::ClockFaceText(*time) : kNoTime, false};
    // Only a noted time counts here, not the fallback to the time control: a TimeControl tag alone
    // does not bring up the pane.
    any = any || recorded[side];
  }
  // A game read shows its clocks from the start when its moves note them.
  const auto atEnd = model::RecordedClocks(model::MainLineEnd(at));
  return any || clock != nullptr || atEnd[model::WHITE] || atEnd[model::BLACK];
}

void ClockPane::Follow() {
  std::array<Face, 2> faces;
  const bool shown = Read(faces);
  // A hidden pane gives up its space, so the parent must lay out its children again.
  if (shown != IsShown()) {
    Show(shown);
    GetParent()->Layout();
  }
  const bool blackBelow = Board.ToolBox().GetOrientation() == SOUTH;
  if (blackBelow != BlackBelow) {
    BlackBelow = blackBelow;
    Refresh();  // the faces change places
  }
  for (const model::COLOR side : {model::WHITE, model::BLACK}) {
    if (!(faces[side] == Faces[side])) {
      Faces[side] = faces[side];
      const wxRect rect = FaceRect(PlaceOf(side));
      if (!rect.IsEmpty()) {
        RefreshRect(rect);
      }
    }
  }
  WatchLowTime();
  Schedule();
}

// Warned holds whether a side was low at the last look, so the warning comes once per fall below
// the limit. A side at 9 s that gains 5 s is no longer low, and its next fall warns again.
void ClockPane::WatchLowTime() {
  const model::GameClock* clock = Session.GetClock();
  if (clock == nullptr) {
    Warned = {};
    return;
  }
  const auto now = Session.TimeNow();
  for (const model::COLOR side : {model::WHITE, model::BLACK}) {
    // Without a live engine both sides are played by users, and either may be warned.
    const bool users = !Session.HasLiveEngine() || Session.GetUserColor() == side;
    const bool low = clock->Remaining(side, now) < kLowTime;
    if (low && users && clock->IsRunning() && !Warned[side] && LowTime) {
      LowTime();
    }
    Warned[side] = low;
  }
}

// The next wake-up is when the running clock's text changes; the flag falls at one of
// these moments too.
void ClockPane::Schedule() {
  const model::GameClock* clock = Session.GetClock();
  if (clock == nullptr || !clock->IsRunning() || !Session.G().Current().NextStates.empty()) {
    Timer.Stop();
    return;
  }
  const auto left = clock->Remaining(clock->ToMove(), Session.TimeNow());
  const auto wait = model::UntilFaceChanges(left);
  // At least 1 ms, so that a wait of zero still brings a timer event. It fires once; the Follow it
  // leads to sets the next.
  Timer.StartOnce(static_cast<int>(std::max<long>(1, static_cast<long>(wait.count()))));
}

void ClockPane::OnTimer(wxTimerEvent&) {
  // Comes before Follow, so that the faces show the game as the check leaves it.
  Board.CheckClock();
  Follow();
}

int ClockPane::PlaceOf(std::size_t color) const {
  const bool blackBelow = Board.ToolBox().GetOrientation() == SOUTH;
  // 0 is the upper place, 1 the lower. With Black below, Black gets 1 and White 0; otherwise the
  // reverse.
  return (color == model::BLACK) == blackBelow ? 1 : 0;
}

// The faces stand level with the board's top and bottom edges, the pane and the board
// sharing the frame's top.
wxRect ClockPane::FaceRect(int place) const {
  const wxRect board = Board.ToolBox().GetBoardRect();
  const int height = GetClientSize().GetHeight();
  const int top = std::max(kMargin, board.GetTop());
  const int bottom = std::min(height - kMargin, board.GetBottom());
  // The lower face ends at the board's bottom but never overlaps the upper one: with top 20, a
  // bottom of 580 gives 524, while a bottom of 100 gives 84 instead of 44.
  const int y = place == 0 ? top : std::max(top + kFaceHeight + kMargin, bottom - kFaceHeight);
  return wxRect(kMargin, y, std::max(0, GetClientSize().GetWidth() - 2 * kMargin), kFaceHeight);
}

void ClockPane::OnSize(wxSizeEvent& event) {
  // The lower face moves with the height, so the whole pane is redrawn; Skip lets the default size
  // handling run as well.
  Refresh();
  event.Skip();
}

void ClockPane::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  dc.SetFont(FaceFont);
  for (const model::COLOR side : {model::WHITE, model::BLACK}) {
    const Face& face = Faces[side];
    const wxRect rect = FaceRect(PlaceOf(side));
    const wxColour dark(48, 48, 48);
    const wxColour light(236, 236, 236);
    dc.SetPen(wxPen(dark, 2));
    dc.SetBrush(wxBrush(face.Running ? dark : light));
    dc.DrawRoundedRectangle(rect, 6);
    dc.SetTextForeground(face.Running ? light : dark);
    const wxString text = wxString::FromUTF8(face.Text);
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, rect.x + (rect.width - extent.x) / 2, rect.y + (rect.height - extent.y) / 2);
  }
}

}  // namespace tarnel::gui
