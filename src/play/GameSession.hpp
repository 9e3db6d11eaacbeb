#pragma once

#include <array>
#include <boost/filesystem/path.hpp>
#include <boost/optional.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/UCIProc.hpp"
#include "model/Coord.hpp"
#include "model/Fen.hpp"
#include "model/Game.hpp"
#include "model/LineCursor.hpp"
#include "model/Marks.hpp"
#include "model/analysis/Evaluation.hpp"
#include "model/analysis/ReviewSummary.hpp"
#include "model/book/BookMove.hpp"
#include "model/clock/GameClock.hpp"
#include "model/clock/GameEnding.hpp"
#include "model/clock/TimeControl.hpp"
#include "model/notation/GameEdits.hpp"
#include "model/notation/MoveAnnotation.hpp"
#include "model/notation/PgnGame.hpp"
#include "play/Player.hpp"
#include "play/SessionObserver.hpp"
#include "play/review/ReviewOptions.hpp"
#include "tools/book/PolyglotBook.hpp"
#include "tools/tablebase/Tablebases.hpp"

namespace tarnel::play {

// How a game ended: the message box that announces it and the status text that stays.
struct GameEnd {
  std::string message;
  std::string status;
};

// The end of the game on the board, or none while it goes on or a promotion waits for its
// piece. The one place that maps the game's end to what the players are told.
boost::optional<GameEnd> EndOfGame(model::Game& game);

// A new game of the same variant from the game's first position, with its moves up to the
// position shown: what is played on from a game looked at. Tags, comments and the moves
// after it stay behind.
std::unique_ptr<model::notation::PgnGame> LineUpToCurrent(const model::notation::PgnGame& game);

// One game and its two players: the record and the line shown, edits and their undo, the
// clocks, endings and claims, and the referee that tells the player to move, takes its
// answer and applies flag falls and forfeits. Each side is a Player: the user at the
// board, whose moves the board plays here, or one that moves by itself, such as the
// engine that plays the side the user does not. Players start and think while the caller
// goes on: their turns are begun here and followed by Poll, which the caller calls
// whenever a player writes (GetEngineOutputFds) and at a steady interval while
// NeedsPolling().
class GameSession {
 public:
  // The engine used where none was chosen; it need not exist.
  static constexpr const char* kDefaultEnginePath = "./engine";

  // The game starts from startFen, which must be valid.
  explicit GameSession(const engine::EngineLimits& limits = engine::EngineLimits(),
                       const std::string& startFen = model::kStartFen);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The observer is told from now on, until it is removed; it must outlive its watch.
  void AddObserver(SessionObserver& observer);
  void RemoveObserver(SessionObserver& observer);

  // Starts the engine at the path for the side the user does not play, replacing any
  // other; with an empty path, or without an entry at the default path, the user moves
  // both sides. An engine that is missing or cannot start is told to the observers. In a
  // game on a clock that an engine left, the clocks go on from where they stood.
  void StartEngine(const engine::EngineSetup& setup);
  // The folders of the endgame tables handed to the engines started from now on, for those
  // that probe them themselves; empty for none.
  // With tables, a move that reaches a position they hold ends the game with their result;
  // null turns that off. The tables must outlive their use here.
  void AdjudicateBy(const Tablebases* tables) { Adjudicator = tables; }
  const Tablebases* GetAdjudicator() const { return Adjudicator; }
  void SetTablebaseFolders(std::string gaviota, std::string syzygy) {
    GaviotaFolder = std::move(gaviota);
    SyzygyFolder = std::move(syzygy);
  }
  // From now on the user moves both sides.
  void StopEngine();
  // Seats a player on a side, in place of whoever played it: an engine against an engine
  // is two players that move by themselves. It is told the game and moves when due.
  void SetPlayer(model::COLOR side, std::unique_ptr<Player> player);
  const Player& GetPlayer(model::COLOR side) const { return *Seats[side]; }
  // Gives up the player of the side, which the user plays from now on.
  std::unique_ptr<Player> ReleasePlayer(model::COLOR side);
  // What follows a player's loss (a crash, a stall, a move that is not legal): the user
  // plays on in its place, as at the board, or the player forfeits the game, as in a match.
  // The opening book the engines play from while the game is in it; none for no book.
  void SetBook(std::shared_ptr<const PolyglotBook> book, const model::BookPolicy& policy);
  enum class LOSS_RULE { PLAY_ON, FORFEIT };
  void SetLossRule(LOSS_RULE rule) { Losses = rule; }
  LOSS_RULE GetLossRule() const { return Losses; }
  bool HasLiveEngine() const;
  bool IsThinking() const;
  // From the engine's start until it is ready for its first search.
  bool IsEngineStarting() const;
  // Whether Poll has work: the engine starts up, confirms what it was told or searches,
  // each against its limit.
  bool NeedsPolling() const;
  // Whether a player's answer is known and only waits for the next Poll.
  bool HasAnswerWaiting() const;
  // The engine's name from its "id name" line; empty without an engine.
  std::string GetEngineName() const;
  // What a caller watches to learn that a player has written something: the players'
  // output descriptors, and a number that changes whenever a player is replaced or ended.
  std::vector<int> GetEngineOutputFds() const;
  int GetEngineGeneration() const { return EngineGeneration; }

