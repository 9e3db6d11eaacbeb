#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/Fen.hpp"
#include "model/FenWriter.hpp"
#include "model/Perft.hpp"
#include "model/position/MoveGenerator.hpp"
#include "model/position/Position.hpp"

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

// Positions and counts of the published Chess960 perft suite (Chess960 Perft Results on
// chessprogramming.org, as kept in Ethereal's src/perft/fischer.epd and python-chess's
// examples/perft/chess960.perft), numbered as there. Chosen for their castling fields: both
// sides, one side, rights of one colour only, a king already off its square, none at all,
// and an en passant square.
const PerftCase kChess960Cases[] = {
    {"Chess960 #0",
     "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9",
     {21, 528, 12189, 326672}},
    {"Chess960 #1",
     "2nnrbkr/p1qppppp/8/1ppb4/6PP/3PP3/PPP2P2/BQNNRBKR w HEhe - 1 9",
     {21, 807, 18002, 667366}},
    {"Chess960 #2",
     "b1q1rrkb/pppppppp/3nn3/8/P7/1PPP4/4PPPP/BQNNRKRB w GE - 1 9",
     {20, 479, 10471, 273318}},
    {"Chess960 #3",
     "qbbnnrkr/2pp2pp/p7/1p2pp2/8/P3PP2/1PPP1KPP/QBBNNR1R w hf - 0 9",
     {22, 593, 13440, 382958}},
    {"Chess960 #6",
     "q1bnrkr1/ppppp2p/2n2p2/4b1p1/2NP4/8/PPP1PPPP/QNB1RRKB w ge - 1 9",
     {30, 860, 24566, 732757}},
    {"Chess960 #10",
     "qnr1bkrb/pppp2pp/3np3/5p2/8/P2P2P1/NPP1PP1P/QN1RBKRB w GDg - 3 9",
     {33, 823, 26895, 713420}},
    {"Chess960 #17",
     "bnqnrbkr/1pp2pp1/p7/3pP2p/4P1P1/8/PPPP3P/BNQNRBKR w HEhe d6 0 9",
     {31, 984, 28677, 962591}},
    {"Chess960 #26",
     "nqn2krb/p1prpppp/1pbp4/7P/5P2/8/PPPPPKP1/NQNRB1RB w g - 3 9",
     {21, 461, 10608, 248069}},
    {"Chess960 #33",
     "bnnqrbkr/pp1p2p1/2p1p2p/5p2/1P5P/1R6/P1PPPPP1/BNNQRBK1 w Ehe - 0 9",
     {33, 1022, 32724, 1024721}},
    {"Chess960 #46",
     "1nqr1rbb/pppkp1pp/1n3p2/3p4/1P6/5P1P/P1PPPKP1/NNQR1RBB w - - 1 9",
     {24, 623, 15921, 429446}},
    {"Chess960 #58",
     "nnrqbkrb/pppp1pp1/7p/4p3/6P1/2N2B2/PPPPPP1P/NR1QBKR1 w Ggc - 2 9",
     {29, 658, 19364, 476620}},
    {"Chess960 #73",
     "nnrkbbqr/1p2pppp/p2p4/2p5/8/1N2P1P1/PPPP1P1P/1NKRBBQR w hc - 0 9",
     {26, 672, 18136, 477801}},
    {"Chess960 #93",
     "nnrkrbbq/pppp2pp/8/4pp2/4P3/P7/1PPPBPPP/NNKRR1BQ w c - 0 9",
     {25, 792, 19883, 636041}},
    {"Chess960 #94",
     "n1rk1qbb/pppprpp1/2n4p/4p3/2PP3P/8/PP2PPP1/NNRKRQBB w ECc - 1 9",
     {25, 622, 16031, 425247}},
};

void ExpectPublishedCounts(const PerftCase& c) {
  const std::size_t depths = c.leaves.size() - (kSanitized ? 1 : 0);
  for (std::size_t depth = 1; depth <= depths; ++depth) {
    EXPECT_EQ(Perft(c.fen, static_cast<int>(depth)), c.leaves[depth - 1])
        << c.name << " at depth " << depth;
  }
}

TEST(PerftTest, MatchesThePublishedCounts) {
  for (const PerftCase& c : kCases) {
    ExpectPublishedCounts(c);
  }
}

TEST(PerftTest, MatchesThePublishedChess960Suite) {
  for (const PerftCase& c : kChess960Cases) {
    ExpectPublishedCounts(c);
  }
}

// Every position within depth half-moves of this one carries the key computed from scratch;
// the walk stops at the first that does not.
void ExpectKeysFromScratch(const Position& position, int depth, const char* name) {
  ASSERT_EQ(position.Key(), position.KeyFromScratch()) << name << ": " << FenText(position);
  if (depth == 0) {
    return;
  }
  PositionMoves moves;
  LegalMoves(position, moves);
  for (const PositionMove& move : moves) {
    Position next = position;
    next.Play(move);
    ExpectKeysFromScratch(next, depth - 1, name);
    if (::testing::Test::HasFatalFailure()) {
      return;
    }
  }
}

TEST(PerftTest, KeysFollowEveryMoveOfTheSuites) {
  const auto walk = [](const auto& suite) {
    for (const PerftCase& c : suite) {
      ExpectKeysFromScratch(Fen(c.fen).GetPosition(), kSanitized ? 2 : 3, c.name);
    }
  };
  walk(kCases);
  walk(kChess960Cases);
}

}  // namespace
}  // namespace tarnel::model
