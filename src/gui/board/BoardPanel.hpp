#pragma once

#include <wx/wx.h>

#include <boost/optional.hpp>
#include <chrono>
#include <string>
#include <vector>

#include "gui/StartOptions.hpp"
#include "gui/View.hpp"
#include "gui/board/BoardMarks.hpp"
#include "gui/board/PieceSlide.hpp"
#include "gui/board/UserActions.hpp"
#include "gui/board/controller/BoardController.hpp"
#include "model/Coord.hpp"
#include "tools/config/Configurable.hpp"

namespace tarnel::gui {

// The window the board is shown and played in: left drag moves a piece, a left press on
// the picker completes a promotion, a right click highlights a square, a right drag draws
// an arrow, and the left and right arrow keys step through the game's history. The board
// marks the last move, a king in check and, during a drag, where the piece may go; moves
// not made by hand slide to their squares.
class BoardPanel : public wxPanel, public Configurable, public View {
 public:
  explicit BoardPanel(wxFrame* parent, const StartOptions& options = StartOptions());
  ~BoardPanel() override;

  void render(wxDC& dc);
  void paintEvent(wxPaintEvent& event);
  void HandleMouse(wxMouseEvent& event);
  void HandleKey(wxKeyEvent& event);

  // Load a sprite sheet into the active skin and repaint. A sheet that cannot be loaded
  // is reported to the user, and the board keeps its images.
  void SetPiecesSkin(std::string path);
  void SetBoardSkin(std::string path);

  // Takes the engine's move time ("EngineMoveTime", in milliseconds) from the settings.
  void Configure() override;
  void Touch() override;
  void ShowStatus(const std::string& text) override;

  // The View menu's choices, both on at the start.
  void ShowCoordinates(bool shown);
  void AnimateMoves(bool animated);

  BoardController C;

 private:
  UserActions UA;

  void EndLeftGesture(const boost::optional<model::Coord>& square);
  void EndRightGesture(const boost::optional<model::Coord>& square);
  void StartLeftGesture(const boost::optional<model::Coord>& square);
  void ChoosePromotion(const model::Coord& pawn, const model::Coord& square);
  void FollowDrag();
  void AnnounceEndOfGame();

  // Painting: the marks follow the game first, then the layers are drawn in order.
  void FollowGame();
  void DrawMarks();
  void DrawTargets(const model::Coord& dragged);
  void DrawPieces(const boost::optional<model::Coord>& dragged);
  // The move dropped by hand, or why the rules refuse it, in the status bar.
  void NoteDrop(const model::Coord& from, const model::Coord& to);
  void OnSlideFrame(wxTimerEvent& event);

  BoardMarks Marks;
  PieceSlide Slide;
  wxTimer SlideTimer;
  boost::optional<MoveSquares> DroppedByHand;
  bool CoordinatesShown = true;
  bool MovesAnimated = true;
  bool RefusalShown = false;

  wxDECLARE_EVENT_TABLE();
};

// What to tell the players about the position: "Blacks lost", "Whites lost", "Draw by
// StaleMate", or nothing while the game goes on or a promotion waits for its piece.
std::vector<std::string> EndOfGameMessages(model::Game& game);

// A move time in milliseconds from its configuration text: a positive whole number.
boost::optional<std::chrono::milliseconds> ParseMoveTime(const std::string& text);

}  // namespace tarnel::gui
