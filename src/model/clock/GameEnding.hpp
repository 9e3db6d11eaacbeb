#pragma once

#include <boost/optional.hpp>
#include <string>
#include <vector>

#include "model/ChessMove.hpp"
#include "model/Game.hpp"

namespace tarnel::model {

// An end of the game that the position alone does not decide: a flag fall, a resignation,
// a draw agreed or claimed.
struct GameEnding {
  std::string Result;       // "1-0", "0-1" or "1/2-1/2"
  std::string Message;      // what the players are told: "White lost on time"
  std::string Termination;  // the PGN Termination tag: "time forfeit", "normal"

  bool operator==(const GameEnding& other) const {
    return Result == other.Result && Message == other.Message && Termination == other.Termination;
  }
};

// The flagged side loses, unless its opponent cannot checkmate: then the game is drawn.
GameEnding FlagFall(const Game& game, COLOR flagged);
GameEnding Resignation(COLOR resigning);
// The side whose player failed loses: it ended or stalled ("abandoned"), or broke the rules
// with a move that is not legal ("rules infraction"). The message tells what happened.
GameEnding Forfeit(COLOR loser, const std::string& message, bool infraction);
GameEnding DrawAgreed();

// The engine takes a draw once the game is past its opening moves and its evaluation, in
// centipawns from its own side, is close to level.
bool AcceptsDrawOffer(int centipawns, int fullMove);

// The draw the side to move may claim by announcing move: a position repeated for the third
// time, or fifty moves of each side without a capture or a pawn move, reached by it. None
// when the move is illegal or reaches neither. The game is left as it was.
boost::optional<GameEnding> DrawClaim(const Game& game, const ChessMove& move);
// The moves of the side to move with which a draw may be claimed.
std::vector<ChessMove> DrawClaimingMoves(Game& game);

}  // namespace tarnel::model
