/*
 * Builds the results, messages and termination words for games that end by something other than
 * the position on the board. Draw claims are tested on a replayed copy: DrawClaim plays the
 * announced move there and looks at the position it reaches, and DrawClaimingMoves does this for
 * each legal move.
 */
#include "model/clock/GameEnding.hpp"

#include <cstdlib>
#include <memory>

#include "base/Translation.hpp"

namespace tarnel::model {

namespace {

// The claimant's game replayed from its first position to the current one, so that the
// claimed move can be tried without touching the recorded history.
std::unique_ptr<Game> Replay(const Game& game) {
  std::vector<ChessMove> moves;
  // The first position has no move, which ends the walk. Nodes come latest first, so each move is
  // inserted at the front.
  for (const GameState* node = &game.Current(); node->Move; node = node->ParentState) {
    moves.insert(moves.begin(), *node->Move);
  }
  // Starts from the root and not from the current position, because a repetition can only be
  // counted with the earlier positions in the copy's history.
  auto replay = std::make_unique<Game>(game.Root().Reached);
  for (const ChessMove& move : moves) {
    replay->Play(move);
  }
  return replay;
}

}  // namespace

GameEnding FlagFall(const Game& game, COLOR flagged) {
  const COLOR opponent = Opposite(flagged);
  // Asks about the opponent's chances, not those of the side whose time ran out.
  if (!game.GetPosition().CanCheckmate(opponent)) {
    return {
        kDrawn,
        (flagged == WHITE ? Translated("Draw: White's time ran out but Black cannot checkmate")
                          : Translated("Draw: Black's time ran out but White cannot checkmate")),
        "time forfeit"};
  }
  return {WinFor(opponent),
          (flagged == WHITE ? Translated("White lost on time") : Translated("Black lost on time")),
          "time forfeit"};
}

GameEnding Resignation(COLOR resigning) {
  return {WinFor(Opposite(resigning)),
          (resigning == WHITE ? Translated("White resigned") : Translated("Black resigned")),
          "normal"};
}

GameEnding Forfeit(COLOR loser, const std::string& message, bool infraction) {
  return {WinFor(Opposite(loser)), message, infraction ? "rules infraction" : "abandoned"};
}

GameEnding DrawAgreed() { return {kDrawn, Translated("Draw by agreement"), "normal"}; }

bool AcceptsDrawOffer(int centipawns, int fullMove) {
  constexpr int kLevelCentipawns = 25;
  constexpr int kOpeningMoves = 30;
  // Both limits are exact: move 31 is the first that qualifies, and 25 centipawns still counts as
  // level where 26 does not. The engine accepts when slightly better as well as when slightly
  // worse.
  return fullMove > kOpeningMoves && std::abs(centipawns) <= kLevelCentipawns;
}

boost::optional<GameEnding> DrawClaim(const Game& game, const ChessMove& move) {
  const auto replay = Replay(game);
  if (!replay->Play(move)) {
    return boost::none;
  }
  // Tested before the fifty-move rule, so a move that reaches both is claimed as a repetition.
  if (replay->IsDrawByThreefold()) {
    return GameEnding{kDrawn, Translated("Draw claimed: threefold repetition"), "normal"};
  }
  if (replay->GetState().HalfMove >= kFiftyMovePlies) {
    return GameEnding{kDrawn, Translated("Draw claimed: fifty-move rule"), "normal"};
  }
  return boost::none;
}

std::vector<ChessMove> DrawClaimingMoves(Game& game) {
  std::vector<ChessMove> claiming;
  for (const ChessMove& move : game.LegalMoves()) {
    // Each candidate replays the whole game, so the cost grows with the game's length times the
    // number of legal moves.
    if (DrawClaim(game, move)) {
      claiming.push_back(move);
    }
  }
  return claiming;
}

}  // namespace tarnel::model
