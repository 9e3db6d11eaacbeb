/*
 * Finds a hint for the position shown, either at once from a move the analysis already holds or by
 * a search of the opponent's engine. AskHint chooses between the two; a search leaves only
 * HintAsked and SearchFen behind until TakeHint settles it with the engine's answer. Both ways
 * store the move together with the node it was found for, which GetHint compares with the current
 * one. Notice carries the outcome in words, a refusal included.
 */
#include <algorithm>

#include "base/log.hpp"
#include "model/notation/San.hpp"
#include "play/EngineSession.hpp"
#include "play/GameSession.hpp"

namespace tarnel::play {

bool GameSession::AskHint(const std::optional<model::ChessMove>& analysed, bool analysing) {
  if (analysed && !PendingPromotion && !IsGameOver()) {
    return TakeAnalysedHint(*analysed);
  }
  const bool usersTurn = G().GetState().ActiveColor == UserColor;
  Player* opponent = Opponent();
  const bool engineCanHint = opponent != nullptr && opponent->IsAlive() && PlayedHere &&
                             !IsThinking() && usersTurn && !PendingPromotion && !IsGameOver();
  // StartHint stands last because it starts the search: it is called only once nothing else
  // forbids a hint.
  if (!engineCanHint || analysing || !opponent->StartHint(G())) {
    Notice = WhyNoHint(analysing);
    return false;
  }
  // Kept for TakeHint, which drops an answer when the board no longer shows this position.
  SearchFen = G().GetFen();
  HintAsked = true;
  return true;
}

// The first of the reasons that stand in the way of a hint.
std::string GameSession::WhyNoHint(bool analysing) {
  if (PendingPromotion) {
    return "No hint before the pawn's new piece is chosen.";
  }
  if (IsGameOver()) {
    return "No hint: the game is over.";
  }
  if (analysing) {
    return "No hint yet: the analysis has found no move here.";
  }
  if (IsThinking()) {
    return HintAsked ? "The hint is being looked for."
                     : GetEngineName() + " is thinking; no hint now.";
  }
  if (!PlayedHere) {
    return "No hint while the game is only looked at: Analyse shows the best move here.";
  }
  const Player* opponent = Opponent();
  if (opponent == nullptr || !opponent->IsAlive()) {
    return "No hint without an engine to play: Analyse shows the best move here.";
  }
  return EngineLabel() + " cannot give a hint now.";
}

// The analysis's move is the hint at once: no search is asked for.
bool GameSession::TakeAnalysedHint(const model::ChessMove& best) {
  const auto legal = G().LegalMoves();
  // The analysed move comes from the caller, so it is checked against the position before it is
  // shown.
  if (std::find(legal.begin(), legal.end(), best) == legal.end()) {
    Notice = "No hint: the analysis's move is no legal move here.";
    return false;
  }
  Hint = best;
  HintNode = &G().Current();
  Notice = "Hint: " + model::notation::ToSan(G().GetPosition(), best) + " (from the analysis).";
  return true;
}

// A hint counts only at its own node; at another one the answer is none, whatever Hint still
// holds.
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