  // Reads what the players have written and takes the answer of the one to move once it
  // has come; a player lost meanwhile is given up. True when the board or the status
  // changed.
  bool Poll();

  // Plays the user's move and, where due, starts the engine's answer. Refused (false)
  // during a search, while a promotion waits and once the game has ended. src must differ
  // from dst. A pawn's move to its last rank waits for its piece: nothing is played yet.
  bool Move(model::Coord src, model::Coord dst);
  // The pawn's move that waits for its piece, if any.
  const boost::optional<std::pair<model::Coord, model::Coord>>& GetPendingPromotion() const {
    return PendingPromotion;
  }
  // Plays the waiting pawn's move with the piece letter, as one move. Does nothing when no
  // pawn waits.
  void Promote(char piece);
  // The pawn waits no more and stays where it was. True when one waited.
  bool CancelPromotion();
  // A new game from the start position, or from a valid FEN; any search is stopped and its
  // answer dropped. The engine moves when it is its turn.
  void NewGame();
  void SetUpPosition(const std::string& fen);
  // A Chess960 game from the start position of that number (0-959), tagged as Chess960; the
  // engine is told to play Chess960 and castle as the king taking its rook.
  void NewChess960Game(int number);
  // The game read from a file or a text, shown at the end of its main line.
  void LoadGame(std::unique_ptr<model::notation::PgnGame> game);
  // A game played here before, played on from the end of its main line.
  void ResumeGame(std::unique_ptr<model::notation::PgnGame> game);
  // A new game on the time control from the end of the opening's main line, the opening's
  // moves and tags kept: a game of a match.
  void PlayOpening(std::unique_ptr<model::notation::PgnGame> opening);
  // Takes the user's last move out of the game (and the engine's answer to it).
  void TakeBack();

  // The cursor's moves through the history, along the line the user is on (see
  // model::LineCursor); refused during a search. True when the position on the board
  // changed.
  enum STEP { STEP_BACK, STEP_FORWARD, STEP_TO_START, STEP_TO_END, STEP_LINE_UP, STEP_LINE_DOWN };
  bool Step(STEP step);
  void StepBack();
  void StepForward();
  // Shows the position of a node of this game's history.
  bool GoTo(const model::GameState& node);

  // A hint for the position shown, not played but shown (GetHint) and told in the status:
  // the best move of a running analysis of it (analysed) at once, else in a game against the
  // engine on the user's turn a short search for the user's best move. False when no hint
  // can be had now (analysing tells that an analysis runs without a move yet): then the
  // status tells why.
  bool AskHint(const std::optional<model::ChessMove>& analysed = std::nullopt,
               bool analysing = false);
  // The hint found for the position on the board; none before it has come or elsewhere.
  boost::optional<model::ChessMove> GetHint() const;

  // The side the user plays; the engine takes the other and moves at once when it is due.
  void SetUserColor(model::COLOR color);
  // Plays the colour against the engine from the position on the board. A game that was
  // only looked at stays as it was read: the play goes on in a new game of its variant, with
  // its moves up to this position.
  void PlayFrom(model::COLOR color);
  model::COLOR GetUserColor() const { return UserColor; }
  void SetEngineMoveTime(std::chrono::milliseconds moveTime);
  std::chrono::milliseconds GetEngineMoveTime() const { return Control.MoveTime; }

