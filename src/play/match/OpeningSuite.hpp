#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/ChessMove.hpp"

namespace tarnel::play {

// Where a game of a match starts: a position and the moves played from it before the
// engines take over.
struct MatchOpening {
  std::string fen;
  std::vector<model::ChessMove> moves;
};

enum class OpeningFormat { EPD, PGN };

// The openings of a file, or the sentence that names the file and says why it cannot be
// used ("book.epd, line 3: not a position: ...").
struct OpeningSuite {
  std::vector<MatchOpening> openings;
  std::string error;
};

// An EPD file: one position a line, its first four fields; the counters come from a FEN's
// last two fields or from the "hmvc" and "fmvn" operations, and are 0 and 1 otherwise. A PGN
// file: the main line of each game, from its first position, cut after `mostPlies` moves
// when that is not 0.
OpeningSuite ReadOpenings(const std::string& path, OpeningFormat format, std::size_t mostPlies = 0);

// The order the openings are taken in, for `count` openings: as they come, or shuffled with
// the seed, so that the same seed gives the same match.
std::vector<std::size_t> OpeningOrder(std::size_t count, bool random, unsigned seed);

}  // namespace tarnel::play
