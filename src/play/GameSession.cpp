/*
 * Runs one game between two seats, each held by a human or by a player that moves by itself. A
 * user's move comes in through Move and Promote, a machine's through Poll, TakeAnswer and
 * PlayAnswer; both go through FinishMove, which presses the clock and looks for an end, and then
 * LetEngineMove gives a machine its turn if one is due. Nothing here waits, so Poll has to be
 * called repeatedly for answers to arrive. Replacing the game, taking back and ending it go
 * through LeaveSearch first, which drops whatever hung on the running search.
 */
#include "play/GameSession.hpp"

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <cctype>
#include <exception>
#include <random>

#include "base/Contract.hpp"
#include "base/Translation.hpp"
#include "base/log.hpp"
#include "engine/Strength.hpp"
#include "model/Chess960.hpp"
#include "model/clock/ClockComment.hpp"
#include "model/clock/ResumedClock.hpp"
#include "model/input/TypedMove.hpp"
#include "model/notation/CommentCommands.hpp"
#include "model/notation/MoveNumber.hpp"
#include "model/notation/San.hpp"
#include "play/BookPlayer.hpp"
#include "play/EnginePlayer.hpp"
#include "play/EngineSession.hpp"
#include "play/TablebaseAdjudication.hpp"

namespace tarnel::play {

namespace {

// The move that led to the position, numbered as a move list shows it: "1. e4", "1... e5".
std::string LastMoveText(const model::Game& game) {
  const model::PositionState state = game.GetState();
  const bool byWhite = state.ActiveColor == model::BLACK;
  // The full-move number rises after Black's move. After 1. e4 it is still 1 with Black to move,
  // so the move is White's first; after 1... e5 it is 2 with White to move, and 2 - 1 gives
  // Black's move its number.
  const int number = byWhite ? state.FullMove : state.FullMove - 1;
  return model::notation::MoveNumberText(number, byWhite ? model::WHITE : model::BLACK) + " " +
         model::notation::SanOf(game.Current());
}

// The analysed move's evaluation and what its side lost by it: " (-1.20, 18% of White's
// winning chances lost)"; empty for a move without one.
std::string ScoreOfLastMove(const model::Game& game) {
  const model::GameState& node = game.Current();
  const auto after = model::notation::ReadEval(node.Comments);
  if (!after) {
    return "";
  }
  // The side to move has already changed, so the mover is the other one. The parent's comments
  // hold the evaluation before the move; StatusText calls this only for a node that has a move.
  const model::COLOR mover = model::Opposite(game.GetState().ActiveColor);
  return " (" +
         model::MoveScoreText(model::notation::ReadEval(node.ParentState->Comments), *after,
                              mover) +
         ")";
}

}  // namespace

// Looks at the position alone. Ends that the board does not show, such as a resignation, a fallen
// flag or an agreed draw, are kept in Ending, which is why IsGameOver asks for both.
boost::optional<GameEnd> EndOfGame(model::Game& game) {
  if (game.GetNextPromotingPawn()) {
    return boost::none;  // the position is complete only once the piece is chosen
  }
  const model::GameResult result = game.Result();
  switch (result.Reason) {
    case model::CHECKMATE: {
      // The reason does not tell which side was mated; the result's text does.
      const bool whiteLost = result.Text == model::kBlackWins;
      return GameEnd{(whiteLost ? Translated("Whites lost") : Translated("Blacks lost")),
                     (whiteLost ? Translated("Black wins by checkmate (0-1).")
                                : Translated("White wins by checkmate (1-0)."))};
    }
    case model::STALEMATE:
      return GameEnd{Translated("Draw by StaleMate"), Translated("Draw by stalemate (1/2-1/2).")};
    case model::THREEFOLD_REPETITION:
      return GameEnd{Translated("Draw by threefold repetition"),
                     Translated("Draw by threefold repetition (1/2-1/2).")};
    case model::FIFTY_MOVE_RULE:
      return GameEnd{Translated("Draw by the fifty-move rule"),
                     Translated("Draw by the fifty-move rule (1/2-1/2).")};
    case model::INSUFFICIENT_MATERIAL:
      return GameEnd{Translated("Draw by insufficient material"),
                     Translated("Draw by insufficient material (1/2-1/2).")};
    case model::NOT_OVER:
      break;
  }
  return boost::none;
}

// Both seats start with a human, so no seat is ever null and Poll has nothing to do until a
// machine is seated.
GameSession::GameSession(const engine::EngineLimits& limits, const std::string& startFen)
    : Limits(limits),
      Seats{std::make_unique<HumanPlayer>(), std::make_unique<HumanPlayer>()},
      Strength(engine::kFullStrength),
      Played(std::make_unique<model::notation::PgnGame>(startFen)) {}

GameSession::~GameSession() = default;

// The observer is kept by address and not owned: it must be removed before it is destroyed. One
// added twice is told twice, and a single removal takes out both entries.
void GameSession::AddObserver(SessionObserver& observer) { Observers.push_back(&observer); }

void GameSession::RemoveObserver(SessionObserver& observer) {
  Observers.erase(std::remove(Observers.begin(), Observers.end(), &observer), Observers.end());
}

void GameSession::StartEngine(const engine::EngineSetup& setup) {
  StopEngine();
  const boost::filesystem::path enginePath = engine::ProgramPath(setup.command.program);
  // Kept even when the start fails, since EngineLabel names the engine by this path when no
  // session can tell its name.
  EnginePath = enginePath;
  boost::system::error_code error;
  // No path, or a default engine that is not installed, leaves the user without an opponent and
  // without a notice. A missing program at another path goes on to Start, whose failure is told.
  if (enginePath.empty() ||
      (enginePath == kDefaultEnginePath && !boost::filesystem::exists(enginePath, error))) {
    return;
  }
  const model::COLOR side = model::Opposite(UserColor);
  engine::EngineSetup withTables = setup;
  withTables.gaviotaFolder = GaviotaFolder;
  withTables.syzygyFolder = SyzygyFolder;
  EngineSession::Started started = EngineSession::Start(withTables, Limits);
  if (!started.Session) {
    EndEngine(side, started.Failure, started.Detail);
    return;
  }
  // Told to the engine once it has started; its first move waits for that too.
  started.Session->SetStrength(Strength);
  // The book player refers to the member Book itself, so a book set later reaches a player already
  // seated. The policy is copied and stays as it was when the engine was started.
  SetPlayer(side, std::make_unique<BookPlayer>(
                      Book, BookPlay, std::random_device()(),
                      std::make_unique<EnginePlayer>(std::move(started.Session))));
}

void GameSession::SetBook(std::shared_ptr<const PolyglotBook> book,
                          const model::BookPolicy& policy) {
  Book = std::move(book);
  BookPlay = policy;
}

void GameSession::SetPlayer(model::COLOR side, std::unique_ptr<Player> player) {
  TN_ASSERT(player != nullptr);
  // The running search is left while its player is still seated; the assignment below destroys
  // that player.
  if (Seats[side]->IsThinking()) {
    LeaveSearch();
  }
  Seats[side] = std::move(player);
  ++EngineGeneration;
  Notice.clear();  // what was told of the player before
  // The order matters: the player learns whether the game is Chess960 before its first search, and
  // the clock runs again before LetEngineMove, which reads the remaining times for the search
  // limits.
  Seats[side]->NewGame(Played->IsChess960());
  ResumeClock();
  LetEngineMove();
}

std::unique_ptr<Player> GameSession::ReleasePlayer(model::COLOR side) {
  if (Seats[side]->IsThinking()) {
    LeaveSearch();
  }
  ++EngineGeneration;
  // The caller becomes the owner of the player, and a human takes the seat at once so that the
  // loops over the seats never meet a null pointer.
  return std::exchange(Seats[side], std::make_unique<HumanPlayer>());
}

void GameSession::StopEngine() {
  for (auto& seat : Seats) {
    if (seat->MovesByItself()) {
      // Replacing the seat destroys the player, and with it the engine session it owns.
      seat = std::make_unique<HumanPlayer>();
      ++EngineGeneration;
    }
  }
}

std::vector<int> GameSession::GetEngineOutputFds() const {
  std::vector<int> fds;
  for (const auto& seat : Seats) {
    const std::vector<int> more = seat->GetOutputFds();
    fds.insert(fds.end(), more.begin(), more.end());
  }
  return fds;
}

bool GameSession::AnyPlayer(bool (Player::*holds)() const) const {
  return std::any_of(Seats.begin(), Seats.end(),
                     [holds](const auto& seat) { return ((*seat).*holds)(); });
}

bool GameSession::HasLiveEngine() const {
  return std::any_of(Seats.begin(), Seats.end(),
                     [](const auto& seat) { return seat->MovesByItself() && seat->IsAlive(); });
}

bool GameSession::IsThinking() const { return AnyPlayer(&Player::IsThinking); }

bool GameSession::IsEngineStarting() const { return AnyPlayer(&Player::IsStarting); }

bool GameSession::NeedsPolling() const { return AnyPlayer(&Player::NeedsPolling); }

bool GameSession::HasAnswerWaiting() const { return AnyPlayer(&Player::HasAnswer); }

std::string GameSession::GetEngineName() const {
  const Player* opponent = Opponent();
  return opponent ? opponent->Name() : std::string();
}

// The player across from the user comes first; the one on the user's own side counts only when a
// human sits opposite. With machines on both sides and the user set to White, Black's is the
// opponent. Two humans give null, which callers must test for unless they know that a machine is
// seated.
Player* GameSession::Opponent() const {
  const model::COLOR other = model::Opposite(UserColor);
  if (Seats[other]->MovesByItself()) {
    return Seats[other].get();
  }
  return Seats[UserColor]->MovesByItself() ? Seats[UserColor].get() : nullptr;
}

EngineSession* GameSession::OpponentEngine() const {
  Player* opponent = Opponent();
  return opponent ? opponent->Engine() : nullptr;
}

// Returns true when something changed that is worth showing: a flag fell, an answer was taken, or
// the last starting engine became ready. With two humans it returns at once, and a fallen flag is
// then noticed by the next Move.
bool GameSession::Poll() {
  if (!AnyPlayer(&Player::MovesByItself)) {
    return false;
  }
  // The flag goes before the answers, so a move that arrives after its side's time has run out is
  // not played.
  if (CheckFlag()) {
    return true;
  }
  // Read before the seats are polled, because polling is what takes an engine past its start.
  const bool wasStarting = IsEngineStarting();
  for (const model::COLOR side : {model::WHITE, model::BLACK}) {
    if (!Seats[side]->MovesByItself()) {
      continue;
    }
    if (const auto answer = Seats[side]->Poll(G())) {
      TakeAnswer(side, *answer);
      // One answer a call: taking it may have ended the game, emptied the seat or begun the other
      // side's search, so the other seat waits for the next poll.
      return true;
    }
  }
  return wasStarting && !IsEngineStarting();
}

// A draw offered with a move is decided before the move: declined, the move is played.
void GameSession::TakeAnswer(model::COLOR side, const PlayerAnswer& answer) {
  switch (answer.Kind) {
    case PlayerAnswer::HINT:
      TakeHint(answer.Move);
      return;
    case PlayerAnswer::LOSS:
      PlayerLost(side, answer);
      return;
    case PlayerAnswer::RESIGNATION:
      End(model::Resignation(side));
      return;
    case PlayerAnswer::DRAW_OFFER:
      if (Seats[model::Opposite(side)]->AcceptsDraw(G())) {
        End(model::DrawAgreed());
        return;
      }
      break;
    case PlayerAnswer::MOVE:
      break;
  }
  if (answer.Move) {
    PlayAnswer(*answer.Move);
    if (!answer.Said.empty()) {
      // Set after the move is played, because a move that ends the game can go through
      // LeaveSearch, which clears the notice. The observers hear it before the premove, since a
      // premove that is played clears it too.
      Notice = answer.Said;
      for (SessionObserver* observer : Observers) {
        observer->OnNotice(Notice);
      }
    }
    PlayPremove();
  }
}

bool GameSession::Move(model::Coord src, model::Coord dst) {
  // Ends a game whose time has run out, so that the test for a finished game below refuses the
  // move.
  CheckFlag();
  if (HintAsked) {
    LeaveSearch();  // the user has not waited for the hint
  }
  const Player& toMove = *Seats[G().GetState().ActiveColor];
  // Asking for a running search is not enough: a book move waiting for its poll is no search, yet
  // the turn is the machine's. In a game only looked at, or with a dead engine, the user may move
  // for that side.
  const bool machinesTurn = PlayedHere && toMove.MovesByItself() && toMove.IsAlive();
  if (IsThinking() || machinesTurn || PendingPromotion || IsGameOver()) {
    return false;
  }
  if (G().CanMove(src, dst) && G().IsPromotion(src, dst)) {
    // Nothing is played yet: the board and the clock stay as they are until Promote names the
    // piece or CancelPromotion drops the move. The caller still gets true, for the move was
    // accepted.
    PendingPromotion = std::make_pair(src, dst);
    Notice.clear();
    return true;  // the engine moves once the piece is chosen
  }
  // The claim is worked out before the move, from the position it starts in, but the game is ended
  // only after it, so that the move and its clock time are recorded in the finished game.
  const bool claimed = IsClaimMove(model::ChessMove{src, dst, 0});
  const auto claim = claimed ? model::DrawClaim(G(), model::ChessMove{src, dst, 0}) : boost::none;
  if (!PlayMove(src, dst)) {
    return false;
  }
  Notice.clear();
  FinishMove();
  if (claim) {
    End(*claim);
    return true;
  }
  LetEngineMove();
  return true;
}

// A claim stands for the user's next move only.
bool GameSession::IsClaimMove(const model::ChessMove& move) {
  const bool claimed = ClaimPending;
  // Cleared before the move is tested, so an illegal try uses the claim up as well.
  ClaimPending = false;
  return claimed && G().CanMove(move.From, move.To);
}

void GameSession::Promote(char piece) {
  if (!PendingPromotion) {
    return;
  }
  const auto [src, dst] = *PendingPromotion;
  // Cleared before LetEngineMove, which gives no machine its turn while a promotion waits.
  PendingPromotion = boost::none;
  PlayPromotion(src, dst, piece);
  LetEngineMove();
}

bool GameSession::CancelPromotion() {
  const bool waited = PendingPromotion.has_value();
  PendingPromotion = boost::none;
  return waited;
}

void GameSession::PlayPromotion(model::Coord src, model::Coord dst, char piece) {
  const bool played = G().Play(model::ChessMove{src, dst, piece});
  TN_ASSERT_MSG(played, "A pawn's legal move to its last rank is played with any piece");
  Cursor.Played(G());
  ++HistoryGeneration;
  FinishMove();
}

// Builds a new game from the same start with only the moves that lead to the current position;
// side lines, later moves and comments stay behind. The parents are followed from the end, so e4
// e5 Nf3 is collected as Nf3, e5, e4 and replayed in reverse. At the root the line has no moves.
std::unique_ptr<model::notation::PgnGame> LineUpToCurrent(const model::notation::PgnGame& game) {
  const model::Game& from = game.GetGame();
  auto line = std::make_unique<model::notation::PgnGame>(from.Root().Reached);
  if (game.IsChess960()) {
    line->SetTag("Variant", "Chess960");
  }
  std::vector<const model::GameState*> moves;
  for (const model::GameState* at = &from.Current(); at->ParentState != nullptr;
       at = at->ParentState) {
    moves.push_back(at);
  }
  for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
    const bool played = line->GetGame().Play(*(*move)->Move);
    TN_ASSERT_MSG(played, "A move of a game is legal in the same game's position");
  }
  return line;
}

