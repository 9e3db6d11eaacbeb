#include "base/log.hpp"
#include "model/notation/San.hpp"
#include "play/EngineSession.hpp"
#include "play/GameSession.hpp"

namespace tarnel::play {

bool GameSession::AskHint() {
  const bool usersTurn = G().GetState().ActiveColor == UserColor;
  Player* opponent = Opponent();
  if (opponent == nullptr || !opponent->IsAlive() || IsThinking() || !usersTurn ||
      PendingPromotion || IsGameOver()) {
    return false;
  }
  if (!opponent->StartHint(G())) {
    return false;
  }
  SearchFen = G().GetFen();
  HintAsked = true;
  return true;
}

boost::optional<model::ChessMove> GameSession::GetHint() const {
  return HintNode == &G().Current() ? Hint : boost::none;
}

// An answer that names no legal move is no hint, and the engine's game goes on.
void GameSession::TakeHint(const boost::optional<model::ChessMove>& move) {
  HintAsked = false;
  if (!move || G().GetFen() != SearchFen) {
    const EngineSession* engine = OpponentEngine();
    Notice = EngineLabel() + " found no hint here.";
    BOOST_LOG_TRIVIAL(warning) << EngineLabel() << " answered the hint with \""
                               << (engine ? engine->BestMove() : std::string())
                               << "\", which is no legal move here.";
    return;
  }
  Hint = *move;
  HintNode = &G().Current();
  Notice = "Hint: " + model::notation::ToSan(G().GetPosition(), *move) + ".";
}

}  // namespace tarnel::play
