#include "play/review/GameAnalyst.hpp"

#include "base/Translation.hpp"
#include "base/log.hpp"
#include "engine/SearchInfo.hpp"
#include "model/FenWriter.hpp"

namespace tarnel::play {

GameAnalyst::GameAnalyst(const model::Game& game, const ReviewOptions& options,
                         const engine::EngineLimits& limits)
    : FirstFen(model::FenText(game.Root().Reached)),
      PerPosition(options.PerPosition),
      Limits(limits) {
  for (const model::GameState* node = &game.Root(); !node->NextStates.empty();) {
    const model::PositionState before = node->Reached.State();
    Judged.push_back(options.Judges(before.ActiveColor, before.FullMove));
    node = node->NextStates.front();
    Moves.push_back(*node->Move);
  }
}

GameAnalyst::~GameAnalyst() = default;

bool GameAnalyst::Start(const engine::EngineSetup& setup) {
  auto started = EngineSession::Start(setup, Limits);
  if (!started.Session) {
    Failure = EngineProgramLabel(setup.command.program) + " " + started.Failure +
              "; the game cannot be analysed.";
    BOOST_LOG_TRIVIAL(error) << Failure << " " << started.Detail;
    return false;
  }
  started.Session->NewGame(setup.chess960);
  Start(std::move(started.Session));
  return true;
}

void GameAnalyst::Start(std::unique_ptr<EngineSession> engine) {
  Engine = std::move(engine);
  Replay = std::make_unique<model::Game>(FirstFen);
  SearchNext();
}

// A position is searched when a judged move leads to it or leaves it.
bool GameAnalyst::IsWanted(std::size_t ply) const {
  return (ply > 0 && Judged[ply - 1]) || (ply < Judged.size() && Judged[ply]);
}

// Positions where the game is over, and those no judged move touches, are passed by.
void GameAnalyst::SearchNext() {
  while (Results.size() < CountPositions()) {
    if (Results.size() > 0) {
      Replay->Play(Moves[Results.size() - 1]);
    }
    if (IsWanted(Results.size()) && Replay->Result().Reason == model::NOT_OVER) {
      Latest.reset();
      LatestIsExact = false;
      Engine->StartSearch(*Replay, PerPosition);
      Searching = true;
      return;
    }
    Results.emplace_back();
  }
  Searching = false;
}

bool GameAnalyst::Poll() {
  if (!Engine || !Searching) {
    return true;
  }
  const engine::SEARCH_STATE state = Engine->Poll();
  for (const engine::SearchInfo& info : Engine->TakeSearchInfos()) {
    TakeIn(info);
  }
  if (state == engine::SEARCH_STATE::LOST) {
    Failure = Filled(Translated("%1% %2%; the analysis of the game has stopped."),
                     {Engine->Label(), Engine->LossSentence()});
    BOOST_LOG_TRIVIAL(error) << Failure;
    Engine.reset();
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
  if (!info.score || info.multiPv.value_or(1) != 1) {
    return;
  }
  const bool exact = info.score->Bound == model::PositionEvaluation::EXACT;
  if (!exact && LatestIsExact) {
    return;
  }
  Latest =
      model::SearchedPosition{model::FromMoverSide(*info.score, Replay->GetState().ActiveColor),
                              engine::LineMoves(Replay->GetFen(), info.pv)};
  LatestIsExact = exact;
}

// The best move stands at the head of the line, whatever the last line said.
void GameAnalyst::TakeAnswer() {
  const auto best = Engine->AnswerIn(*Replay);
  if (Latest && best && (Latest->BestLine.empty() || Latest->BestLine.front() != *best)) {
    Latest->BestLine = {*best};
  }
  Results.push_back(Latest);
}

std::vector<int> GameAnalyst::GetOutputFds() const {
  return Engine ? Engine->GetOutputFds() : std::vector<int>();
}

}  // namespace tarnel::play