void GameSession::NewGame() {
  StartGame(std::make_unique<model::notation::PgnGame>(model::kStartFen));
}

void GameSession::NewChess960Game(int number) {
  auto game = std::make_unique<model::notation::PgnGame>(model::Chess960Fen(number));
  game->SetTag("Variant", "Chess960");
  StartGame(std::move(game));
}

void GameSession::SetUpPosition(const std::string& fen) {
  StartGame(std::make_unique<model::notation::PgnGame>(fen));
}

void GameSession::LoadGame(std::unique_ptr<model::notation::PgnGame> game) {
  ShowAtEnd(std::move(game), false);
}

void GameSession::ResumeGame(std::unique_ptr<model::notation::PgnGame> game) {
  ShowAtEnd(std::move(game), true);
  ClockAsRecorded();
}

void GameSession::PlayOpening(std::unique_ptr<model::notation::PgnGame> opening) {
  StartGame(std::move(opening));
}

// A game that was on a clock goes on with its clocks as its moves note them; a tag whose
// sides differ ("?") was played on the control chosen here.
void GameSession::ClockAsRecorded() {
  const std::string tag = Played->TagValue("TimeControl");
  boost::optional<model::TimeControl> control = model::SharedTimeControl(tag);
  // Without a control that both sides share, or the fallback for "?", the game stays without a
  // clock, as Replace left it.
  if (!control && tag == "?" && !Control.FixedMoveTime) {
    control = Control;
  }
  if (!control) {
    return;
  }
  Clock = model::ResumedClock(*control, G().Current(), Now());
  // Recorded moves may already end in mate or a draw, and then no time may run.
  if (EndOfGame(G())) {
    Clock->Stop(Now());
  }
}

