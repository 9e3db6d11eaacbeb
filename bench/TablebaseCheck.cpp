// Probes every position of king and one piece against king in Gaviota's tables and checks
// each against the rules core, for scripts/measure-tablebase:
//   tarnel_tablebase_check [FOLDER [STRIDE]]
// Every position: the tables' result must be that of its best move, one half-move on, with
// the positions where the game ends judged by the rules alone (by induction on the distance
// this proves the whole table). Every STRIDE-th position besides: a search of the rules core
// alone must find a mate within three half-moves exactly where the tables say there is one.
// It prints the positions probed, the disagreements and the time per probe.
#include <chrono>
#include <iostream>
#include <string>

#include "model/FenWriter.hpp"
#include "model/position/MoveGenerator.hpp"
#include "model/position/Position.hpp"
#include "tools/tablebase/GaviotaTables.hpp"
#include "tools/tablebase/TablebaseMoves.hpp"

namespace {

using tarnel::model::Position;
using tarnel::model::TablebaseOutcome;
using Clock = std::chrono::steady_clock;

// Whether the side to move mates within the half-moves given, by the rules alone.
bool MatesWithin(const Position& position, int plies);

// Whether the side to move is mated now, or every answer of its, the half-move counted, lets
// the other side mate within the half-moves left.
bool IsMatedWithin(const Position& position, int plies) {
  tarnel::model::PositionMoves moves;
  tarnel::model::LegalMoves(position, moves);
  if (moves.size() == 0) {
    return position.InCheck(position.SideToMove());
  }
  if (plies <= 0) {
    return false;
  }
  for (const auto& move : moves) {
    Position after = position;
    after.Play(move);
    if (!MatesWithin(after, plies - 1)) {
      return false;
    }
  }
  return true;
}

bool MatesWithin(const Position& position, int plies) {
  if (plies <= 0) {
    return false;
  }
  tarnel::model::PositionMoves moves;
  tarnel::model::LegalMoves(position, moves);
  for (const auto& move : moves) {
    Position after = position;
    after.Play(move);
    if (IsMatedWithin(after, plies - 1)) {
      return true;
    }
  }
  return false;
}

struct Tally {
  long Positions = 0;
  long Disagreements = 0;
  long Searched = 0;
  double ProbeSeconds = 0;
  double MovesSeconds = 0;
};

void Report(const Position& position, const std::string& what, Tally& tally) {
  ++tally.Disagreements;
  if (tally.Disagreements <= 20) {
    std::cout << "disagreement: " << FenText(position) << ": " << what << "\n";
  }
}

// A placement the rules allow: kings apart, the side that has just moved not in check, no
// pawn on the first or last rank.
bool IsLegal(const Position& position) {
  using namespace tarnel::model;
  const Bitboard kings = position.PiecesOf(KING);
  const int first = LowestSquare(kings);
  const int second = HighestSquare(kings);
  if (std::abs(RowOf(first) - RowOf(second)) <= 1 &&
      std::abs(FileOf(first) - FileOf(second)) <= 1) {
    return false;
  }
  if ((position.PiecesOf(PAWN) & (RowBits(0) | RowBits(7))) != 0) {
    return false;
  }
  return !position.InCheck(Opposite(position.SideToMove()));
}

void Check(const tarnel::GaviotaTables& tables, const Position& position, bool search,
           Tally& tally) {
  ++tally.Positions;
  const auto start = Clock::now();
  const auto table = tables.Probe(position);
  const auto probed = Clock::now();
  const auto moves = tables.ProbeMoves(position);
  const auto done = Clock::now();
  tally.ProbeSeconds += std::chrono::duration<double>(probed - start).count();
  tally.MovesSeconds += std::chrono::duration<double>(done - probed).count();
  if (!table || !moves) {
    Report(position, "not in the tables", tally);
    return;
  }
  if (moves->Moves.empty()) {
    if (*table != *tarnel::EndedResult(position, tarnel::model::DistanceKind::MATE)) {
      Report(position, "tables " + ResultText(*table) + ", rules otherwise", tally);
    }
  } else if (moves->Moves.front().Result != *table) {
    Report(
        position,
        "tables " + ResultText(*table) + ", best move " + ResultText(moves->Moves.front().Result),
        tally);
  }
  if (search) {
    ++tally.Searched;
    const bool tableMates = table->Outcome == TablebaseOutcome::WIN && table->Plies <= 3;
    if (tableMates != MatesWithin(position, 3)) {
      Report(position, "tables " + ResultText(*table) + ", search otherwise", tally);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarnel::model;
  const std::string folder = argc > 1 ? argv[1] : "/usr/share/gaviotatb/gtb4";
  const long stride = argc > 2 ? std::stol(argv[2]) : 101;
  std::string problem;
  const auto tables = tarnel::GaviotaTables::Open(folder, &problem);
  if (!tables) {
    std::cerr << problem << "\n";
    return 1;
  }
  Tally tally;
  long placements = 0;
  for (char piece : std::string("QRBNPqrbnp")) {
    for (int whiteKing = 0; whiteKing < 64; ++whiteKing) {
      for (int blackKing = 0; blackKing < 64; ++blackKing) {
        for (int square = 0; square < 64; ++square) {
          if (whiteKing == blackKing || square == whiteKing || square == blackKing) {
            continue;
          }
          for (COLOR side : {WHITE, BLACK}) {
            Position position;
            position.Put(whiteKing, 'K');
            position.Put(blackKing, 'k');
            position.Put(square, piece);
            PositionState state;
            state.ActiveColor = side;
            position.SetState(state);
            if (IsLegal(position)) {
              Check(*tables, position, ++placements % stride == 0, tally);
            }
          }
        }
      }
    }
  }
  std::cout << tally.Positions << " positions probed, " << tally.Searched
            << " also searched to three half-moves, " << tally.Disagreements << " disagreements\n"
            << "probe of one position: " << 1e9 * tally.ProbeSeconds / tally.Positions
            << " ns; with every legal move's: " << 1e9 * tally.MovesSeconds / tally.Positions
            << " ns\n";
  return tally.Disagreements == 0 ? 0 : 1;
}
