#include "play/match/MatchGame.hpp"

#include <utility>

#include "base/Contract.hpp"
#include "engine/SearchScore.hpp"
#include "model/notation/CommentCommands.hpp"
#include "play/BookPlayer.hpp"
#include "play/EngineSession.hpp"

namespace tarnel::play {

namespace {

using model::COLOR;

std::unique_ptr<model::notation::PgnGame> OpeningRecord(const MatchOpening& opening) {
  auto record = std::make_unique<model::notation::PgnGame>(opening.fen);
  for (const model::ChessMove& move : opening.moves) {
    record->GetGame().Play(move);
  }
  return record;
}

}  // namespace

MatchGame::MatchGame(GameSession& session, const MatchOpening& opening, const GameRules& rules,
                     std::array<std::unique_ptr<Player>, 2> engines, std::uint64_t seed)
    : Game(session), Rules(rules), Opening(OpeningRecord(opening)) {
  Game.SetLossRule(GameSession::LOSS_RULE::FORFEIT);
  Game.SetTimeControl(rules.control);
  Game.AdjudicateBy(rules.tablebases);
  // Looked at, not played, while the engines start: nobody is asked to move yet.
  Game.LoadGame(OpeningRecord(opening));
  Game.AddObserver(*this);
  for (const COLOR side : {model::WHITE, model::BLACK}) {
    Engines[side] = engines[side]->Engine();
    TN_ASSERT(Engines[side] != nullptr);
    if (rules.book != nullptr) {
      engines[side] = std::make_unique<BookPlayer>(*rules.book, rules.bookPolicy, seed + side,
                                                   std::move(engines[side]));
    }
    Game.SetPlayer(side, std::move(engines[side]));
  }
}

// Engines still seated, in a game dropped before its end, leave the session with it.
MatchGame::~MatchGame() {
  Game.RemoveObserver(*this);
  for (const COLOR side : {model::WHITE, model::BLACK}) {
    if (Engines[side] != nullptr) {
      Game.ReleasePlayer(side);
    }
  }
}

bool MatchGame::BothReady() const { return !Game.IsEngineStarting() && !Game.NeedsPolling(); }

bool MatchGame::Advance() {
  if (Opening && !Ended && BothReady()) {
    Game.PlayOpening(std::move(Opening));
    Ended = EndOfGame(Game.G()).has_value();  // an opening may be over already
  }
  if (Ended && !Ending) {
    Conclude(Game.GetEnding() ? *Game.GetEnding()
                              : model::GameEnding{Game.G().Result().Text,
                                                  EndOfGame(Game.G())->status, "normal"});
  }
  return IsOver();
}

// The engine's score of its move goes into the move's comment, before its clock.
void MatchGame::OnMoved() {
  model::Game& game = Game.G();
  const COLOR mover = model::Opposite(game.GetState().ActiveColor);
  const int fullMove = game.GetState().FullMove - (mover == model::BLACK ? 1 : 0);
  Scores.push_back(MoveScore{mover, fullMove, std::nullopt});
  if (const std::optional<engine::MoverScore> score = Engines[mover]->TakeScore()) {
    Scores.back().centipawns = engine::Centipawns(*score);
    std::vector<std::string> comments = game.Current().Comments;
    const std::string eval = model::notation::EvalCommandText(model::FromMoverSide(*score, mover));
    if (comments.empty()) {
      comments.push_back(eval);
    } else {
      comments.front() = eval + " " + comments.front();
    }
    game.SetComments(std::move(comments));
  }
  if (Ended) {
    return;
  }
  if (auto resigned = AdjudicateResignation(Rules.resign, Scores)) {
    Game.Adjudicate(*resigned);
  } else if (auto drawn = AdjudicateDraw(Rules.draw, Scores)) {
    Game.Adjudicate(*drawn);
  }
}

// A player lost before the game began had never started when it is not ready yet.
void MatchGame::OnEnded() {
  Ended = true;
  Game.TakeEndOfGameMessage();
  for (const COLOR side : {model::WHITE, model::BLACK}) {
    if (Opening && !Game.GetPlayer(side).IsAlive() && Game.GetPlayer(side).IsStarting()) {
      Unstarted = side;
    }
  }
}

// A game lost before it began is saved as its opening.
void MatchGame::Conclude(model::GameEnding ending) {
  model::notation::PgnGame& record = Record();
  record.GetGame().AddComment(ending.Message);
  record.RecordResult(ending.Result);
  record.SetTag("Termination", ending.Termination);
  Ending = std::move(ending);
}

// An engine that is lost, lost on time or named a move that is not legal may not answer
// again as it should.
bool MatchGame::HasFailed(COLOR side) const {
  if (!Game.GetPlayer(side).IsAlive()) {
    return true;
  }
  if (!Ending) {
    return false;
  }
  const std::string& termination = Ending->Termination;
  if (termination == "time forfeit") {
    return side == Game.G().GetState().ActiveColor;
  }
  return (termination == "abandoned" || termination == "rules infraction") &&
         Ending->Result == model::WinFor(model::Opposite(side));
}

std::unique_ptr<Player> MatchGame::ReleaseEngine(COLOR side) {
  Engines[side] = nullptr;
  std::unique_ptr<Player> player = Game.ReleasePlayer(side);
  if (auto* book = dynamic_cast<BookPlayer*>(player.get())) {
    return book->ReleaseInner();
  }
  return player;
}

}  // namespace tarnel::play