void GameSession::ShowAtEnd(std::unique_ptr<model::notation::PgnGame> game, bool playedHere) {
  TN_ASSERT(game != nullptr);
  // Set before the engine is told of the game: MachineToMove gives a turn only in a game played
  // here, so a game merely looked at starts no search.
  PlayedHere = playedHere;
  Replace(std::move(game));
  Cursor.ToEnd(G());
  TellEngineNewGame();
}

// Played on from the end of the moves the game holds, if any.
void GameSession::StartGame(std::unique_ptr<model::notation::PgnGame> game) {
  PlayedHere = true;
  Replace(std::move(game));
  Cursor.ToEnd(G());
  // The clock starts after the cursor has reached the end, for the side to move there, and before
  // the engine is told, since its first search takes its limits from the clock.
  StartClock();
  TellEngineNewGame();
}

void GameSession::Replace(std::unique_ptr<model::notation::PgnGame> game) {
  // The search and what the cursor remembers belong to the old game, so both are dropped before
  // the assignment to Played destroys it. The rest is reset so that no clock, ending or claim
  // passes into the new game.
  LeaveSearch();
  PendingPromotion = boost::none;
  Cursor.Forget();
  Played = std::move(game);
  ++HistoryGeneration;
  ++GameNumber;
  Clock.reset();
  Ending = boost::none;
  ClaimPending = false;
}

