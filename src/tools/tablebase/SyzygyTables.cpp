/*
 * Answers Syzygy probes through the Fathom library, translating between its square numbers and
 * packed results and the program's own. Open loads a folder into the library's process-wide state
 * and marks that state taken. ProbeMoves then hands over the position as sets of squares and
 * unpacks the answer for the position and its moves.
 */
#include "tools/tablebase/SyzygyTables.hpp"

#include <tbprobe.h>

#include <atomic>
#include <boost/filesystem.hpp>

#include "model/Coord.hpp"
#include "tools/tablebase/OwnSymbol.hpp"
#include "tools/tablebase/TablebaseMoves.hpp"

namespace tarnel {

using model::TablebaseOutcome;
using model::TablebaseResult;

namespace {

// The library's sets of squares count from a1 by rank, the rules core's from a8: a byte
// swap turns the ranks over.
std::uint64_t LibrarySquares(model::Bitboard squares) { return __builtin_bswap64(squares); }

// The 56 covers the three rank bits, so the rank flips and the file stays: the library's e2 is 12,
// and 12 ^ 56 = 52 is e2 counted from a8.
model::Coord CoordOfLibrarySquare(unsigned square) {
  return model::CoordOf(static_cast<int>(square ^ 56));
}

// A result of the library, for the side it is told for.
TablebaseResult ResultOf(unsigned result) {
  const unsigned plies = TB_GET_DTZ(result);
  switch (TB_GET_WDL(result)) {
    case TB_WIN:
      return {TablebaseOutcome::WIN, model::DistanceKind::ZEROING, static_cast<int>(plies)};
    case TB_LOSS:
      return {TablebaseOutcome::LOSS, model::DistanceKind::ZEROING, static_cast<int>(plies)};
    // Besides plain draws, the library's cursed wins and blessed losses land here, and their DTZ
    // is dropped.
    default:
      return {};
  }
}

// The library's promotion code is the index, so the letters must keep its order: 1 gives 'q', 4
// gives 'n'. No promotion and a code past the end both give 0.
char PromotionLetter(unsigned promotes) {
  static const char letters[] = {0, 'q', 'r', 'b', 'n'};
  return promotes < sizeof(letters) ? letters[promotes] : 0;
}

// The library's own tb_init: Gaviota's library defines one of that name too.
using TablesInit = bool (*)(const char* folder);
TablesInit OwnInit() {
  return reinterpret_cast<TablesInit>(OwnSymbol("libfathom.so.1", "tb_init"));
}

// The library holds one set of tables for the whole process.
std::atomic<bool> TablesOpen{false};

}  // namespace

std::unique_ptr<SyzygyTables> SyzygyTables::Open(const std::string& folder, std::string* problem) {
  if (TablesOpen) {
    *problem = "The Syzygy tablebase in " + folder + " is not opened: other tables are open.";
    return nullptr;
  }
  boost::system::error_code error;
  const TablesInit init = OwnInit();
  // The order matters: tb_init runs only on an existing folder, and TB_LARGEST is read after it
  // because tb_init sets it. tb_init can succeed without finding a table, which the count of 0
  // catches.
  if (init == nullptr || !boost::filesystem::is_directory(folder, error) || !init(folder.c_str()) ||
      TB_LARGEST == 0) {
    *problem = "No Syzygy tablebase in " + folder + ".";
    return nullptr;
  }
  TablesOpen = true;
  return std::unique_ptr<SyzygyTables>(new SyzygyTables(folder));
}

SyzygyTables::~SyzygyTables() {
  TablesOpen = false;
  tb_free();
}

int SyzygyTables::MostPieces() const { return static_cast<int>(TB_LARGEST); }

std::optional<model::TablebaseProbe> SyzygyTables::ProbeMoves(
    const model::Position& position) const {
  if (model::CountBits(position.Occupied()) > MostPieces() || HasCastlingRight(position)) {
    return std::nullopt;
  }
  const int enPassant = position.EnPassantSquare();
  unsigned results[TB_MAX_MOVES];
  // The 0 after the half-move clock says no castling rights, which the check above ensures. En
  // passant 0 means none, as a1 is never such a square; e3 is 44 here and 44 ^ 56 = 20 there.
  const unsigned root = tb_probe_root(LibrarySquares(position.PiecesOf(model::WHITE)),
                                      LibrarySquares(position.PiecesOf(model::BLACK)),
                                      LibrarySquares(position.PiecesOf(model::KING)),
                                      LibrarySquares(position.PiecesOf(model::QUEEN)),
                                      LibrarySquares(position.PiecesOf(model::ROOK)),
                                      LibrarySquares(position.PiecesOf(model::BISHOP)),
                                      LibrarySquares(position.PiecesOf(model::KNIGHT)),
                                      LibrarySquares(position.PiecesOf(model::PAWN)),
                                      static_cast<unsigned>(position.State().HalfMove), 0,
                                      enPassant < 0 ? 0 : static_cast<unsigned>(enPassant ^ 56),
                                      position.SideToMove() == model::WHITE, results);
  if (root == TB_RESULT_FAILED) {
    return std::nullopt;
  }
  model::TablebaseProbe probed{ResultOf(root), {}};
  // The library closes its list with TB_RESULT_FAILED. The results are already told for the side
  // making the move, so they are not turned round.
  for (unsigned k = 0; results[k] != TB_RESULT_FAILED; ++k) {
    const model::ChessMove move{CoordOfLibrarySquare(TB_GET_FROM(results[k])),
                                CoordOfLibrarySquare(TB_GET_TO(results[k])),
                                PromotionLetter(TB_GET_PROMOTES(results[k]))};
    probed.Moves.push_back({move, ResultOf(results[k])});
  }
  model::SortBestFirst(probed.Moves);
  return probed;
}

}  // namespace tarnel
