#pragma once

#include <wx/timer.h>
#include <wx/wx.h>

#include <boost/optional.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/StartOptions.hpp"
#include "gui/board/BoardMarks.hpp"
#include "gui/board/BoardSettings.hpp"
#include "gui/board/EngineWatch.hpp"
#include "gui/board/PieceSlide.hpp"
#include "gui/board/UserActions.hpp"
#include "gui/board/controller/DrawingToolBox.hpp"
#include "model/Coord.hpp"
#include "play/GameSession.hpp"
#include "play/SessionObserver.hpp"

namespace tarnel::gui {

// The window the board is shown and played in: left drag moves a piece, a left press on
// the picker completes a promotion (any other press, Escape or a step cancels it), a right
// click marks a square, a right drag draws an arrow (both kept with the position, in a colour
// chosen by Shift, Alt and Ctrl); the arrow keys, Home and End step through the game's
// history. The board marks the last move, a king in check and, during a drag, where the piece
// may go; moves not made by hand slide to their squares.
class BoardPanel : public wxPanel, public play::SessionObserver {
 public:
  // A view of the session, which must outlive it.
  BoardPanel(wxWindow* parent, play::GameSession& session,
             const StartOptions& options = StartOptions());
  ~BoardPanel() override;

  void render(wxDC& dc);
  void paintEvent(wxPaintEvent& event);
  // Finds the coordinates' font ahead of the paint.
  void PrepareLabels();
  void HandleMouse(wxMouseEvent& event);
  void HandleKey(wxKeyEvent& event);
  // A move typed on the board (shown in the status line, played with Enter); Escape drops
  // what was typed, the premove and the piece chosen by a click.
  void HandleChar(wxKeyEvent& event);

  // Load a sprite sheet into the active skin and repaint. A sheet that cannot be loaded
  // is reported to the user, and the board keeps its images.
  void SetPiecesSkin(std::string path);
  void SetBoardSkin(std::string path);
  // A stored sheet that cannot be loaded any more is logged, and the one in use stays.
  void RestoreSkins(const std::optional<std::string>& pieces,
                    const std::optional<std::string>& board);
  // The paths of the sheets in use, as they were given; empty for the plain tiles.
  std::string GetPiecesPath() const;
  std::string GetBoardPath() const;
  // The piece of the letter as the board shows it, side pixels wide; empty where none.
  wxBitmap PieceImage(char letter, int side);

  // A game read, to look at, or a position to play from, where the engine moves when it is
  // its turn.
  void ShowGame(std::unique_ptr<model::notation::PgnGame> game, bool position);
  // A game played here before, played on.
  void ResumeGame(std::unique_ptr<model::notation::PgnGame> game);
  // The move list's click: the position of that node.
  void GoTo(const model::GameState& node);
  // An edit of the game through the controller (an annotation, a variation promoted or
  // deleted, an undo), shown when it was made.
  void Edit(const std::function<bool(play::GameSession&)>& edit);
  // Shows what changed in the session from outside the panel, such as a match's next game.
  void ShowSessionChange() { ShowChange(false); }
  // Called after every change the panel shows: a move, a step, a new game, an edit.
  void OnGameChange(std::function<void()> follower) { FollowChange = std::move(follower); }

  // The Game menu.
  void NewGame();
  void NewChess960Game(int number);
  void TakeBack();
  void PlayAs(model::COLOR color);
  void FlipBoard();
  // Plays a move written in SAN or long algebraic notation as the user's, as a typed one is.
  void PlayText(const std::string& text);
  // A new game on the control (the engine's move time kept), and the game's endings by the
  // players: each tells the result.
  void NewGameWith(const model::TimeControl& control);
  void Resign();
  void OfferDraw();
  void ClaimDraw();
  // Ends the game when the flag of the side to move has fallen.
  void CheckClock();
  // The Engine menu; each choice is kept in the settings. An empty path: no engine.
  void ChooseEngine(const engine::EngineSetup& setup);
  // The engine the first start plays with, unless one was given on the command line.
  void PreferEngine(const engine::EngineSetup& setup);
  // The engine found on the machine starts and plays, unless the command line named one or
  // an engine plays already; true when it starts.
  bool PlayFoundEngine(const engine::EngineSetup& setup);
  void ChooseMoveTime(std::chrono::milliseconds moveTime);
  void ChooseStrength(const std::string& label);
  std::string GetEnginePath() const { return EngineSetup.command.program.string(); }
  const engine::EngineSetup& GetEngineSetup() const { return EngineSetup; }

