#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "model/Game.hpp"
#include "model/analysis/Evaluation.hpp"
#include "play/EngineSession.hpp"
#include "play/review/ReviewOptions.hpp"

namespace tarnel::play {

// Whole-game analysis: an engine session of its own searches the positions of the game's
// main line around the moves the review judges, each as the options limit it, driven by
// polls. A position where the game has ended is not searched.
class GameAnalyst {
 public:
  // The main line of game is copied: the game may change meanwhile.
  GameAnalyst(const model::Game& game, const ReviewOptions& options,
              const engine::EngineLimits& limits = engine::EngineLimits());
  ~GameAnalyst();
  GameAnalyst(const GameAnalyst&) = delete;
  GameAnalyst& operator=(const GameAnalyst&) = delete;

  // False, with GetFailure telling why, when the engine cannot start.
  bool Start(const engine::EngineSetup& setup);
  // The same with an engine already started, for one game after another.
  void Start(std::unique_ptr<EngineSession> engine);
  // Reads the engine and starts the next search; true once every position is done or the
  // engine was lost (GetFailure then says why).
  bool Poll();
  // The engine, for the next game once this one is done; none when it was lost.
  std::unique_ptr<EngineSession> TakeEngine() { return std::move(Engine); }
  std::size_t CountDone() const { return Results.size(); }
  std::size_t CountPositions() const { return Moves.size() + 1; }
  // The main line analysed, as it stood at the start.
  const std::vector<model::ChessMove>& GetLine() const { return Moves; }
  // By ply from the first position; none for a position not searched.
  const std::vector<std::optional<model::SearchedPosition>>& GetResults() const { return Results; }
  const std::string& GetFailure() const { return Failure; }
  // The engine's name, as its session tells it; empty once it is lost or taken.
  std::string EngineLabel() const { return Engine ? Engine->Label() : std::string(); }
  std::vector<int> GetOutputFds() const;
  bool NeedsPolling() const { return Engine && Engine->NeedsPolling(); }

 private:
  void SearchNext();
  bool IsWanted(std::size_t ply) const;
  void TakeIn(const engine::SearchInfo& info);
  void TakeAnswer();

  std::string FirstFen;
  std::vector<model::ChessMove> Moves;  // the main line
  std::vector<bool> Judged;             // by ply from the first move
  engine::SearchLimits PerPosition;
  engine::EngineLimits Limits;
  std::unique_ptr<EngineSession> Engine;
  std::unique_ptr<model::Game> Replay;  // at the position being searched
  std::optional<model::SearchedPosition> Latest;
  bool LatestIsExact = false;  // Latest came from an exact score, not a bound
  bool Searching = false;
  std::vector<std::optional<model::SearchedPosition>> Results;
  std::string Failure;
};

}  // namespace tarnel::play