void GameSession::StartClock() {
  // With a fixed time per move there is no clock at all; the missing clock is what makes
  // EngineSearchLimits use the move time.
  if (Control.FixedMoveTime) {
    return;
  }
  Clock = std::make_unique<model::GameClock>(Control);
  Clock->Start(G().GetState().ActiveColor, Now());
  Played->SetTag("TimeControl", model::TimeControlTagText(Control));
}

// Builds no clock: StartClock reads the control when the next game starts, while a game without a
// clock reads its move time at the next search.
void GameSession::SetTimeControl(const model::TimeControl& control) { Control = control; }

void GameSession::FinishMove() {
  // The clock is pressed first, so the mover's remaining time is noted even for the move that ends
  // the game. The tablebase is asked only about positions that are not over by themselves. End
  // tells the observers too, so either branch tells them once.
  ClockMoved();
  if (EndOfGame(G())) {
    TellObservers(&SessionObserver::OnEnded);
  } else if (Adjudicator != nullptr) {
    if (const auto probed = Adjudicator->ProbeMoves(G().GetPosition())) {
      End(TablebaseEnding(probed->Position, G().GetPosition().SideToMove()));
    }
  }
}

void GameSession::ClockMoved() {
  if (!Clock) {
    return;
  }
  // Read before Moved, which passes the turn to the other side. A move that already carries a
  // clock comment, such as a recorded one that was followed, keeps it.
  const model::COLOR mover = Clock->ToMove();
  Clock->Moved(Now());
  if (!model::ReadClockComment(G().Current().Comments)) {
    G().AddComment(model::ClockCommentText(Clock->Remaining(mover, Now())));
  }
  if (EndOfGame(G())) {
    Clock->Stop(Now());
  }
}

