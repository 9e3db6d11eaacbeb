#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/optional.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/StartOptions.hpp"
#include "gui/View.hpp"
#include "gui/board/controller/DrawingToolBox.hpp"
#include "model/Coord.hpp"
#include "model/Game.hpp"

namespace tarnel::engine {
class Engine;
}

namespace tarnel::gui {

// Ties the game on the board to the engine that plays Black: the user's moves go to the
// game, and after each one that leaves Black to move the engine's answer is played too.
class BoardController {
 public:
  // Without an entry at enginePath the user moves both sides. startFen must be valid.
  explicit BoardController(View* v, const boost::filesystem::path& enginePath = "./engine",
                           const std::string& startFen = kStartFen);
  ~BoardController();
  BoardController(const BoardController&) = delete;
  BoardController& operator=(const BoardController&) = delete;

  // Plays the user's move and, where due, the engine's answer. src must differ from dst.
  void Move(model::Coord src, model::Coord dst);
  // Completes the pending promotion with the piece letter and, where due, lets the engine
  // answer. Does nothing when no pawn waits for its promotion.
  void Promote(char piece);

  // How long the engine searches for each move.
  void SetEngineMoveTime(std::chrono::milliseconds moveTime);
  bool HasLiveEngine() const;

  model::Game G;
  DrawingToolBox DTB;
  std::vector<model::Coord> HLS;  // highlighted squares, in the order they were added
  std::vector<std::pair<model::Coord, model::Coord>> Arrows;  // (start, end) pairs
  // The squares of the last move played here, user's or engine's; the view takes it away.
  boost::optional<std::pair<model::Coord, model::Coord>> LastMove;

 private:
  View* V;
  boost::filesystem::path EnginePath;
  std::unique_ptr<engine::Engine> BlackEngine;  // null when no engine plays
  std::chrono::milliseconds EngineMoveTime{1000};

  void StartEngine();
  bool IsEngineToMove();
  void LetEngineAnswer();
  boost::optional<std::string> AwaitBestMove();
  bool PollBestMove(std::chrono::steady_clock::time_point deadline);
  void PlayEngineMove(const std::string& moveText);
  // Reports what happened to the engine and what follows for the user, with details for
  // the log only, and ends the engine.
  void EndEngine(const std::string& what, const std::string& consequence,
                 const std::string& detail = "");
  std::string EngineName() const;
};

// Whether an engine's move text is a move between two different squares in long algebraic
// notation: file, rank, file, rank and an optional promotion letter ("e7e5", "e2e1q").
bool IsEngineMoveText(const std::string& text);

// The piece a promotion letter from an engine names: its own for q, r, b and n in either
// case, a queen for anything else.
char PromotionPiece(const std::string& moveText);

}  // namespace tarnel::gui
