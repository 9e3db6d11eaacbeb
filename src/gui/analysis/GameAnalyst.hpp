#pragma once

#include <boost/filesystem/path.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/UCIProc.hpp"
#include "model/Game.hpp"
#include "model/analysis/Evaluation.hpp"

namespace tarnel::engine {
class Engine;
}

namespace tarnel::gui {

// Whole-game analysis: an engine of its own searches every position of the game's main
// line, from its first position to its last, for a fixed time each, driven by polls while
// the window goes on. A position where the game has ended is not searched.
class GameAnalyst {
 public:
  // The main line of game is copied: the game may change meanwhile.
  GameAnalyst(const model::Game& game, std::chrono::milliseconds perPosition,
              const engine::EngineLimits& limits = engine::EngineLimits());
  ~GameAnalyst();
  GameAnalyst(const GameAnalyst&) = delete;
  GameAnalyst& operator=(const GameAnalyst&) = delete;

  // False, with GetFailure telling why, when the engine cannot start.
  bool Start(const engine::EngineSetup& setup);
  // Reads the engine and starts the next search; true once every position is done or the
  // engine was lost (GetFailure then says why).
  bool Poll();
  std::size_t CountDone() const { return Results.size(); }
  std::size_t CountPositions() const { return Moves.size() + 1; }
  // The main line analysed, as it stood at the start.
  const std::vector<model::ChessMove>& GetLine() const { return Moves; }
  // By ply from the first position; none for a position not searched.
  const std::vector<std::optional<model::SearchedPosition>>& GetResults() const { return Results; }
  const std::string& GetFailure() const { return Failure; }
  std::vector<int> GetOutputFds() const;

 private:
  void SearchNext();
  void TakeIn(const engine::SearchInfo& info);
  void TakeAnswer();

  std::string FirstFen;
  std::vector<model::ChessMove> Moves;  // the main line
  std::chrono::milliseconds PerPosition;
  engine::EngineLimits Limits;
  boost::filesystem::path EnginePath;
  std::unique_ptr<engine::Engine> Searcher;
  std::unique_ptr<model::Game> Replay;  // at the position being searched
  std::optional<model::SearchedPosition> Latest;
  bool LatestIsExact = false;  // Latest came from an exact score, not a bound
  bool Searching = false;
  std::vector<std::optional<model::SearchedPosition>> Results;
  std::string Failure;
};

}  // namespace tarnel::gui