void GameSession::TakeBackClock(std::size_t plies) {
  if (!Clock) {
    return;
  }
  // The clock goes back one half-move at a time, then starts for the side now to move, for the end
  // of a game may have stopped it.
  for (std::size_t n = 0; n < plies; ++n) {
    Clock->TakeBack(Now());
  }
  Clock->Start(G().GetState().ActiveColor, Now());
}

// The flag is looked at before the position, whose end is dearer to find: this runs at
// every poll.
bool GameSession::CheckFlag() {
  if (!Clock || !Clock->IsRunning()) {
    return false;
  }
  const model::COLOR toMove = G().GetState().ActiveColor;
  // A flag that falls in a position already mated or drawn changes nothing; the earlier end
  // stands.
  if (!Clock->HasFallen(toMove, Now()) || IsGameOver()) {
    return false;
  }
  End(model::FlagFall(G(), toMove));
  return true;
}

void GameSession::Resign() {
  if (IsGameOver() || !PlayedHere) {
    return;
  }
  // Against an engine the user resigns even when it is the engine's turn. Without one the side to
  // move resigns, since the user moves both.
  End(model::Resignation(HasLiveEngine() ? UserColor : G().GetState().ActiveColor));
}

void GameSession::OfferDraw() {
  if (IsGameOver() || !PlayedHere) {
    return;
  }
  if (!HasLiveEngine()) {
    // With no engine alive there is nobody to decline, so the offer is the agreement. Past this
    // test some seat holds a machine, and Opponent is not null.
    End(model::DrawAgreed());
    return;
  }
  if (Opponent()->AcceptsDraw(G())) {
    End(model::DrawAgreed());
    return;
  }
  Notice = Filled(Translated("%1% declines the draw."), {GetEngineName()});
}

void GameSession::ClaimDraw() {
  if (IsGameOver() || !PlayedHere) {
    return;
  }
  const auto moves = model::DrawClaimingMoves(G());
  if (moves.empty()) {
    Notice = Translated(
        "No draw can be claimed: no move here repeats a position for the third time or "
        "completes fifty moves.");
    return;
  }
  std::string names;
  for (const model::ChessMove& move : moves) {
    names += (names.empty() ? "" : ", ") + model::notation::ToSan(G().GetPosition(), move);
  }
  // The game is not ended here. Move works out the claim again for the move really chosen, and if
  // DrawClaim finds none for it, play goes on.
  ClaimPending = true;
  Notice = Filled(Translated("Play the move the draw is claimed with: %1%."), {names});
}

// The search in progress is dropped and the clocks stop.
void GameSession::End(const model::GameEnding& ending) {
  // This also clears EndAnnounced, so the new ending will be announced. The observers come last
  // and find the ending and its tags in place.
  LeaveSearch();
  if (Clock) {
    Clock->Stop(Now());
  }
  Ending = ending;
  Played->SetTag("Result", ending.Result);
  Played->SetTag("Termination", ending.Termination);
  TellObservers(&SessionObserver::OnEnded);
}

void GameSession::TellObservers(void (SessionObserver::*event)()) {
  for (SessionObserver* observer : Observers) {
    (observer->*event)();
  }
}

void GameSession::TellEngineNewGame() {
  for (const auto& seat : Seats) {
    if (seat->MovesByItself() && seat->IsAlive()) {
      seat->NewGame(Played->IsChess960());
    }
  }
  LetEngineMove();
}

