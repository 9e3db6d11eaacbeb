#pragma once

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
#include "model/clock/GameClock.hpp"
#include "model/clock/GameEnding.hpp"
#include "model/clock/TimeControl.hpp"
#include "model/notation/GameEdits.hpp"
#include "model/notation/PgnGame.hpp"
#include "play/SessionObserver.hpp"

namespace tarnel::engine {
class Engine;
struct EngineStrength;
struct SearchLimits;
}  // namespace tarnel::engine

namespace tarnel::play {

// How a game ended: the message box that announces it and the status text that stays.
struct GameEnd {
  std::string message;
  std::string status;
};

// The end of the game on the board, or none while it goes on or a promotion waits for its
// piece. The one place that maps the game's end to what the players are told.
boost::optional<GameEnd> EndOfGame(model::Game& game);

// Ties the game on the board to the engine that plays the side the user does not. The
// engine starts and searches while the event loop runs: its start and each search are
// begun here and followed by Poll, which the view calls whenever the engine writes and
// from a timer while NeedsPolling().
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
  // both sides. An engine that is missing or cannot start is reported to the view.
  void StartEngine(const engine::EngineSetup& setup);
  // From now on the user moves both sides.
  void StopEngine();
  bool HasLiveEngine() const;
  bool IsThinking() const;
  // From the engine's start until it is ready for its first search.
  bool IsEngineStarting() const;
  // Whether Poll has work: the engine starts up, confirms what it was told or searches,
  // each against its limit.
  bool NeedsPolling() const;
  // The engine's name from its "id name" line; empty without an engine.
  std::string GetEngineName() const;
  // What a caller watches to learn that the engine has written something: the engine's
  // output descriptors, and a number that changes whenever the engine is replaced or ended.
  std::vector<int> GetEngineOutputFds() const;
  int GetEngineGeneration() const { return EngineGeneration; }

  // Reads what the engine has written and plays its answer once it has come; an engine
  // that has ended meanwhile is given up. True when the board or the status changed.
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

  // In a game against the engine, on the user's turn: a short search for the user's best
  // move, whose answer is not played but shown (GetHint) and told in the status. False when
  // no hint can be asked now.
  bool AskHint();
  // The hint found for the position on the board; none before it has come or elsewhere.
  boost::optional<model::ChessMove> GetHint() const;

  // The side the user plays; the engine takes the other and moves at once when it is due.
  void SetUserColor(model::COLOR color);
  // Plays the colour against the engine from the position on the board. A game that was
  // only looked at stays as it was read: the play goes on in a new game from this position.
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
  const std::string& GetStrength() const { return Strength; }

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
  // Marks the main line with what a whole-game analysis of `line` (the main line's moves
  // as they were analysed) found, by ply from the first position: each position's
  // evaluation in an "[%eval ...]" comment after its move, the glyph of a move whose side
  // lost enough winning chances ("?!", "?", "??"), and for such a move the engine's better
  // line as a variation. Where the main line has changed since, it is marked only as far
  // as it still follows `line`. An edit like the others.
  bool AnnotateMainLine(const std::vector<model::ChessMove>& line,
                        const std::vector<std::optional<model::SearchedPosition>>& positions);
  // Puts the game back as it was before the last edit, while no move has been played or
  // taken back since.
  bool UndoEdit();
  bool CanUndoEdit() const;
  // The game's line from its first position to the end of the line the user is on, as PGN.
  std::string LinePgn() const;

 private:
  bool IsEngineToMove();
  bool IsGameOver();
  void LetEngineMove();
  void PlayEngineMove();
  bool PlayMove(model::Coord src, model::Coord dst);
  void PlayPromotion(model::Coord src, model::Coord dst, char piece);
  void StartGame(std::unique_ptr<model::notation::PgnGame> game);
  // The game at the end of its main line, looked at or played on.
  void ShowAtEnd(std::unique_ptr<model::notation::PgnGame> game, bool playedHere);
  void Replace(std::unique_ptr<model::notation::PgnGame> game);
  void TellEngineNewGame();
  void LeaveSearch();
  void ApplyStrength();
  std::vector<engine::EngineStrength> Strengths() const;
  // Tells the user what happened to the engine and what follows, and ends the engine.
  void EndEngine(const std::string& what, const std::string& detail = "");
  std::string EngineLabel() const;
  // Every edit of the game goes through here, the one place that knows the game changed:
  // refused during a search or while a promotion waits; otherwise the game is kept for an
  // undo and then changed.
  bool Edit(const std::function<void()>& change);
  void ChangeMarks(const std::function<void(model::PositionMarks&)>& change);
  bool CanEditMoves() const;
  engine::SearchLimits EngineSearchLimits() const;
  void StartClock();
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
  std::unique_ptr<engine::Engine> Opponent;  // null when no engine plays
  int EngineGeneration = 0;
  std::string EngineName;
  model::COLOR UserColor = model::WHITE;
  model::TimeControl Control = model::MoveTimeControl(std::chrono::milliseconds(1000));
  TimeSource Now = [] { return model::GameClock::Clock::now(); };
  std::unique_ptr<model::GameClock> Clock;    // null without a clock
  boost::optional<model::GameEnding> Ending;  // none while the game goes on by the rules
  bool ClaimPending = false;                  // the user's next move claims a draw
  boost::optional<model::ChessMove> Premove;  // the user's move for after the engine's
  std::string Strength;
  bool StrengthPending = false;
  std::string SearchFen;                             // the position the running search is for
  std::unique_ptr<model::notation::PgnGame> Played;  // the game on the board, with its tags
  model::LineCursor Cursor;
  boost::optional<std::pair<model::Coord, model::Coord>> PendingPromotion;
  bool PlayedHere = true;
  int HistoryGeneration = 0;
  int GameNumber = 0;
  std::string Notice;  // what the user must know about the engine, until the next action
  bool EndAnnounced = false;
  bool HintAsked = false;  // the running search is for a hint
  boost::optional<model::ChessMove> Hint;
  const model::GameState* HintNode = nullptr;  // the position of the hint, by its address
  void TakeHint();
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
