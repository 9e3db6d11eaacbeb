/*
 * Searches a copied main line one position after another with an engine of its own. Start launches
 * the engine and begins the first search; from then on Poll drives everything, keeping the lines
 * the engine sends, storing a result on its answer and beginning the next search. The size of
 * Results is the cursor: it is the ply of the position being searched, and Replay stands on that
 * same position while a search runs.
 */
#include "gui/analysis/GameAnalyst.hpp"

#include "base/Translation.hpp"
#include "base/log.hpp"
#include "engine/Engine.hpp"
#include "engine/SearchInfo.hpp"
#include "gui/analysis/Analyst.hpp"
#include "model/FenWriter.hpp"

namespace tarnel::gui {

GameAnalyst::GameAnalyst(const model::Game& game, std::chrono::milliseconds perPosition,
                         const engine::EngineLimits& limits)
    : FirstFen(model::FenText(game.Root().Reached)), PerPosition(perPosition), Limits(limits) {
  // The root has no move of its own, so Moves[i] leads from position i to position i + 1: three
  // moves make four positions.
  for (const model::GameState* node = &game.Root(); !node->NextStates.empty();) {
    node = node->NextStates.front();
    Moves.push_back(*node->Move);
  }
}

GameAnalyst::~GameAnalyst() = default;

bool GameAnalyst::Start(const engine::EngineSetup& setup) {
  EnginePath = setup.command.program;
  Searcher = StartAnalysingEngine(setup, Limits, Failure);
  if (!Searcher) {
    return false;
  }
  Replay = std::make_unique<model::Game>(FirstFen);
  SearchNext();
  return true;
}

// Positions where the game is over are passed by, unsearched.
void GameAnalyst::SearchNext() {
  while (Results.size() < CountPositions()) {
    // Replay still stands on the position of the last result, so one move brings it level: with
    // two results, Moves[1] leads to position 2. With none it is already on the first position.
    if (Results.size() > 0) {
      Replay->Play(Moves[Results.size() - 1]);
    }
    if (Replay->Result().Reason == model::NOT_OVER) {
      engine::SearchLimits limits;
      limits.moveTime = PerPosition;
      // Cleared for each search, so that a position whose search brings no usable line gets no
      // result rather than its predecessor's.
      Latest.reset();
      LatestIsExact = false;
      Searcher->StartSearch(*Replay, limits);
      Searching = true;
      return;
    }
    // The empty entry keeps the index in Results equal to the ply, and moves the loop on.
    Results.emplace_back();
  }
  Searching = false;
}

bool GameAnalyst::Poll() {
  if (!Searcher || !Searching) {
    return true;
  }
  const engine::SEARCH_STATE state = Searcher->Poll();
  // The lines are taken in before the state is acted on: they belong to the position on Replay,
  // which SearchNext moves forward.
  for (const engine::SearchInfo& info : Searcher->TakeSearchInfos()) {
    TakeIn(info);
  }
  if (state == engine::SEARCH_STATE::LOST) {
    // Composed before Searcher is reset, since the engine's own account of its failure is read
    // from it.
    Failure =
        Filled(Translated("Engine \"%1%\" %2%; the analysis of the game has stopped."),
               {EnginePath.string(),
                Searcher->GetFailure().empty() ? Translated("has ended") : Searcher->GetFailure()});
    BOOST_LOG_TRIVIAL(error) << Failure;
    Searcher.reset();
    Searching = false;
    return true;
  }
  if (state == engine::SEARCH_STATE::ANSWERED) {
    TakeAnswer();
    SearchNext();
  }
  return !Searching;
}

// The position's result is the engine's last exact line, whole; a bound's line of a move
// or two stands for the position only until the first exact one.
void GameAnalyst::TakeIn(const engine::SearchInfo& info) {
  // A line without a score is of no use here, and of several ranked lines just the first counts; a
  // line without a rank is taken as the first.
  if (!info.score || info.multiPv.value_or(1) != 1) {
    return;
  }
  const bool exact = info.score->Bound == model::PositionEvaluation::EXACT;
  if (!exact && LatestIsExact) {
    return;
  }
  // UCI scores are told from the side to move, so the mover on Replay is needed to convert them.
  Latest =
      model::SearchedPosition{model::FromMoverSide(*info.score, Replay->GetState().ActiveColor),
                              engine::LineMoves(Replay->GetFen(), info.pv)};
  LatestIsExact = exact;
}

// The best move stands at the head of the line, whatever the last line said.
void GameAnalyst::TakeAnswer() {
  const auto best = Searcher->AnswerIn(*Replay);
  // When the answer differs from the line's first move, the line is cut to that one move, as the
  // rest would not follow from it; the evaluation stays as it was.
  if (Latest && best && (Latest->BestLine.empty() || Latest->BestLine.front() != *best)) {
    Latest->BestLine = {*best};
  }
  Results.push_back(Latest);
}

std::vector<int> GameAnalyst::GetOutputFds() const {
  return Searcher ? Searcher->GetOutputFds() : std::vector<int>();
}

}  // namespace tarnel::gui