void GameSession::TakeBack() {
  LeaveSearch();
  PendingPromotion = boost::none;
  // The depth is noted first, to tell how many half-moves the clock must go back. With the user as
  // White after 1. e4 e5, the first step removes e5 and leaves Black to move, so the loop removes
  // e4 as well: 2 half-moves. As Black after 1. e4 the start is reached, the loop stops, and the
  // engine is asked for a new first move.
  const std::size_t depth = G().Depth();
  // Taking back reopens a game that was resigned, drawn by agreement or lost on time.
  Ending = boost::none;
  Cursor.TakeBack(G());
  // Against the engine, back to the user's side to move.
  while (PlayedHere && HasLiveEngine() && G().Current().ParentState != nullptr &&
         G().GetState().ActiveColor != UserColor) {
    Cursor.TakeBack(G());
  }
  TakeBackClock(depth - G().Depth());
  ++HistoryGeneration;
  LetEngineMove();
}

// The running search is stopped and its answer will be dropped; the game takes a new turn.
void GameSession::LeaveSearch() {
  for (const auto& seat : Seats) {
    seat->Abandon();
  }
  // The hint, the notice and the premove go with the search, so a caller that wants to leave a
  // notice must set it after this call. Clearing EndAnnounced lets the next end be told.
  HintAsked = false;
  Notice.clear();
  EndAnnounced = false;
  Premove = boost::none;
}

bool GameSession::SetPremove(model::Coord src, model::Coord dst) {
  TN_ASSERT(src != dst);
  const auto piece = G().GetPiece(src);
  // Only the owner of the piece is checked, not the move's legality, because the machine's answer
  // will change the position; Move decides when the premove is played. A second premove replaces
  // the first.
  if (!IsThinking() || !piece || model::ColorOfLetter(*piece) != UserColor) {
    return false;
  }
  Premove = model::ChessMove{src, dst, 0};
  BOOST_LOG_TRIVIAL(info) << "Premove set: " << model::notation::ToLan(*Premove);
  return true;
}

void GameSession::PlayPremove() {
  if (!Premove) {
    return;
  }
  const model::ChessMove move = *Premove;
  // Cleared before it is tried, so a premove that the answer has made illegal is dropped and not
  // tried again a turn later.
  Premove = boost::none;
  if (!Move(move.From, move.To)) {
    return;
  }
  BOOST_LOG_TRIVIAL(info) << "Premove played: " << model::notation::ToLan(move);
  if (G().GetNextPromotingPawn()) {
    Promote('q');
  }
}

std::string GameSession::PlayTyped(const std::string& text) {
  if (IsGameOver()) {
    return Translated("The game is over.");
  }
  if (IsThinking()) {
    return Filled(Translated("It is %1%'s move; drag or click a move to premove it."),
                  {GetEngineName()});
  }
  const model::TypedMove typed = model::ReadTypedMove(G(), text);
  if (!typed.Move) {
    return typed.Refusal;
  }
  // A well-read move can still be refused, for instance while a book move waits to be polled. An
  // empty text returned at the end means that the move was played.
  if (!Move(typed.Move->From, typed.Move->To)) {
    return Filled(Translated("\"%1%\" cannot be played now."), {text});
  }
  // Move has only set the promotion aside; the typed piece completes it without asking.
  if (typed.Move->Promotion != 0) {
    Promote(typed.Move->Promotion);
  }
  return "";
}

// A step while a promotion waits only takes the pawn back to its square.
bool GameSession::Step(STEP step) {
  // The board stays put during a search, because PlayAnswer asserts that the answer meets the
  // position it was asked for.
  if (IsThinking()) {
    return false;
  }
  if (CancelPromotion()) {
    return true;
  }
  // Nodes are compared by address, so a step back at the start, or forward at the end, returns
  // false.
  const model::GameState* before = &G().Current();
  switch (step) {
    case STEP_BACK:
      Cursor.Back(G());
      break;
    case STEP_FORWARD:
      Cursor.Forward(G());
      break;
    case STEP_TO_START:
      Cursor.ToStart(G());
      break;
    case STEP_TO_END:
      Cursor.ToEnd(G());
      break;
    case STEP_LINE_UP:
      Cursor.OtherLine(G(), -1);
      break;
    case STEP_LINE_DOWN:
      Cursor.OtherLine(G(), +1);
      break;
  }
  return &G().Current() != before;
}

void GameSession::StepBack() { Step(STEP_BACK); }

void GameSession::StepForward() { Step(STEP_FORWARD); }

bool GameSession::GoTo(const model::GameState& node) {
  if (IsThinking() || &node == &G().Current()) {
    // Returns true when a waiting promotion was dropped, though the node stays the same, because
    // the board has to be shown anew.
    return CancelPromotion();
  }
  CancelPromotion();
  return Cursor.ToNode(G(), node);
}

