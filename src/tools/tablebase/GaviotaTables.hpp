#pragma once

#include <memory>
#include <optional>
#include <string>

#include "model/position/Position.hpp"
#include "model/tablebase/TablebaseResult.hpp"

namespace tarnel {

// The Gaviota tables of one folder, probed for the distance to mate. The probing library
// keeps its tables for the whole process, so the program holds one of these at a time: a second is
// refused while one is open.
class GaviotaTables {
 public:
  // The tables of a folder (of one compression scheme, as the .gtb.cpN files say); none,
  // with the sentence naming the folder in *problem, when it holds no Gaviota table.
  static std::unique_ptr<GaviotaTables> Open(const std::string& folder, std::string* problem);
  ~GaviotaTables();
  GaviotaTables(const GaviotaTables&) = delete;
  GaviotaTables& operator=(const GaviotaTables&) = delete;

  const std::string& Folder() const { return Path; }
  // The position's result with its distance to mate; none for a position the tables do
  // not hold (too many pieces, castling rights, a table missing).
  std::optional<model::TablebaseResult> Probe(const model::Position& position) const;
  // The position's result and every legal move's, best first.
  std::optional<model::TablebaseProbe> ProbeMoves(const model::Position& position) const;

 private:
  GaviotaTables(std::string folder, const char** paths);

  std::string Path;
  const char** Paths;
};

}  // namespace tarnel
