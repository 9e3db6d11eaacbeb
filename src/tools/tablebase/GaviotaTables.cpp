/*
 * Answers endgame positions of up to five pieces from Gaviota tables through the library's C
 * interface. Open picks the compression scheme from the file names, starts the library and its
 * cache, and hands the path list to the object, whose destructor shuts everything down again.
 * Probe turns a position into the library's square and piece lists and its answer into a result
 * for the side to move; ProbeMoves uses Probe for the positions it has to look up. The library's
 * state is global, so TablesOpen lets Open refuse a second set while one is in use.
 */
#include "tools/tablebase/GaviotaTables.hpp"

#include <gtb-probe.h>

#include <atomic>
#include <boost/filesystem.hpp>
#include <regex>

#include "base/log.hpp"
#include "tools/tablebase/OwnSymbol.hpp"
#include "tools/tablebase/TablebaseMoves.hpp"

namespace tarnel {

namespace fs = boost::filesystem;
using model::TablebaseOutcome;

namespace {

// The library's cache for decompressed blocks, and the share of it kept for results alone.
constexpr std::size_t kCacheBytes = 32 << 20;
constexpr int kWdlCachePercent = 10;
// Gaviota's tables hold up to five pieces.
constexpr int kMostPieces = 5;

// The compression scheme of the folder's tables: the N of its first .gtb.cpN file, 0 for
// .gtb files; none without a table.
std::optional<int> SchemeOf(const std::string& folder) {
  // "kqk.gtb.cp4" gives 4 from the second group; "kqk.gtb" leaves that group unmatched and gives
  // 0.
  static const std::regex table(R"(^k[pnbrqk]*k[pnbrqk]*\.gtb(\.cp([1-4]))?$)");
  boost::system::error_code error;
  // With the error code a missing or unreadable folder ends the loop instead of throwing, and so
  // counts as having no table.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::smatch match;
    const std::string name = it->path().filename().string();
    if (std::regex_match(name, match, table)) {
      return match[2].matched ? std::stoi(match[2]) : 0;
    }
  }
  return std::nullopt;
}

// The library numbers squares from a1 by rank, the rules core from a8.
unsigned LibrarySquare(int square) { return static_cast<unsigned>(square ^ 56); }

unsigned char LibraryPiece(model::Kind kind) {
  // Indexed by the kind's value, so the order must follow model::Kind from PAWN to KING; NO_KIND
  // must not be passed.
  static const unsigned char pieces[] = {tb_PAWN, tb_KNIGHT, tb_BISHOP, tb_ROOK, tb_QUEEN, tb_KING};
  return pieces[kind];
}

// One side's squares and pieces, king first, each list ended as the library wants.
struct SidePieces {
  // One place more than the most pieces, for the end mark.
  unsigned Squares[kMostPieces + 1];
  unsigned char Pieces[kMostPieces + 1];
};

SidePieces PiecesOf(const model::Position& position, model::COLOR side) {
  SidePieces listed{};
  int count = 0;
  for (int kind = model::KING; kind >= model::PAWN; --kind) {
    model::Bitboard squares = position.Pieces(side, static_cast<model::Kind>(kind));
    while (squares != 0) {
      const int square = model::PopLowest(squares);
      // The conversion flips the rank and keeps the file: a8, 0 in the rules core, becomes 56.
      listed.Squares[count] = LibrarySquare(square);
      listed.Pieces[count] = LibraryPiece(static_cast<model::Kind>(kind));
      ++count;
    }
  }
  listed.Squares[count] = tb_NOSQUARE;
  listed.Pieces[count] = tb_NOPIECE;
  return listed;
}

// The library's own tb_init: Fathom's library defines one of that name too.
using TablesInit = char* (*)(int verbosity, int scheme, const char** paths);
TablesInit OwnInit() {
  return reinterpret_cast<TablesInit>(OwnSymbol("libgaviotatb.so.1", "tb_init"));
}

// The library holds one set of tables for the whole process.
std::atomic<bool> TablesOpen{false};

}  // namespace

