#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/book/BookMove.hpp"
#include "model/clock/GameEnding.hpp"
#include "model/clock/TimeControl.hpp"
#include "model/notation/PgnGame.hpp"
#include "play/GameSession.hpp"
#include "play/Player.hpp"
#include "play/SessionObserver.hpp"
#include "play/match/Adjudication.hpp"
#include "play/match/OpeningSuite.hpp"
#include "tools/book/PolyglotBook.hpp"
#include "tools/tablebase/Tablebases.hpp"

namespace tarnel::play {

// What a game of the match is played under besides its engines. The book and the tables,
// when there are any, must outlive the game.
struct GameRules {
  model::TimeControl control;
  DrawRule draw;
  ResignRule resign;
  const std::shared_ptr<const PolyglotBook>* book = nullptr;  // the engines play from it
  model::BookPolicy bookPolicy;
  const Tablebases* tablebases = nullptr;  // a position they hold ends the game
};

// One game between two engines, played in a session (the match's own, or the one a window
// shows) whose two players are the engines, each playing from the book while the game is
// in it. The session is the referee (clocks, flag falls,
// forfeits, the rules' endings, the tables); the game waits until both engines have started
// and confirmed the new game before the clocks run, notes each engine's score with its
// move, adjudicates on the scores, and ends the record with how the game ended.
class MatchGame : private SessionObserver {
 public:
  // The players, indexed by colour, are engines; the record holds the opening's moves. The
  // session outlives the game; it takes the game's rules, time control and players, and
  // announces no end: the match goes on.
  MatchGame(GameSession& session, const MatchOpening& opening, const GameRules& rules,
            std::array<std::unique_ptr<Player>, 2> engines, std::uint64_t seed);
  ~MatchGame() override;
  MatchGame(const MatchGame&) = delete;
  MatchGame& operator=(const MatchGame&) = delete;

  GameSession& Session() { return Game; }
  // The game's record, whose tags may be set until the game begins.
  model::notation::PgnGame& Record() { return Opening ? *Opening : Game.GetRecord(); }
  // Moves the game on after its session was polled; true once it is over.
  bool Advance();
  bool IsOver() const { return Ending.has_value(); }
  const std::optional<model::GameEnding>& End() const { return Ending; }
  // Whether the engine of the colour failed in the game and must not play again.
  bool HasFailed(model::COLOR side) const;
  // Whether an engine was lost before it ever started up: the match cannot go on with it.
  std::optional<model::COLOR> NeverStarted() const { return Unstarted; }
  // The engine playing the colour, until it is given back.
  const EngineSession& Engine(model::COLOR side) const { return *Engines[side]; }
  // The engine that played the colour, given back once the game is over.
  std::unique_ptr<Player> ReleaseEngine(model::COLOR side);

 private:
  void OnMoved() override;
  void OnEnded() override;
  bool BothReady() const;
  void Conclude(model::GameEnding ending);

  GameSession& Game;
  GameRules Rules;
  std::unique_ptr<model::notation::PgnGame> Opening;  // until the game begins
  std::array<EngineSession*, 2> Engines;              // by colour, while seated in the session
  std::vector<MoveScore> Scores;
  bool Ended = false;  // told by the session, concluded at the next Advance
  std::optional<model::GameEnding> Ending;
  std::optional<model::COLOR> Unstarted;
};

}  // namespace tarnel::play
