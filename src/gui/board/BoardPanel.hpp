#pragma once

#include <wx/evtloopsrc.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <boost/optional.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "gui/View.hpp"
#include "gui/board/UserActions.hpp"
#include "gui/board/controller/BoardController.hpp"
#include "model/Coord.hpp"
#include "tools/config/Configurable.hpp"

namespace tarnel::gui {

// The window the board is shown and played in: left drag moves a piece, a left press on
// the picker completes a promotion, a right click highlights a square, a right drag draws
// an arrow, and the left and right arrow keys step through the game's history.
class BoardPanel : public wxPanel, public Configurable, public View {
 public:
  // How often the engine's search is looked at for its time limits; its output is read as
  // soon as it comes.
  static constexpr int kEnginePollMilliseconds = 100;

  explicit BoardPanel(wxFrame* parent);
  ~BoardPanel() override;

  void render(wxDC& dc);
  void paintEvent(wxPaintEvent& event);
  void HandleMouse(wxMouseEvent& event);
  void HandleKey(wxKeyEvent& event);

  // Load a sprite sheet into the active skin and repaint. A sheet that cannot be loaded
  // is reported to the user, and the board keeps its images.
  void SetPiecesSkin(std::string path);
  void SetBoardSkin(std::string path);

  // The Game menu.
  void NewGame();
  void TakeBack();
  void PlayAs(model::COLOR color);
  void FlipBoard();
  // The Engine menu; each choice is kept in the settings. An empty path: no engine.
  void ChooseEngine(const std::string& path);
  void ChooseMoveTime(std::chrono::milliseconds moveTime);
  void ChooseStrength(const std::string& label);
  std::string GetEnginePath() const { return EnginePath; }

  // Takes the engine (path, move time, strength), the user's colour and the board's
  // orientation from the settings; an invalid value is logged and its default kept.
  void Configure() override;
  void Touch() override;
  void ShowStatus(const std::string& text) override;

  BoardController C;

 private:
  UserActions UA;
  wxTimer EngineTimer;
  // Calls the panel whenever the engine has written something.
  class EngineOutput : public wxEventLoopSourceHandler {
   public:
    explicit EngineOutput(BoardPanel& panel) : Panel(panel) {}
    void OnReadWaiting() override { Panel.ReadEngine(); }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override { Panel.ReadEngine(); }

   private:
    BoardPanel& Panel;
  };
  EngineOutput EngineOutputHandler{*this};
  std::vector<std::unique_ptr<wxEventLoopSource>> EngineSources;
  int WatchedEngine = -1;
  std::string EnginePath = BoardController::kDefaultEnginePath;
  bool EngineStartScheduled = false;

  void StartEngine();
  void OnEngineTimer(wxTimerEvent& event);
  void ReadEngine();
  // Watches the output of the controller's engine, whichever it is now.
  void WatchEngine();
  // Repaints, shows the status and reads the engine while it searches; after a move, also
  // announces the end of the game.
  void ShowChange(bool afterMove);
  void UpdateStatus();
  void Keep(const std::string& key, const std::string& value);
  void ConfigureColorAndOrientation();

  void EndLeftGesture(const boost::optional<model::Coord>& square);
  void EndRightGesture(const boost::optional<model::Coord>& square);
  void StartLeftGesture(const boost::optional<model::Coord>& square);
  void ChoosePromotion(const model::Coord& pawn, const model::Coord& square);
  void FollowDrag();
  void AnnounceEndOfGame();

  wxDECLARE_EVENT_TABLE();
};

// A move time in milliseconds from its configuration text: a positive whole number.
boost::optional<std::chrono::milliseconds> ParseMoveTime(const std::string& text);

}  // namespace tarnel::gui
