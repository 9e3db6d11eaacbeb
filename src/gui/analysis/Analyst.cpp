#include "gui/analysis/Analyst.hpp"

#include <algorithm>

#include "base/Translation.hpp"
#include "base/log.hpp"
#include "engine/Engine.hpp"
#include "engine/SearchInfo.hpp"
#include "model/analysis/LineText.hpp"

namespace tarnel::gui {

Analyst::Analyst(std::function<const model::Game&()> shown, const engine::EngineLimits& limits)
    : Shown_(std::move(shown)), Limits(limits) {}

Analyst::~Analyst() = default;

bool Analyst::Start(const engine::EngineSetup& setup) {
  Stop();
  Failure.clear();
  EngineProgram = setup.command.program.string();
  play::EngineSession::Started started = play::EngineSession::Start(setup, Limits);
  if (!started.Session) {
    BOOST_LOG_TRIVIAL(error) << play::EngineProgramLabel(EngineProgram) << " " << started.Failure
                             << " (" << started.Detail << ")";
    Fail(Filled(Translated("Engine \"%1%\" could not be started for the analysis."),
                {EngineProgram}));
    return false;
  }
  Analyser = std::move(started.Session);
  Analyser->NewGame(setup.chess960);
  ++Generation;
  Node = nullptr;
  Follow();
  return true;
}

void Analyst::Stop() {
  EndEngine();
  Searching = false;
  Node = nullptr;
  Shown = ShownAnalysis();
  Changed = Urgent = true;
}

std::string Analyst::GetEngineName() const {
  return Analyser && Analyser->HasStarted() ? Analyser->Name() : std::string();
}

void Analyst::SetLineCount(int count) {
  LineCount = std::clamp(count, 1, kMaxLines);
  if (Analyser) {
    Node = nullptr;  // searched again with the new count
    Follow();
  }
}

bool Analyst::Follow() { return (Analyser && FollowShown()) || IsDue(); }

bool Analyst::FollowShown() {
  const model::Game& game = Shown_();
  if (Node == &game.Current() && Shown.Fen == game.GetFen()) {
    return false;
  }
  Node = &game.Current();
  Shown = ShownAnalysis();
  Shown.Fen = game.GetFen();
  Changed = Urgent = true;
  Searching = false;
  Restart();
  return true;
}

// The count of lines is told to the engine with the search; an engine that has not
// announced its options yet would not be told, so the search waits for its start.
void Analyst::Restart() {
  if (Searching || !Analyser->HasStarted()) {
    return;
  }
  const model::Game& game = Shown_();
  if (game.GetNextPromotingPawn()) {
    Analyser->AbandonSearch();  // no position to search until the piece is chosen
    return;
  }
  Analyser->StartAnalysis(game, LineCount);
  Searching = true;
}

bool Analyst::Poll() {
  if (!Analyser) {
    return IsDue();
  }
  const engine::SEARCH_STATE state = Analyser->Poll();
  if (state == engine::SEARCH_STATE::LOST) {
    Fail(Filled(Translated("Engine \"%1%\" %2%; the analysis has stopped."),
                {EngineProgram, Analyser->LossSentence()}));
    return true;
  }
  if (FollowShown()) {
    return true;
  }
  Restart();
  TakeInLatest(Analyser->TakeSearchInfos());
  return IsDue();
}

void Analyst::TakeInLatest(const std::vector<engine::SearchInfo>& infos) {
  // For each rank, from the latest line back: the bound that came last, until an exact line
  // is shown; the bound then marks its score.
  const std::size_t ranks = static_cast<std::size_t>(std::max(0, LineCount)) + 1;
  std::vector<const engine::SearchInfo*> lastBound(ranks, nullptr);
  std::vector<bool> done(ranks, false);
  bool speedShown = false;
  for (auto info = infos.rbegin(); info != infos.rend(); ++info) {
    if (info->nps && !speedShown) {
      Shown.NodesPerSecond = *info->nps;
      Changed = speedShown = true;
    }
    const std::size_t rank = static_cast<std::size_t>(std::max(1, info->multiPv.value_or(1)));
    if (rank >= ranks || done[rank] || !info->score || info->pv.empty()) {
      continue;
    }
    if (info->score->Bound != model::PositionEvaluation::EXACT) {
      lastBound[rank] = lastBound[rank] != nullptr ? lastBound[rank] : &*info;
    } else if (TakeIn(*info)) {
      done[rank] = true;
    }
  }
  for (std::size_t rank = 1; rank < ranks; ++rank) {
    if (lastBound[rank] != nullptr) {
      TakeIn(*lastBound[rank]);
    }
  }
}

// Only lines with moves and a score are shown; a line the engine cut short keeps its legal
// moves. A bound (a search that failed high or low and starts again) brings a line of a
// move or two: the slot keeps the moves of its last exact line and shows the bound's score
// with its mark, until the search gives an exact line again.
bool Analyst::TakeIn(const engine::SearchInfo& info) {
  if (!info.score || info.pv.empty()) {
    return false;
  }
  const std::size_t rank = static_cast<std::size_t>(std::max(1, info.multiPv.value_or(1)));
  if (rank > static_cast<std::size_t>(LineCount)) {
    return false;
  }
  if (Shown.Lines.size() < rank) {
    Shown.Lines.resize(rank);
  }
  AnalysisLine& line = Shown.Lines[rank - 1];
  const model::COLOR toMove = Shown_().GetState().ActiveColor;
  const bool bound = info.score->Bound != model::PositionEvaluation::EXACT;
  if (bound && !line.Moves.empty()) {
    line.Evaluation = model::FromMoverSide(*info.score, toMove);
    line.Depth = info.depth.value_or(line.Depth);
    Changed = true;
    return true;
  }
  std::vector<model::ChessMove> moves = engine::LineMoves(Shown.Fen, info.pv);
  if (moves.empty()) {
    return false;
  }
  line.Evaluation = model::FromMoverSide(*info.score, toMove);
  line.Depth = info.depth.value_or(line.Depth);
  line.Text = model::LineText(Shown.Fen, moves);
  line.Moves = std::move(moves);
  Changed = true;
  return true;
}

bool Analyst::IsDue() const {
  if (!Changed) {
    return false;
  }
  // A change too early for a redraw is not lost, as Changed stays set: after a redraw at 0 ms,
  // news at 30 ms is reported by the first call from 100 ms on.
  return Urgent || !LastRedraw || Limits.now() - *LastRedraw >= kRedrawInterval;
}

const ShownAnalysis& Analyst::Take() {
  Changed = Urgent = false;
  LastRedraw = Limits.now();
  return Shown;
}

void Analyst::EndEngine() {
  Ending.erase(std::remove_if(Ending.begin(), Ending.end(),
                              [](const std::future<void>& ending) {
                                return ending.wait_for(std::chrono::seconds(0)) ==
                                       std::future_status::ready;
                              }),
               Ending.end());
  if (!Analyser) {
    return;
  }
  Ending.push_back(
      std::async(std::launch::async, [engine = std::move(Analyser)]() mutable { engine.reset(); }));
  ++Generation;
}

void Analyst::Fail(const std::string& sentence) {
  Failure = sentence;
  BOOST_LOG_TRIVIAL(error) << Failure;
  Stop();
}

std::vector<int> Analyst::GetEngineOutputFds() const {
  return Analyser ? Analyser->GetOutputFds() : std::vector<int>();
}

}  // namespace tarnel::gui