std::unique_ptr<GaviotaTables> GaviotaTables::Open(const std::string& folder,
                                                   std::string* problem) {
  if (TablesOpen) {
    *problem = "The Gaviota tablebase in " + folder + " is not opened: other tables are open.";
    return nullptr;
  }
  const auto scheme = SchemeOf(folder);
  if (!scheme) {
    *problem = "No Gaviota tablebase in " + folder + ".";
    return nullptr;
  }
  const TablesInit init = OwnInit();
  if (init == nullptr) {
    *problem = "The Gaviota tablebase library cannot be found.";
    return nullptr;
  }
  // The path list must outlive the tables opened from it, so it is kept in the object and released
  // last.
  const char** paths = tbpaths_add(tbpaths_init(), folder.c_str());
  init(0, *scheme, paths);
  tbcache_init(kCacheBytes, kWdlCachePercent);
  // No object exists yet whose destructor would close the library, so this failure undoes the
  // three steps here.
  if (tb_availability() == 0) {
    tbcache_done();
    tb_done();
    tbpaths_done(paths);
    *problem = "The Gaviota tablebase in " + folder + " cannot be read.";
    return nullptr;
  }
  BOOST_LOG_TRIVIAL(info) << "Gaviota tablebase in " << folder;
  TablesOpen = true;
  return std::unique_ptr<GaviotaTables>(new GaviotaTables(folder, paths));
}

GaviotaTables::GaviotaTables(std::string folder, const char** paths)
    : Path(std::move(folder)), Paths(paths) {}

GaviotaTables::~GaviotaTables() {
  TablesOpen = false;
  tbcache_done();
  tb_done();
  tbpaths_done(Paths);
}

std::optional<model::TablebaseResult> GaviotaTables::Probe(const model::Position& position) const {
  // The piece limit also keeps PiecesOf within its arrays. Castling rights are refused because the
  // probe below is told that there are none.
  if (model::CountBits(position.Occupied()) > kMostPieces || HasCastlingRight(position)) {
    return std::nullopt;
  }
  const SidePieces white = PiecesOf(position, model::WHITE);
  const SidePieces black = PiecesOf(position, model::BLACK);
  const bool whiteToMove = position.SideToMove() == model::WHITE;
  const int enPassant = position.EnPassantSquare();
  unsigned info = tb_UNKNOWN;
  unsigned plies = 0;
  const bool known =
      tb_probe_hard(whiteToMove ? tb_WHITE_TO_MOVE : tb_BLACK_TO_MOVE,
                    enPassant < 0 ? unsigned{tb_NOSQUARE} : LibrarySquare(enPassant), tb_NOCASTLE,
                    white.Squares, black.Squares, white.Pieces, black.Pieces, &info, &plies) != 0;
  // A successful probe may still report something other than a draw or a mate; that counts as no
  // answer.
  if (!known || (info != tb_DRAW && info != tb_WMATE && info != tb_BMATE)) {
    return std::nullopt;
  }
  if (info == tb_DRAW) {
    return model::TablebaseResult{};
  }
  // The library names the winning colour, the result is the mover's: with Black to move, tb_BMATE
  // compares false with false and gives a win, tb_WMATE a loss.
  const bool moverWins = (info == tb_WMATE) == whiteToMove;
  return model::TablebaseResult{moverWins ? TablebaseOutcome::WIN : TablebaseOutcome::LOSS,
                                model::DistanceKind::MATE, static_cast<int>(plies)};
}

std::optional<model::TablebaseProbe> GaviotaTables::ProbeMoves(
    const model::Position& position) const {
  return ProbeWithMoves(position, model::DistanceKind::MATE,
                        [this](const model::Position& reached) { return Probe(reached); });
}

}  // namespace tarnel
