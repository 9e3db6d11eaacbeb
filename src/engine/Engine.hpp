#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/FirstValues.hpp"
#include "engine/SearchInfo.hpp"
#include "engine/UCI.hpp"
#include "model/ChessMove.hpp"
#include "model/Game.hpp"

namespace tarnel::engine {

// The moves named by a "bestmove" line: the best move and the expected reply, empty when
// the line names none.
struct BestMoveLine {
  std::string best;
  std::string ponder;
};

// The moves of a "bestmove" line, whose words may be separated by more than one blank;
// none for a line of fewer than two words. The moves are not checked.
std::optional<BestMoveLine> ParseBestMove(const std::string& line);

// An engine as the user keeps it: the name the user gave it (the engine's own "id name"
// when empty), how it is started, and the values the user gave its options, sent once it
// has started; and whether it starts on Chess960. Anything a path is made of is an engine
// with no arguments.
struct EngineSetup {
  EngineSetup() = default;
  template <class Program, class = std::enable_if_t<
                               std::is_constructible_v<boost::filesystem::path, const Program&>>>
  EngineSetup(const Program& program)  // NOLINT(google-explicit-constructor)
      : command{boost::filesystem::path(program), {}, {}} {}
  EngineSetup(EngineCommand command, OptionValues values)
      : command(std::move(command)), values(std::move(values)) {}

  std::string name;
  EngineCommand command;
  OptionValues values;
  bool chess960 = false;
  // The folders of the endgame tables, for an engine that probes them itself; empty for none.
  std::string gaviotaFolder;
  std::string syzygyFolder;
};

// How long a search may run: a time for the move, or the players' clocks (the time each
// has left, the increment and the moves to the next time control), or no limit at all
// until it is stopped (analysis).
struct SearchLimits {
  std::optional<std::chrono::milliseconds> moveTime;
  std::optional<std::chrono::milliseconds> whiteTime;
  std::optional<std::chrono::milliseconds> blackTime;
  std::chrono::milliseconds whiteIncrement{0};
  std::chrono::milliseconds blackIncrement{0};
  std::optional<int> movesToGo;
  std::optional<int> depth;  // plies to search, alone or beside a time
  bool infinite = false;
};

// The limits as the arguments of "go".
GoArguments GoArgs(const SearchLimits& limits);

// How long a hint searches.
inline constexpr std::chrono::milliseconds kHintTime{1000};

// Where the engine stands after a poll: starting up (until its first "readyok"), idle,
// searching, with the answer of a search just come, or lost (given up or ended).
enum class SEARCH_STATE { STARTING, IDLE, THINKING, ANSWERED, LOST };

// The engine as a player, driven by polls while the caller goes on: the start-up exchange,
// the options, "ucinewgame" and the synchronisations they need, and the search, each a
// state of one exchange that no call waits for.
class Engine : public UCI {
 public:
  // Starts the engine's command; the start-up exchange follows in the polls, and the user's
  // values after it, each for an option the engine announces and within its limits (others
  // are logged and left out). Throws as UCIProc does.
  explicit Engine(const EngineSetup& setup, const EngineLimits& limits = EngineLimits());

  // Synchronises with the engine and tells whether the current search has named its best
  // move; once it has, this stays true until the next search starts. Waits.
  bool IsBestMoveFound();
  std::string GetBestMove() const { return BestMove; }
  std::string GetPonderMove() const { return PonderMove; }

  // Once started, the engine plays Chess960 or not, and does not ponder; a changed choice
  // is sent before the next search.
  void SetChess960(bool chess960);
  bool IsChess960() const { return Chess960; }
  // An option for the engine, sent before the next search.
  void SetOption(const std::string& name, const std::string& value);
  // The next search belongs to a new game.
  void NewGame();

  // Searches the game's current position, given with the game from its start; returns at
  // once. The search is sent once the engine has started and confirmed what it was told
  // before. No search may be running.
  void StartSearch(const model::Game& game, const SearchLimits& limits);
  // Sends "go movetime" for a position given as "startpos" or "fen ...".
  void StartSearch(const std::string& position, std::chrono::milliseconds moveTime);
  // Analysis: searches the game's position without end in `lines` best lines (MultiPV,
  // where the engine offers it), until AbandonSearch or the next start, on another position
  // or the same. Its lines come through TakeSearchInfos.
  void StartAnalysis(const model::Game& game, int lines);
  // A short search for the best move of the game's position, answered as any search.
  void StartHint(const model::Game& game);
  // What the search has told since the last call, as values, oldest first.
  std::vector<SearchInfo> TakeSearchInfos();
  // Reads whatever the engine has written, never waiting. ANSWERED once the best move has
  // come (GetBestMove names it, or is empty for a line that names none); a search late
  // beyond its time and the stop delay gets "stop", and one that still gives no move
  // within the stop grace, or an engine that ends or misses a limit, is LOST: the engine
  // is given up.
  SEARCH_STATE Poll();
  // The legal move the answer names in the game's position, or none.
  std::optional<model::ChessMove> AnswerIn(model::Game& game) const;
  // Stops the running search; its answer, when it comes, is dropped.
  void AbandonSearch();
  bool IsSearching() const { return Searching || PendingSearch.has_value(); }
  // Whether the engine has started up and confirmed it is ready.
  bool IsReady() const { return Ready; }
  // Whether the polls have work: the start, a confirmation awaited or a search, each
  // against its limit.
  bool HasWork() const { return !Ready || IsReadyPending() || IsSearching(); }

 private:
  using Clock = std::chrono::steady_clock;

  struct QueuedSearch {
    std::string position;
    SearchLimits limits;
  };

  // Sends what is due now: the options and commands held back, then the search waiting for
  // the engine's "readyok".
  void Advance();
  void SendHeldCommands(bool confirm);
  void SendSearch();
  SEARCH_STATE SearchState();
  SEARCH_STATE EndSearch(SEARCH_STATE state);
  void TakeBestMove();
  std::optional<std::chrono::milliseconds> TimeForMove(const SearchLimits& limits) const;
  std::vector<std::string> StartSettings() const;

  OptionValues UserValues;
  // The tables' folders as options, for an engine that announces them and has no value of
  // the user's for them.
  OptionValues TablebaseValues;
  std::string BestMove;
  std::string PonderMove;
  bool Chess960 = false;
  bool Configured = false;
  bool Ready = false;
  std::vector<std::string> Held;  // commands for an engine that is not idle yet
  std::optional<QueuedSearch> PendingSearch;
  bool Searching = false;
  bool StopSent = false;
  std::optional<Clock::time_point> Deadline;  // none for a search without end
  bool WhiteToMove = true;
  int AnalysisLines = 1;  // as the engine was last told
};

}  // namespace tarnel::engine
