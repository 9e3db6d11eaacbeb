#pragma once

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

// The engine as a player: it reads the answer to a search.
class Engine : public UCI {
 public:
  explicit Engine(const boost::filesystem::path& enginePath);

  // Synchronises with the engine and tells whether the current search has named its best
  // move; once it has, this stays true until the next search starts.
  bool IsBestMoveFound();
  std::string GetBestMove() const { return BestMove; }
  std::string GetPonderMove() const { return PonderMove; }

 private:
  std::string BestMove;
  std::string PonderMove;
};

}  // namespace tarnel::engine
