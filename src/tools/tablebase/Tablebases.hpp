#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/tablebase/GaviotaTables.hpp"
#include "tools/tablebase/SyzygyTables.hpp"

namespace tarnel {

// No table holds a position of more pieces than this (Syzygy's, of seven).
constexpr int kMostTablebasePieces = 7;

// The folders of the tables, as the configuration keeps them; empty for none.
struct TablebaseFolders {
  std::string Gaviota;
  std::string Syzygy;
};

// The tables of the folders chosen: Gaviota's distance to mate where it holds the position,
// else Syzygy's win, draw or loss with its DTZ.
class Tablebases {
 public:
  // Opens the folders' tables; each folder set that holds none adds its sentence to
  // *problems, and the other is still used.
  void Open(const TablebaseFolders& folders, std::vector<std::string>* problems);
  bool Any() const { return Gaviota != nullptr || Syzygy != nullptr; }
  std::optional<model::TablebaseProbe> ProbeMoves(const model::Position& position) const;

 private:
  std::unique_ptr<GaviotaTables> Gaviota;
  std::unique_ptr<SyzygyTables> Syzygy;
};

}  // namespace tarnel