  // Takes the engine (path, move time, strength), the user's colour and the board's
  // orientation from the settings; an invalid value is logged and its default kept.
  void Configure();
  BoardSettings& GetSettings() { return Settings; }
  void Touch();
  void OnNotice(const std::string& text) override;
  // Tells the text in the status bar before the game's status, until the next action.
  void ShowNotice(const std::string& text);

  // Engine > Hint: the analysis's best move when it has one (analysing tells that it runs),
  // else the engine's best move for the user, shown once found; or why there is none.
  void AskHint(const std::optional<model::ChessMove>& analysed, bool analysing);
  // The engine's best move in the position shown, drawn as an arrow of its own; none
  // takes it away.
  void ShowEngineArrow(const boost::optional<MoveSquares>& move);
  const boost::optional<MoveSquares>& GetEngineArrow() const { return EngineArrow; }

  // The View menu's choices, both on at the start.
  void ShowCoordinates(bool shown);
  void AnimateMoves(bool animated);
  // The preferences: dots and rings on the squares the piece dragged or chosen may go to,
  // and a pawn that reaches the last rank made a queen without the picker.
  void ShowLegalTargets(bool shown);
  void PromoteToQueen(bool always);
  // The time slides are drawn at: the steady clock unless a test gives its own.
  void SetSlideClock(std::function<PieceSlide::Clock::time_point()> clock) {
    SlideClock = std::move(clock);
  }

  // The board's geometry and drawing: where it stands, which way it is turned.
  DrawingToolBox& ToolBox() { return DTB; }
  const DrawingToolBox& ToolBox() const { return DTB; }

 private:
  play::GameSession& Session;
  DrawingToolBox DTB;
  UserActions UA;
  EngineWatch Watch{Session, [this] { ReadEngine(); }};
  engine::EngineSetup EngineSetup{play::GameSession::kDefaultEnginePath};
  bool EngineFromCommandLine;  // which the settings do not replace
  bool EngineStartScheduled = false;

  void OnSize(wxSizeEvent& event);
  void StartEngine();
  void ReadEngine();
  // Repaints, shows the status and follows the engine's start and search; after a move, also
  // announces the end of the game.
  void ShowChange(bool afterMove);
  void UpdateStatus();
  void Keep(const std::string& key, const std::string& value);

  void EndLeftGesture(const boost::optional<model::Coord>& square);
  void EndRightGesture(const boost::optional<model::Coord>& square, model::MARK_COLOR color);
  void StartLeftGesture(const boost::optional<model::Coord>& square);
  void ChoosePromotion(const boost::optional<model::Coord>& square);
  void FollowDrag();
  // A click, press and release on one square: the first chooses a piece of the side to
  // move (its targets are shown), the second plays it there. During the engine's search
  // the user's piece is chosen for a premove.
  void ClickSquare(const model::Coord& square);
  // The move from a drag or from two clicks: played, or kept as a premove while the engine
  // searches.
  void MakeMove(const model::Coord& from, const model::Coord& to);
  void DrawChoice();
  void PlayTyped();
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
  std::function<PieceSlide::Clock::time_point()> SlideClock = [] {
    return PieceSlide::Clock::now();
  };
  wxTimer SlideTimer;
  boost::optional<MoveSquares> DroppedByHand;
  bool CoordinatesShown = true;
  bool MovesAnimated = true;
  bool LegalTargetsShown = true;
  bool AlwaysQueen = false;
  std::string Refusal;  // why the rules refused the move just dropped
  boost::optional<MoveSquares> EngineArrow;
  boost::optional<model::Coord> Chosen;  // the piece a first click chose
  // The keyboard's square cursor, moved with Shift and the arrow keys (the arrows alone step
  // through the game); Space acts on its square as a click does. None until it is moved.
  boost::optional<model::Coord> Cursor;
  bool MoveCursor(int keyCode);
  std::string Typed;              // the move being typed
  bool PremoveCancelled = false;  // by the right press now going on
  std::function<void()> FollowChange;
  void Step(play::GameSession::STEP step);
  // Last: the configuration may apply it as soon as it is registered.
  BoardSettings Settings{[this] { Configure(); }};

  wxDECLARE_EVENT_TABLE();
};

}  // namespace tarnel::gui
