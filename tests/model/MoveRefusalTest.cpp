/*
 * Asks MoveRefusal about one move in one position at a time and compares the sentence it returns
 * with the expected one. A table of cases feeds a single parameterised test, which reads the
 * position through Fen and splits the move text into its two squares. Many cases come in near
 * pairs that differ in a piece, a castling right or the target square, so that they pin down which
 * reason is given when a move fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/Fen.hpp"
#include "model/MoveRefusal.hpp"

namespace tarnel::model {
namespace {

const char START[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Holds plain pointers to string literals, which live as long as the program, so the copies gtest
// keeps of each case stay valid.
struct RefusalCase {
  const char* fen;
  const char* move;     // "e2e4"
  const char* refusal;  // empty for a legal move
};

// Gives each case a test of its own, so one failing sentence does not hide the others.
class MoveRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(MoveRefusalTest, SaysWhyInAFewWords) {
  const RefusalCase& c = GetParam();
  const std::string move(c.move);
  // Takes two characters for each square: "e2e4" becomes e2 and e4. Castling needs no special
  // form, as it is given by the king's two squares.
  const auto refusal =
      MoveRefusal(Fen(c.fen).GetPosition(), Coord(move.substr(0, 2)), Coord(move.substr(2, 2)));
  // A legal move yields no refusal, which value_or turns into the empty text that the table uses
  // for it.
  EXPECT_EQ(refusal.value_or(""), c.refusal) << c.fen << " " << c.move;
}

// The castling cases tell apart where the attack falls. With White castling e1 to g1, a rook on f8
// hits f1, which the king crosses, while one on g8 hits g1, where it lands. In Chess960, b1 to a1
// with a knight on d1 has nothing between king and rook, yet the rook must land on d1, hence its
// own sentence. In the "rRK5" case the king stays on c1 while its rook leaves b1 for d1, opening
// the rank to the rook on a1. The e5d6 pair differs only in the en passant field.
INSTANTIATE_TEST_SUITE_P(
    Positions, MoveRefusalTest,
    testing::Values(RefusalCase{START, "e2e4", ""}, RefusalCase{START, "g1f3", ""},
                    RefusalCase{START, "e3e4", "Illegal move: there is no piece on e3"},
                    RefusalCase{START, "e7e5", "Illegal move: it is White's turn"},
                    RefusalCase{"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
                                "d2d4", "Illegal move: it is Black's turn"},
                    RefusalCase{START, "a1a2", "Illegal move: you cannot take your own piece"},
                    RefusalCase{START, "g1g3", "Illegal move: a knight does not move like that"},
                    RefusalCase{START, "f1c4", "Illegal move: a piece stands in the way"},
                    RefusalCase{START, "e2e5", "Illegal move: a pawn does not move like that"},
                    RefusalCase{START, "e2d3",
                                "Illegal move: a pawn moves diagonally only to take"},
                    RefusalCase{"4k3/8/8/8/8/4p3/4P3/4K3 w - - 0 1", "e2e3",
                                "Illegal move: a pawn cannot take straight ahead"},
                    RefusalCase{"4k3/8/8/8/8/4p3/4P3/4K3 w - - 0 1", "e2e4",
                                "Illegal move: a piece stands in the way"},
                    // Pinned bishop, and a king that steps into the rook's file.
                    RefusalCase{"4r1k1/8/8/8/8/8/4B3/4K3 w - - 0 1", "e2d3",
                                "Illegal move: your king would be in check"},
                    RefusalCase{"3r2k1/8/8/8/8/8/8/4K3 w - - 0 1", "e1d1",
                                "Illegal move: your king would be in check"},
                    // In check, a move elsewhere does not help.
                    RefusalCase{"4r1k1/8/8/8/8/8/P7/4K3 w - - 0 1", "a2a3",
                                "Illegal move: your king is in check"},
                    RefusalCase{"4r1k1/8/8/8/8/8/P7/4K3 w - - 0 1", "e1f1", ""},
                    // Castling.
                    RefusalCase{"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", ""},
                    RefusalCase{"r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", "e1g1",
                                "Illegal move: your king or that rook has already moved"},
                    RefusalCase{"r3k2r/8/8/8/8/8/8/R3K1NR w KQkq - 0 1", "e1g1",
                                "Illegal move: a piece stands between your king and the rook"},
                    RefusalCase{"r3k2r/8/8/8/8/8/8/RN2K2R w KQkq - 0 1", "e1c1",
                                "Illegal move: a piece stands between your king and the rook"},
                    RefusalCase{"4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1g1",
                                "Illegal move: you cannot castle through check"},
                    RefusalCase{"4k1r1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1g1",
                                "Illegal move: your king would be in check"},
                    RefusalCase{"4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1", "e1c1",
                                "Illegal move: you cannot castle out of check"},
                    RefusalCase{"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", ""},
                    // Chess960: the king steps onto its rook, or onto the c- or g-file.
                    RefusalCase{"4k3/8/8/8/8/8/8/R4K1R w HA - 0 1", "f1h1", ""},
                    RefusalCase{"4k3/8/8/8/8/8/8/R4K1R w A - 0 1", "f1h1",
                                "Illegal move: your king or that rook has already moved"},
                    RefusalCase{"4k3/8/8/8/8/8/8/RK2B2R w HA - 0 1", "b1h1",
                                "Illegal move: a piece stands between your king and the rook"},
                    RefusalCase{"4k3/8/8/8/8/8/8/RK2B2R w HA - 0 1", "b1g1",
                                "Illegal move: a piece stands between your king and the rook"},
                    RefusalCase{"4k3/8/8/8/8/8/8/RK1N3R w HA - 0 1", "b1a1",
                                "Illegal move: a piece stands where your king or the rook must go"},
                    RefusalCase{"4r1k1/8/8/8/8/8/8/1K5R w H - 0 1", "b1h1",
                                "Illegal move: you cannot castle through check"},
                    RefusalCase{"6rk/8/8/8/8/8/8/1K5R w H - 0 1", "b1h1",
                                "Illegal move: your king would be in check"},
                    RefusalCase{"1r2k3/8/8/8/8/8/8/1K5R w H - 0 1", "b1h1",
                                "Illegal move: you cannot castle out of check"},
                    // A king that stays where it is, no longer screened by its rook.
                    RefusalCase{"4k3/8/8/8/8/8/8/rRK5 w B - 0 1", "c1b1",
                                "Illegal move: your king would be in check"},
                    // En passant is a legal diagonal step onto an empty square.
                    RefusalCase{"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", ""},
                    RefusalCase{"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "e5d6",
                                "Illegal move: a pawn moves diagonally only to take"}));

}  // namespace
}  // namespace tarnel::model
