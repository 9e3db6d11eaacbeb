#pragma once

#include <boost/optional.hpp>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "model/ChessMove.hpp"
#include "model/Game.hpp"

namespace tarnel::play {

class EngineSession;

// What a player is told when it is its move: the game up to the position to move in, and
// the clocks as they stand (or the time for the move).
struct PlayerTurn {
  const model::Game& Game;
  engine::SearchLimits Limits;
};

// A player's answer to its turn, or what happened to it meanwhile.
struct PlayerAnswer {
  enum KIND {
    MOVE,         // Move is played
    RESIGNATION,  // the player gives the game up
    DRAW_OFFER,   // a draw is offered; Move is played when the other side declines it
    LOSS,         // the player is lost (it crashed, stalled, named no legal move): Loss says how
    HINT,         // the best move for the other side, asked by StartHint; none when not found
  };
  KIND Kind = MOVE;
  boost::optional<model::ChessMove> Move;
  std::string Loss;
  bool Infraction = false;  // the loss breaks the rules: a move that is not legal
  std::string Said{};       // what the status line tells of the move, such as its source
};

// One side of a game: the user at the board, an engine, and whatever else can choose a
// move, such as an opening book or a tablebase. The session tells the player to move and
// polls it for its answer; nothing here waits. A player that needs to be read says what to
// watch (its output descriptors) and whether it must also be polled at a steady interval.
class Player {
 public:
  virtual ~Player() = default;

  // The name the game's record and the status line give the player.
  virtual std::string Name() const = 0;
  // False for the user at the board, whose moves the board plays into the session.
  virtual bool MovesByItself() const { return true; }
  // It is the player's move. The answer comes through Poll.
  virtual void Play(const PlayerTurn& turn) = 0;
  // Reads what the player has done since, never waiting: the answer to its turn, checked
  // against the game's position, or a loss; none while it thinks or waits.
  virtual boost::optional<PlayerAnswer> Poll(model::Game& game) = 0;
  // The turn the player was told of is over before its answer (a take back, a new game, an
  // end); an answer to it that still comes is dropped.
  virtual void Abandon() {}
  virtual bool IsThinking() const { return false; }
  virtual bool IsAlive() const { return true; }
  // Whether the player has not yet started up to take its first turn.
  virtual bool IsStarting() const { return false; }
  // A new game begins, in Chess960 or not.
  virtual void NewGame(bool /*chess960*/) {}
  // The other side offers a draw in the game's position: whether it is taken.
  virtual bool AcceptsDraw(const model::Game& /*game*/) const { return false; }
  // A short search for the other side's best move in the game's position, answered as a
  // HINT through Poll; false from a player that gives no hints.
  virtual bool StartHint(const model::Game& /*game*/) { return false; }

  virtual std::vector<int> GetOutputFds() const { return {}; }
  virtual bool NeedsPolling() const { return false; }
  // Whether the answer is known already and only waits for the next poll.
  virtual bool HasAnswer() const { return false; }
  // The engine behind the player, for hints and strengths; null for other players.
  virtual EngineSession* Engine() { return nullptr; }
};

// The user at the board: asked nothing, since the board plays its moves into the session.
class HumanPlayer : public Player {
 public:
  std::string Name() const override { return ""; }
  bool MovesByItself() const override { return false; }
  void Play(const PlayerTurn& /*turn*/) override {}
  boost::optional<PlayerAnswer> Poll(model::Game& /*game*/) override { return boost::none; }
};

}  // namespace tarnel::play