  // The time control of the games started from now on: a clock for each side, or the
  // engine's fixed time per move (the move time above), which is kept.
  void SetTimeControl(const model::TimeControl& control);
  const model::TimeControl& GetTimeControl() const { return Control; }
  // Where the clocks take the time from; the steady clock unless a test drives it.
  using TimeSource = std::function<model::GameClock::Clock::time_point()>;
  void SetTimeSource(TimeSource now) { Now = std::move(now); }
  model::GameClock::Clock::time_point TimeNow() const { return Now(); }
  // The clocks of the game being played here on a clock; null for any other game.
  const model::GameClock* GetClock() const { return Clock.get(); }
  // Ends the game when the flag of the side to move has fallen; true when it just did.
  bool CheckFlag();
  // The user gives up; without an engine, the side to move does.
  void Resign();
  // Ends the game as an arbiter decides, such as a match's rule on the engines' scores.
  void Adjudicate(const model::GameEnding& ending) { End(ending); }
  // Offers the engine a draw, which it takes or declines at once (told in the status);
  // without an engine the players have agreed.
  void OfferDraw();
  // Claims a draw with the user's next move, when one of the moves there repeats a position
  // for the third time or completes fifty moves; otherwise says why not.
  void ClaimDraw();
  // A move the user makes while the engine searches: kept, and played as soon as the engine
  // has moved when it is legal then (a pawn reaching its last rank becomes a queen); a new
  // one replaces it. Refused (false) unless the engine searches and a piece of the user's
  // side stands on src. src must differ from dst.
  bool SetPremove(model::Coord src, model::Coord dst);
  void CancelPremove() { Premove = boost::none; }
  const boost::optional<model::ChessMove>& GetPremove() const { return Premove; }
  // Plays a move typed in SAN or long algebraic notation; the sentence saying why it was
  // not played, or an empty one.
  std::string PlayTyped(const std::string& text);
  // How the game ended when the position alone does not tell: time, resignation, agreement.
  const boost::optional<model::GameEnding>& GetEnding() const { return Ending; }
  // The strengths the engine offers (only full strength without an engine), and the one
  // chosen. A label the engine does not offer is logged when it would be applied, and the
  // engine plays at full strength.
  std::vector<std::string> GetStrengths() const;
  void SetStrength(const std::string& label);
  const std::string& GetStrength() const;

  // Whose move it is, check, the last move, the engine's search and the game's result,
  // after whatever the user must know about the engine.
  std::string StatusText();
  // What the status tells of the position's opening after the last move ("C50 Italian
  // Game. "); nothing is told without it.
  void NameOpenings(std::function<std::string(const model::GameState&)> name) {
    OpeningName = std::move(name);
  }
  // Something the user must know, told before the status until the next action.
  void Notify(const std::string& text) { Notice = text; }
  // The message box due for the game's end, once per end.
  boost::optional<std::string> TakeEndOfGameMessage();

  model::Game& G() { return Played->GetGame(); }
  const model::Game& G() const { return Played->GetGame(); }
  // The game with its tags, as it would be saved.
  model::notation::PgnGame& GetRecord() { return *Played; }
  const model::notation::PgnGame& GetRecord() const { return *Played; }
  // Whether the game was played here (else it was read from a file or a text, and is
  // looked at: the user moves both sides and the engine does not move in it).
  bool IsPlayedHere() const { return PlayedHere; }
  // Changes whenever a move is added to or taken out of the history, the game is annotated
  // or edited, or the game replaced.
  int GetHistoryGeneration() const { return HistoryGeneration; }
  // Changes whenever the game on the board is replaced by another.
  int GetGameNumber() const { return GameNumber; }

  // The marks drawn on the position on the board, kept in its node of the history.
  const model::PositionMarks& Marks() const { return G().Current().Marks; }

  // Annotating and editing the game at the position on the board. Each can be undone, and
  // each but the marks is refused (false) during a search and while a promotion waits for
  // its piece; the moves of a game on a running clock are not edited.
  void ToggleMark(const model::SquareMark& mark);
  void ToggleMark(const model::ArrowMark& mark);
  // False when the position has no marks.
  bool ClearMarks();
  // The words of the comment after the move that led to the position (of the game at the
  // first one); the commands the comments hold, a clock's time, are kept.
  bool SetComment(const std::string& text);
  // The words before and after the move that led to the position and its glyphs, at once;
  // refused at the first position, which has no move.
  bool Annotate(const model::notation::MoveAnnotation& annotation);
  bool ToggleNag(int nag);
  // The line of the position becomes the main line.
  bool PromoteVariation();
  // Removes the variation the position lies in; the board shows the position it left.
  bool DeleteVariation();
  // Removes the move that led to the position and all that follows it.
  bool DeleteFromHere();
  // Enters a line, from the position on the board, into the game (following the moves
  // already recorded, else as a variation) and shows the position after its first `shown`
  // moves. Stops at the first move that is not legal; an edit like the others.
  bool AddLine(const std::vector<model::ChessMove>& moves, std::size_t shown);
  // Marks the main line with what a review of `line` (the main line's moves as they were
  // analysed) found, by ply from the first position, as AnnotateReview does, and answers
  // each side's figures; none when the game cannot be edited now. An edit like the others.
  std::optional<model::ReviewSummary> AnnotateMainLine(
      const std::vector<model::ChessMove>& line,
      const std::vector<std::optional<model::SearchedPosition>>& positions,
      const ReviewOptions& options, const std::string& engineName);
  // Puts the game back as it was before the last edit, while no move has been played or
  // taken back since.
  bool UndoEdit();
  bool CanUndoEdit() const;
  // The game's line from its first position to the end of the line the user is on, as PGN.
  std::string LinePgn() const;

