#include "model/clock/GameEnding.hpp"

#include <cstdlib>
#include <memory>

namespace tarnel::model {

namespace {

// The claimant's game replayed from its first position to the current one, so that the
// claimed move can be tried without touching the recorded history.
std::unique_ptr<Game> Replay(const Game& game) {
  std::vector<ChessMove> moves;
  for (const GameState* node = &game.Current(); node->Move; node = node->ParentState) {
    moves.insert(moves.begin(), *node->Move);
  }
  auto replay = std::make_unique<Game>(game.Root().Reached);
  for (const ChessMove& move : moves) {
    replay->Play(move);
  }
  return replay;
}

}  // namespace

GameEnding FlagFall(const Game& game, COLOR flagged) {
  const COLOR opponent = Opposite(flagged);
  if (!game.GetPosition().CanCheckmate(opponent)) {
    return {kDrawn,
            "Draw: " + ColorName(flagged) + "'s time ran out but " + ColorName(opponent) +
                " cannot checkmate",
            "time forfeit"};
  }
  return {WinFor(opponent), ColorName(flagged) + " lost on time", "time forfeit"};
}

GameEnding Resignation(COLOR resigning) {
  return {WinFor(Opposite(resigning)), ColorName(resigning) + " resigned", "normal"};
}

GameEnding Forfeit(COLOR loser, const std::string& message, bool infraction) {
  return {WinFor(Opposite(loser)), message, infraction ? "rules infraction" : "abandoned"};
}

GameEnding DrawAgreed() { return {kDrawn, "Draw by agreement", "normal"}; }

bool AcceptsDrawOffer(int centipawns, int fullMove) {
  constexpr int kLevelCentipawns = 25;
  constexpr int kOpeningMoves = 30;
  return fullMove > kOpeningMoves && std::abs(centipawns) <= kLevelCentipawns;
}

boost::optional<GameEnding> DrawClaim(const Game& game, const ChessMove& move) {
  const auto replay = Replay(game);
  if (!replay->Play(move)) {
    return boost::none;
  }
  if (replay->IsDrawByThreefold()) {
    return GameEnding{kDrawn, "Draw claimed: threefold repetition", "normal"};
  }
  if (replay->GetState().HalfMove >= kFiftyMovePlies) {
    return GameEnding{kDrawn, "Draw claimed: fifty-move rule", "normal"};
  }
  return boost::none;
}

std::vector<ChessMove> DrawClaimingMoves(Game& game) {
  std::vector<ChessMove> claiming;
  for (const ChessMove& move : game.LegalMoves()) {
    if (DrawClaim(game, move)) {
      claiming.push_back(move);
    }
  }
  return claiming;
}

}  // namespace tarnel::model
