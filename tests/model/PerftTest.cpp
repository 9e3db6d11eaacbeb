#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/Perft.hpp"

namespace tarnel::model {
namespace {

// Under the sanitizers everything runs several times slower: the deepest count of each
// position is left to the optimised build (and deeper ones to the benchmark).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

struct PerftCase {
  const char* name;
  const char* fen;
  std::vector<std::uint64_t> leaves;  // after 1, 2, ... half-moves
};

// Published counts. Besides the start position: a middle game rich in castling, en passant
// and pins; an end game with en passant checks and discovered checks; two positions where
// promotions and castling rights decide.
const PerftCase kCases[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {20, 400, 8902, 197281}},
    {"middle game",
     "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
     {48, 2039, 97862}},
    {"end game", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {14, 191, 2812, 43238}},
    {"promotions",
     "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
     {6, 264, 9467}},
    {"promotions, Black to move",
     "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1",
     {6, 264, 9467}},
    {"castling rights",
     "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
     {44, 1486, 62379}},
};

TEST(PerftTest, MatchesThePublishedCounts) {
  for (const PerftCase& c : kCases) {
    const std::size_t depths = c.leaves.size() - (kSanitized ? 1 : 0);
    for (std::size_t depth = 1; depth <= depths; ++depth) {
      EXPECT_EQ(Perft(c.fen, static_cast<int>(depth)), c.leaves[depth - 1])
          << c.name << " at depth " << depth;
    }
  }
}

}  // namespace
}  // namespace tarnel::model