void GameSession::SetUserColor(model::COLOR color) {
  // Returning here leaves a running search alone when the side does not change.
  if (color == UserColor) {
    return;
  }
  LeaveSearch();  // a search was for the user's side now
  SeatUser(color);
  LetEngineMove();
}

// The players change sides with the user.
void GameSession::SeatUser(model::COLOR color) {
  if (color != UserColor) {
    // Only the pointers are exchanged: an engine keeps its process and its settings and plays the
    // other colour.
    std::swap(Seats[model::WHITE], Seats[model::BLACK]);
    UserColor = color;
  }
}

void GameSession::PlayFrom(model::COLOR color) {
  if (PlayedHere) {
    SetUserColor(color);
    return;
  }
  LeaveSearch();
  SeatUser(color);
  // The line is copied from the old game before StartGame replaces it. The players have changed
  // sides by then, so the engine is given the turn only if its new side is to move.
  StartGame(LineUpToCurrent(*Played));
}

void GameSession::SetEngineMoveTime(std::chrono::milliseconds moveTime) {
  TN_ASSERT(moveTime.count() > 0);
  Control.MoveTime = moveTime;
}

std::vector<std::string> GameSession::GetStrengths() const {
  const EngineSession* engine = OpponentEngine();
  std::vector<std::string> labels;
  for (const auto& level :
       engine ? engine->Strengths() : engine::StrengthLevels(std::vector<engine::EngineOption>())) {
    // With no engine seated the levels come from an empty list of options.
    labels.push_back(level.label);
  }
  return labels;
}

void GameSession::SetStrength(const std::string& label) {
  // Kept here as well as sent, so that an engine started later is given the same strength.
  Strength = label;
  if (EngineSession* engine = OpponentEngine()) {
    engine->SetStrength(label);
  }
}

const std::string& GameSession::GetStrength() const {
  const EngineSession* engine = OpponentEngine();
  // The engine's own value is preferred, because it falls back to full strength when it does not
  // offer the label asked for.
  return engine ? engine->GetStrength() : Strength;
}

std::string GameSession::StatusText() {
  std::string text = Notice.empty() ? "" : Notice + " ";
  // A recorded ending comes before the one the position shows, and either leaves out the last move
  // and the side to move.
  if (Ending) {
    return text + Ending->Message + " (" + Ending->Result + ").";
  }
  if (const auto end = EndOfGame(G())) {
    return text + end->status;
  }
  if (G().Current().Move) {
    text += Filled(Translated("Last move: %1%."), {LastMoveText(G()) + ScoreOfLastMove(G())}) + " ";
    text += OpeningName ? OpeningName(G().Current()) : std::string();
  }
  if (PendingPromotion) {
    return text + Translated("Choose the piece the pawn becomes.");
  }
  text += G().GetState().ActiveColor == model::WHITE ? Translated("White to move.")
                                                     : Translated("Black to move.");
  if (G().IsCheck()) {
    text += " " + Translated("Check.");
  }
  // Tested before thinking, so an engine given its turn while it is still starting is shown as
  // starting.
  if (IsEngineStarting()) {
    const std::string name = GetEngineName();
    text += " " + Filled(Translated("Starting %1%\u2026"),
                         {name.empty() ? EnginePath.filename().string() : name});
  } else if (IsThinking()) {
    text += " " + Filled(Translated("%1% is thinking\u2026"), {GetEngineName()});
  } else if (HasLiveEngine() && !PlayedHere) {
    text += " " + Translated("Looking at the game: you move both sides.");
  } else if (HasLiveEngine()) {
    text += " " + Filled(Translated("Opponent: %1%."), {GetEngineName()});
  }
  return text;
}

// A game looked at is not played: the end its position shows is told in the status line only.
boost::optional<std::string> GameSession::TakeEndOfGameMessage() {
  const auto end = PlayedHere ? EndOfGame(G()) : boost::none;
  if (!end && !Ending) {
    EndAnnounced = false;
    return boost::none;
  }
  // Each end is told once. The mark is cleared when the game is found to be going on, and by
  // LeaveSearch.
  if (EndAnnounced) {
    return boost::none;
  }
  EndAnnounced = true;
  return Ending ? Ending->Message : end->message;
}

bool GameSession::IsGameOver() { return Ending || EndOfGame(G()).has_value(); }

Player* GameSession::MachineToMove() {
  Player* toMove = Seats[G().GetState().ActiveColor].get();
  // Each condition holds back a turn, so LetEngineMove can be called after any change and does
  // nothing when no machine is due. A search by either player counts, which keeps two from running
  // at once.
  const bool due = PlayedHere && toMove->MovesByItself() && toMove->IsAlive() && !IsThinking() &&
                   !PendingPromotion && !IsGameOver();
  return due ? toMove : nullptr;
}

