#include "base/log.hpp"
#include "engine/Engine.hpp"
#include "model/notation/San.hpp"
#include "play/GameSession.hpp"

namespace tarnel::play {

bool GameSession::AskHint() {
  const bool usersTurn = G().GetState().ActiveColor == UserColor;
  if (!HasLiveEngine() || IsThinking() || !usersTurn || PendingPromotion || IsGameOver()) {
    return false;
  }
  SearchFen = G().GetFen();
  Opponent->StartHint(G());
  HintAsked = true;
  return true;
}

boost::optional<model::ChessMove> GameSession::GetHint() const {
  return HintNode == &G().Current() ? Hint : boost::none;
}

// An answer that names no legal move is no hint, and the engine's game goes on.
void GameSession::TakeHint() {
  HintAsked = false;
  const auto move = Opponent->AnswerIn(G());
  if (!move || G().GetFen() != SearchFen) {
    Notice = EngineLabel() + " found no hint here.";
    BOOST_LOG_TRIVIAL(warning) << EngineLabel() << " answered the hint with \""
                               << Opponent->GetBestMove() << "\", which is no legal move here.";
    return;
  }
  Hint = *move;
  HintNode = &G().Current();
  Notice = "Hint: " + model::notation::ToSan(G().GetPosition(), *move) + ".";
}

}  // namespace tarnel::play
