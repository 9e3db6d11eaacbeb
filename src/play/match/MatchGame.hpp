#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "model/clock/GameClock.hpp"
#include "model/clock/GameEnding.hpp"
#include "model/notation/PgnGame.hpp"
#include "play/match/Adjudication.hpp"
#include "play/match/OpeningSuite.hpp"

namespace tarnel::play {

// What a game of the match is played under besides its engines.
struct GAME_RULES {
  model::TimeControl control;
  DRAW_RULE draw;
  RESIGN_RULE resign;
};

// One game between two engines, driven by polls: it waits until both have confirmed the new
// game, runs the clock of the side to move while its engine searches, plays and notes the
// move with the engine's score and the clock, and ends the game by the rules, by a flag
// fall, by adjudication, or by the forfeit of an engine that ends, stalls or moves illegally.
class MatchGame {
 public:
  using Clock = std::chrono::steady_clock;

  // The record holds the tags given and the opening's moves; the engines, indexed by colour,
  // must outlive the game.
  MatchGame(const OPENING& opening, const GAME_RULES& rules,
            const std::array<engine::Engine*, 2>& engines);

  model::notation::PgnGame& Record() { return Played; }
  // Takes in what the engines wrote and moves the game on; true once it is over.
  bool Advance(Clock::time_point now);
  bool IsOver() const { return Ending.has_value(); }
  const std::optional<model::GameEnding>& End() const { return Ending; }
  // When the game must be looked at though no engine writes: the fall of the running flag.
  std::optional<Clock::time_point> Deadline() const;
  // Whether the engine of the colour failed in the game and must not play again.
  bool HasFailed(model::COLOR side) const { return Failed[side]; }
  // Whether an engine ended before it ever started up: the match cannot go on with it.
  std::optional<model::COLOR> NeverStarted() const { return Unstarted; }

 private:
  engine::Engine& EngineOf(model::COLOR side) const { return *Engines[side]; }
  model::COLOR ToMove() const;
  bool BothReady();
  void StartSearch(Clock::time_point now);
  void TakeScores();
  void TakeAnswer(Clock::time_point now);
  void Note(const model::ChessMove& move, Clock::time_point now);
  void JudgePosition();
  void Forfeit(model::COLOR side, const std::string& what, const std::string& termination);
  void Finish(model::GameEnding ending);

  model::notation::PgnGame Played;
  GAME_RULES Rules;
  std::array<engine::Engine*, 2> Engines;
  model::GameClock Clocks;
  bool Started = false;
  std::vector<MOVE_SCORE> Scores;
  std::optional<engine::MoverScore> LastScore;  // of the search running, from the mover's side
  std::optional<model::GameEnding> Ending;
  std::array<bool, 2> Failed{false, false};
  std::optional<model::COLOR> Unstarted;
};

}  // namespace tarnel::play