void GameSession::LetEngineMove() {
  Player* toMove = MachineToMove();
  if (toMove == nullptr) {
    return;
  }
  // Remembered so that PlayAnswer can assert that the board is still the one the player was asked
  // about.
  SearchFen = G().GetFen();
  toMove->Play(PlayerTurn{G(), EngineSearchLimits()});
  BOOST_LOG_TRIVIAL(info) << "Engine is thinking...";
}

// The engine's limits for this move: its fixed time, or both players' clocks as they
// stand, the increments and the moves left in the period.
engine::SearchLimits GameSession::EngineSearchLimits() const {
  engine::SearchLimits limits;
  if (!Clock) {
    limits.moveTime = Control.MoveTime;
    return limits;
  }
  const auto now = Now();
  limits.whiteTime = Clock->Remaining(model::WHITE, now);
  limits.blackTime = Clock->Remaining(model::BLACK, now);
  limits.whiteIncrement = Clock->Increment(model::WHITE);
  limits.blackIncrement = Clock->Increment(model::BLACK);
  // Zero means that no count applies, and the limit is then left unset.
  if (const int movesToGo = Clock->MovesToGo(Clock->ToMove())) {
    limits.movesToGo = movesToGo;
  }
  return limits;
}

// A move already recorded from here is followed, not recorded again. Not for promotions.
bool GameSession::PlayMove(model::Coord src, model::Coord dst) {
  if (!Cursor.Follow(G(), model::ChessMove{src, dst, 0})) {
    if (!G().Move(src, dst)) {
      return false;
    }
    Cursor.Played(G());
    // Following a recorded move leaves the history as it was, so the number rises only for a move
    // newly added.
    ++HistoryGeneration;
  }
  return true;
}

// A move already recorded from here is followed, not recorded again. The next player that
// moves by itself is told its turn.
void GameSession::PlayAnswer(const model::ChessMove& move) {
  TN_ASSERT_MSG(G().GetFen() == SearchFen, "The board does not change during a search");
  if (!Cursor.Follow(G(), move)) {
    G().Play(move);
    Cursor.Played(G());
    ++HistoryGeneration;
  }
  // When the move ends the game the observers hear of the end before they hear of the move.
  // LetEngineMove comes last and finds nothing due in a finished game.
  FinishMove();
  TellObservers(&SessionObserver::OnMoved);
  LetEngineMove();
}

std::string GameSession::EngineLabel() const {
  const EngineSession* engine = OpponentEngine();
  return engine ? engine->Label() : EngineProgramLabel(EnginePath);
}

// In a match the side whose player is lost forfeits; at the board the user plays on.
void GameSession::PlayerLost(model::COLOR side, const PlayerAnswer& loss) {
  const std::string& what = loss.Loss;
  if (Losses == LOSS_RULE::PLAY_ON) {
    EndEngine(side, what);
    return;
  }
  const std::string name = Seats[side]->Name().empty() ? ColorName(side) : Seats[side]->Name();
  BOOST_LOG_TRIVIAL(error) << name << " " << what << "; " << ColorName(side) << " forfeits.";
  End(model::Forfeit(side, name + " " + what, loss.Infraction));
}

void GameSession::EndEngine(model::COLOR side, const std::string& what, const std::string& detail) {
  const model::COLOR toMove = G().GetState().ActiveColor;
  const std::string consequence = toMove == UserColor      ? Translated("you move both sides")
                                  : toMove == model::WHITE ? Translated("you move White")
                                                           : Translated("you move Black");
  // Read before the seat is emptied below, for the label comes from the session that goes with the
  // player. After a failed start no session is there, and the program's path names the engine.
  const std::string label = Seats[side]->Engine() ? Seats[side]->Engine()->Label() : EngineLabel();
  Notice = label + " " + what + "; " + consequence + ".";
  BOOST_LOG_TRIVIAL(error) << label << " " << what << (detail.empty() ? "" : " (" + detail + ")")
                           << "; " << consequence << ".";
  if (Seats[side]->MovesByItself()) {
    Seats[side] = std::make_unique<HumanPlayer>();
    ++EngineGeneration;
  }
  if (Clock && Clock->IsRunning() && !IsGameOver()) {
    Clock->Stop(Now());  // the clocks wait for an engine to play on
    // Marks a game left without its engine; ResumeClock removes the tag once a player is seated
    // again and the clock goes on.
    Played->SetTag("Termination", "abandoned");
  }
  for (SessionObserver* observer : Observers) {
    observer->OnNotice(Notice);
  }
}

void GameSession::ResumeClock() {
  // Starts a stopped clock only in an unfinished game played here, so a new player neither reopens
  // an ended game nor sets time running in one being looked at.
  if (!Clock || Clock->IsRunning() || IsGameOver() || !PlayedHere) {
    return;
  }
  Clock->Start(G().GetState().ActiveColor, Now());
  Played->RemoveTag("Termination");
}

}  // namespace tarnel::play
