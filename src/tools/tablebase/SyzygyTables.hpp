#pragma once

#include <memory>
#include <optional>
#include <string>

#include "model/position/Position.hpp"
#include "model/tablebase/TablebaseResult.hpp"

namespace tarnel {

// The Syzygy tables of one folder: win, draw or loss under the fifty-move rule and the
// distance to the next capture or pawn move (DTZ). The probing library keeps its tables for
// the whole process, so the program holds one of these at a time: a second is refused while one is
// open.
class SyzygyTables {
 public:
  // The tables of a folder; none, with the sentence naming the folder in *problem, when it
  // holds no Syzygy table.
  static std::unique_ptr<SyzygyTables> Open(const std::string& folder, std::string* problem);
  ~SyzygyTables();
  SyzygyTables(const SyzygyTables&) = delete;
  SyzygyTables& operator=(const SyzygyTables&) = delete;

  const std::string& Folder() const { return Path; }
  // The most pieces a position of the tables has.
  int MostPieces() const;
  // The position's result and every legal move's, best first; none for a position the
  // tables do not hold. A win or loss the fifty-move rule turns into a draw is a draw.
  std::optional<model::TablebaseProbe> ProbeMoves(const model::Position& position) const;

 private:
  explicit SyzygyTables(std::string folder) : Path(std::move(folder)) {}

  std::string Path;
};

}  // namespace tarnel
