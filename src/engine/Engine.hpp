#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/UCI.hpp"

namespace tarnel::engine {

// The moves named by a "bestmove" line: the best move and the expected reply, empty when
// the line names none.
struct BEST_MOVE {
  std::string best;
  std::string ponder;
};

// The moves of a "bestmove" line, whose words may be separated by more than one blank;
// none for a line of fewer than two words. The moves are not checked.
std::optional<BEST_MOVE> ParseBestMove(const std::string& line);

// Where a search stands after a poll.
enum class SEARCH_STATE { IDLE, THINKING, ANSWERED, LOST };

// The engine as a player: it searches a position and reads the answer.
class Engine : public UCI {
 public:
  explicit Engine(const boost::filesystem::path& enginePath,
                  const ENGINE_LIMITS& limits = ENGINE_LIMITS());

  // Synchronises with the engine and tells whether the current search has named its best
  // move; once it has, this stays true until the next search starts.
  bool IsBestMoveFound();
  std::string GetBestMove() const { return BestMove; }
  std::string GetPonderMove() const { return PonderMove; }

  // Sends the position ("startpos" or "fen ..."), then "go movetime"; returns at once.
  // No search may be running.
  void StartSearch(const std::string& position, std::chrono::milliseconds moveTime);
  // Reads whatever the engine has written, never waiting. ANSWERED once the best move has
  // come (GetBestMove names it, or is empty for a line that names none); a search late
  // beyond its move time and the stop delay gets "stop", and one that still gives no move
  // within the stop grace, or an engine that ends, is LOST: the engine is given up.
  SEARCH_STATE Poll();
  // Stops the running search; its answer, when it comes, is dropped.
  void AbandonSearch();
  bool IsSearching() const { return Searching; }

 private:
  using Clock = std::chrono::steady_clock;

  SEARCH_STATE EndSearch(SEARCH_STATE state);
  void TakeBestMove();

  std::string BestMove;
  std::string PonderMove;
  bool Searching = false;
  bool StopSent = false;
  Clock::time_point Deadline;
};

}  // namespace tarnel::engine