 private:
  bool IsGameOver();
  // The player to move when it moves by itself and the game is played here and goes on.
  Player* MachineToMove();
  // The player that plays against the user, or else any that moves by itself; null when
  // the user moves both sides.
  Player* Opponent() const;
  EngineSession* OpponentEngine() const;
  bool AnyPlayer(bool (Player::*holds)() const) const;
  void LetEngineMove();
  void TakeAnswer(model::COLOR side, const PlayerAnswer& answer);
  void PlayAnswer(const model::ChessMove& move);
  void PlayerLost(model::COLOR side, const PlayerAnswer& loss);
  void SeatUser(model::COLOR color);
  void TellObservers(void (SessionObserver::*event)());
  bool PlayMove(model::Coord src, model::Coord dst);
  void PlayPromotion(model::Coord src, model::Coord dst, char piece);
  void StartGame(std::unique_ptr<model::notation::PgnGame> game);
  // The game at the end of its main line, looked at or played on.
  void ShowAtEnd(std::unique_ptr<model::notation::PgnGame> game, bool playedHere);
  void Replace(std::unique_ptr<model::notation::PgnGame> game);
  void TellEngineNewGame();
  void LeaveSearch();
  // Tells the user what happened to the engine of the side and what follows, and ends it;
  // a game on a clock waits with its clocks stopped.
  void EndEngine(model::COLOR side, const std::string& what, const std::string& detail = "");
  std::string EngineLabel() const;
  // The clocks of a game an engine left go on once an engine plays again.
  void ResumeClock();
  // Every edit of the game goes through here, the one place that knows the game changed:
  // refused during a search or while a promotion waits; otherwise the game is kept for an
  // undo and then changed.
  bool Edit(const std::function<void()>& change);
  void ChangeMarks(const std::function<void(model::PositionMarks&)>& change);
  bool CanEditMoves() const;
  engine::SearchLimits EngineSearchLimits() const;
  void StartClock();
  // The clocks of a game taken up again, as its moves noted them.
  void ClockAsRecorded();
  // A move was played: the clock is charged, and the observers told when it ended the game.
  void FinishMove();
  // The side that moved has finished its move: its clock is charged and the time it has
  // left noted with the move.
  void ClockMoved();
  void TakeBackClock(std::size_t plies);
  void End(const model::GameEnding& ending);
  bool IsClaimMove(const model::ChessMove& move);
  void PlayPremove();

  std::vector<SessionObserver*> Observers;
  engine::EngineLimits Limits;
  boost::filesystem::path EnginePath;
  std::array<std::unique_ptr<Player>, 2> Seats;  // by colour
  std::shared_ptr<const PolyglotBook> Book;      // what the engines' book players read
  model::BookPolicy BookPlay;
  LOSS_RULE Losses = LOSS_RULE::PLAY_ON;
  int EngineGeneration = 0;
  model::COLOR UserColor = model::WHITE;
  model::TimeControl Control = model::MoveTimeControl(std::chrono::milliseconds(1000));
  TimeSource Now = [] { return model::GameClock::Clock::now(); };
  std::unique_ptr<model::GameClock> Clock;    // null without a clock
  boost::optional<model::GameEnding> Ending;  // none while the game goes on by the rules
  bool ClaimPending = false;                  // the user's next move claims a draw
  boost::optional<model::ChessMove> Premove;  // the user's move for after the engine's
  std::string Strength;                       // as the user chose it, for every engine started
  const Tablebases* Adjudicator = nullptr;
  std::string GaviotaFolder;
  std::string SyzygyFolder;
  std::string SearchFen;                             // the position the running search is for
  std::unique_ptr<model::notation::PgnGame> Played;  // the game on the board, with its tags
  model::LineCursor Cursor;
  boost::optional<std::pair<model::Coord, model::Coord>> PendingPromotion;
  bool PlayedHere = true;
  int HistoryGeneration = 0;
  int GameNumber = 0;
  std::string Notice;  // what the user must know about the engine, until the next action
  bool EndAnnounced = false;
  bool HintAsked = false;  // the opponent's running search is for a hint
  boost::optional<model::ChessMove> Hint;
  const model::GameState* HintNode = nullptr;  // the position of the hint, by its address
  void TakeHint(const boost::optional<model::ChessMove>& move);
  bool TakeAnalysedHint(const model::ChessMove& best);
  std::string WhyNoHint(bool analysing);
  // The game before each edit, with the history's generation right after it: an edit can be
  // undone only while the history has not changed since.
  struct UndoableEdit {
    model::notation::GameSnapshot Before;
    int After;
  };
  std::vector<UndoableEdit> Edits;
  std::function<std::string(const model::GameState&)> OpeningName;
};

}  // namespace tarnel::play
