#include "tools/tablebase/Tablebases.hpp"

namespace tarnel {

namespace {

// The tables of a folder, none for no folder; the sentence of a folder without them added.
template <class Tables>
std::unique_ptr<Tables> TablesOf(const std::string& folder, std::vector<std::string>* problems) {
  if (folder.empty()) {
    return nullptr;
  }
  std::string problem;
  auto tables = Tables::Open(folder, &problem);
  if (!tables) {
    problems->push_back(problem);
  }
  return tables;
}

}  // namespace

void Tablebases::Open(const TablebaseFolders& folders, std::vector<std::string>* problems) {
  // The libraries hold one set of tables each: the old ones go before the new are read.
  Gaviota.reset();
  Syzygy.reset();
  Gaviota = TablesOf<GaviotaTables>(folders.Gaviota, problems);
  Syzygy = TablesOf<SyzygyTables>(folders.Syzygy, problems);
}

std::optional<model::TablebaseProbe> Tablebases::ProbeMoves(const model::Position& position) const {
  if (Gaviota) {
    if (auto probed = Gaviota->ProbeMoves(position)) {
      return probed;
    }
  }
  if (Syzygy) {
    return Syzygy->ProbeMoves(position);
  }
  return std::nullopt;
}

}  // namespace tarnel
