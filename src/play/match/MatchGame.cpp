#include "play/match/MatchGame.hpp"

#include "engine/SearchScore.hpp"
#include "model/clock/ClockComment.hpp"
#include "model/notation/CommentCommands.hpp"
#include "play/GameSession.hpp"

namespace tarnel::play {

namespace {

using model::COLOR;

// A score as adjudication weighs it: a mate beyond any material, nearer mates further.
int Centipawns(const engine::MoverScore& score) {
  if (score.Kind == engine::MoverScore::CENTIPAWNS) {
    return score.Value;
  }
  return score.Value > 0 ? engine::kMateScore - score.Value : -engine::kMateScore - score.Value;
}

}  // namespace

MatchGame::MatchGame(const OPENING& opening, const GAME_RULES& rules,
                     const std::array<engine::Engine*, 2>& engines)
    : Played(opening.fen), Rules(rules), Engines(engines), Clocks(rules.control) {
  model::Game& game = Played.GetGame();
  for (const model::ChessMove& move : opening.moves) {
    game.Play(move);
  }
  Played.SetTag("TimeControl", model::TimeControlTagText(rules.control));
  for (engine::Engine* engine : Engines) {
    engine->NewGame();
  }
}

COLOR MatchGame::ToMove() const { return Played.GetGame().GetState().ActiveColor; }

std::optional<MatchGame::Clock::time_point> MatchGame::Deadline() const {
  if (!Clocks.IsRunning() || IsOver()) {
    return std::nullopt;
  }
  return Clocks.FlagTime();
}

bool MatchGame::Advance(Clock::time_point now) {
  if (IsOver()) {
    return true;
  }
  if (!Started) {
    if (BothReady()) {
      Started = true;
      JudgePosition();  // an opening may be over already
      if (!IsOver()) {
        Clocks.Start(ToMove(), now);
        StartSearch(now);
      }
    }
    return IsOver();
  }
  // The engine that waits is looked at first: once the mover's answer is played, it searches.
  const COLOR mover = ToMove();
  if (EngineOf(Opposite(mover)).Poll() == engine::SEARCH_STATE::LOST) {
    Forfeit(Opposite(mover), EngineOf(Opposite(mover)).GetFailure(), "abandoned");
    return true;
  }
  const engine::SEARCH_STATE state = EngineOf(mover).Poll();
  TakeScores();
  if (state == engine::SEARCH_STATE::LOST) {
    Forfeit(mover, EngineOf(mover).GetFailure(), "abandoned");
  } else if (state == engine::SEARCH_STATE::ANSWERED) {
    TakeAnswer(now);
  } else if (Clocks.HasFallen(mover, now)) {
    Failed[mover] = true;  // an engine that lets its flag fall may never answer
    Finish(model::FlagFall(Played.GetGame(), mover));
  }
  return IsOver();
}

bool MatchGame::BothReady() {
  for (COLOR side : {model::WHITE, model::BLACK}) {
    if (EngineOf(side).Poll() == engine::SEARCH_STATE::LOST) {
      if (!EngineOf(side).IsReady()) {
        Unstarted = side;
      }
      Forfeit(side, EngineOf(side).GetFailure(), "abandoned");
      return false;
    }
  }
  return !EngineOf(model::WHITE).HasWork() && !EngineOf(model::BLACK).HasWork();
}

void MatchGame::StartSearch(Clock::time_point now) {
  engine::SearchLimits limits;
  limits.whiteTime = Clocks.Remaining(model::WHITE, now);
  limits.blackTime = Clocks.Remaining(model::BLACK, now);
  limits.whiteIncrement = Clocks.Increment(model::WHITE);
  limits.blackIncrement = Clocks.Increment(model::BLACK);
  if (const int movesToGo = Clocks.MovesToGo(ToMove()); movesToGo > 0) {
    limits.movesToGo = movesToGo;
  }
  LastScore.reset();
  EngineOf(ToMove()).StartSearch(Played.GetGame(), limits);
}

// The score of the principal line; the engine's other lines do not count.
void MatchGame::TakeScores() {
  for (const engine::SearchInfo& info : EngineOf(ToMove()).TakeSearchInfos()) {
    if (info.score && info.multiPv.value_or(1) == 1) {
      LastScore = info.score;
    }
  }
}

void MatchGame::TakeAnswer(Clock::time_point now) {
  const COLOR mover = ToMove();
  if (!Clocks.Moved(now)) {
    Finish(model::FlagFall(Played.GetGame(), mover));
    return;
  }
  const std::optional<model::ChessMove> move = EngineOf(mover).AnswerIn(Played.GetGame());
  if (!move) {
    Forfeit(mover, "played the illegal move \"" + EngineOf(mover).GetBestMove() + "\"",
            "rules infraction");
    return;
  }
  Note(*move, now);
  JudgePosition();
  if (!IsOver()) {
    StartSearch(now);
  }
}

void MatchGame::Note(const model::ChessMove& move, Clock::time_point now) {
  model::Game& game = Played.GetGame();
  const COLOR mover = ToMove();
  Scores.push_back(MOVE_SCORE{mover, game.GetState().FullMove, std::nullopt});
  game.Play(move);
  std::string comment;
  if (LastScore) {
    Scores.back().centipawns = Centipawns(*LastScore);
    comment = model::notation::EvalCommandText(model::FromMoverSide(*LastScore, mover)) + " ";
  }
  game.AddComment(comment + model::ClockCommentText(Clocks.Remaining(mover, now)));
}

void MatchGame::JudgePosition() {
  const model::GameResult result = Played.GetGame().Result();
  if (result.Reason != model::NOT_OVER) {
    Finish(model::GameEnding{result.Text, EndOfGame(Played.GetGame())->status, "normal"});
  } else if (auto resigned = AdjudicateResignation(Rules.resign, Scores)) {
    Finish(*resigned);
  } else if (auto drawn = AdjudicateDraw(Rules.draw, Scores)) {
    Finish(*drawn);
  }
}

void MatchGame::Forfeit(COLOR side, const std::string& what, const std::string& termination) {
  Failed[side] = true;
  Finish(model::GameEnding{model::WinFor(Opposite(side)),
                           model::ColorName(side) + "'s engine " + what, termination});
}

void MatchGame::Finish(model::GameEnding ending) {
  for (engine::Engine* engine : Engines) {
    engine->AbandonSearch();
  }
  Played.GetGame().AddComment(ending.Message);
  Played.RecordResult(ending.Result);
  Played.SetTag("Termination", ending.Termination);
  Ending = std::move(ending);
}

}  // namespace tarnel::play
