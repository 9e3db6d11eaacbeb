#include "play/EnginePlayer.hpp"

#include <utility>

#include "model/clock/GameEnding.hpp"

namespace tarnel::play {

EnginePlayer::EnginePlayer(std::unique_ptr<EngineSession> engine) : Session(std::move(engine)) {}

void EnginePlayer::Play(const PlayerTurn& turn) {
  Hinting = false;
  Session->StartSearch(turn.Game, turn.Limits);
}

bool EnginePlayer::StartHint(const model::Game& game) {
  Hinting = true;
  Session->StartHint(game);
  return true;
}

void EnginePlayer::Abandon() {
  Hinting = false;
  Session->AbandonSearch();
}

// The answer is checked against the position it was asked for: a move that is not legal
// there loses the engine like any other failure, but a hint that is not is only no hint.
boost::optional<PlayerAnswer> EnginePlayer::Poll(model::Game& game) {
  const engine::SEARCH_STATE state = Session->Poll();
  if (state == engine::SEARCH_STATE::LOST) {
    return PlayerAnswer{PlayerAnswer::LOSS, boost::none, Session->LossSentence()};
  }
  if (state != engine::SEARCH_STATE::ANSWERED) {
    return boost::none;
  }
  const auto move = Session->AnswerIn(game);
  const boost::optional<model::ChessMove> answer = move ? boost::make_optional(*move) : boost::none;
  if (std::exchange(Hinting, false)) {
    return PlayerAnswer{PlayerAnswer::HINT, answer, ""};
  }
  if (!answer) {
    return PlayerAnswer{PlayerAnswer::LOSS, boost::none,
                        "played \"" + Session->BestMove() + "\", which is not a legal move here",
                        true};
  }
  return PlayerAnswer{PlayerAnswer::MOVE, answer, ""};
}

bool EnginePlayer::AcceptsDraw(const model::Game& game) const {
  const auto score = Session->LatestScore();
  return score && model::AcceptsDrawOffer(*score, game.GetState().FullMove);
}

}  // namespace tarnel::play
