/*
 * Checks the model behind setting up a position by hand, mostly by comparing the FEN it writes. A
 * position comes in whole through a FEN text or piece by piece, and each change also drops the
 * castling rights and the en passant square that the pieces no longer support. What the position
 * would allow (offered) is kept apart from what is chosen (held), and a choice that is not offered
 * is ignored. Reading a text and judging the position are separate steps: a readable FEN may still
 * have a problem that keeps it from being played.
 */
#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>
#include <string>
#include <vector>

#include "model/setup/PositionSetup.hpp"

namespace tarnel::model {
namespace {

// A setup holding the position of a FEN text that the reader takes.
PositionSetup Holding(const std::string& fen) {
  PositionSetup setup;
  // ReadFen returns an empty string on success and the reason otherwise. A failure here is
  // recorded but does not stop the caller, which still gets the setup.
  EXPECT_EQ(setup.ReadFen(fen), "") << fen;
  return setup;
}

struct CastlingCase {
  std::string fen;
  std::vector<CASTLING_RIGHT> offered;
};

// Each FEN has "-" for castling, so the offer comes from the pieces alone and not from rights
// already held. The vectors are compared in order: White before Black, king side before queen
// side.
TEST(PositionSetupTest, CastlingIsOfferedWhereKingAndRookStandOnTheirFirstSquares) {
  const std::vector<CastlingCase> cases = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1",
       {WHITE_KING_SIDE, WHITE_QUEEN_SIDE, BLACK_KING_SIDE, BLACK_QUEEN_SIDE}},
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", {WHITE_QUEEN_SIDE}},
      {"4k2r/8/8/8/8/8/8/4K3 w - - 0 1", {BLACK_KING_SIDE}},
      {"r3k2r/8/8/8/8/8/8/R2K3R w - - 0 1", {BLACK_KING_SIDE, BLACK_QUEEN_SIDE}},  // king on d1
      {"4k3/8/8/8/8/8/8/1R2K1R1 w - - 0 1", {}},                                   // rooks moved in
      {"4k3/8/8/8/8/8/8/r3K2r w - - 0 1", {}},                                     // black rooks
      {"R3k2R/8/8/8/8/8/8/4K3 w - - 0 1", {}},  // white rooks beside the black king
      {"4k3/8/8/8/8/8/8/Q3K2B w - - 0 1", {}},  // no rook on the corners
  };
  for (const CastlingCase& c : cases) {
    EXPECT_EQ(Holding(c.fen).OfferedCastling(), c.offered) << c.fen;
  }
}

TEST(PositionSetupTest, MovingAKingOrARookDropsTheRightsItAllowed) {
  PositionSetup setup;
  setup.SetStartPosition();
  setup.Remove("h1");
  EXPECT_FALSE(setup.HasCastling(WHITE_KING_SIDE));
  EXPECT_TRUE(setup.HasCastling(WHITE_QUEEN_SIDE));
  setup.Put("h1", 'R');
  EXPECT_FALSE(setup.HasCastling(WHITE_KING_SIDE)) << "a right dropped stays dropped";
  // The king's move costs Black both rights at once. With White's king side lost earlier, only Q
  // is left in the FEN.
  setup.Move("e8", "d6");
  EXPECT_EQ(setup.GetFen(), "rnbq1bnr/pppppppp/3k4/8/8/8/PPPPPPPP/RNBQKBNR w Q - 0 1");
  setup.SetCastling(BLACK_KING_SIDE, true);
  EXPECT_FALSE(setup.HasCastling(BLACK_KING_SIDE)) << "a right not offered is not given";
  // The rook is back on h1 and the king never left e1, so the right is offered again, but it
  // returns only when set explicitly.
  setup.SetCastling(WHITE_KING_SIDE, true);
  EXPECT_TRUE(setup.HasCastling(WHITE_KING_SIDE));
}

struct EnPassantCase {
  std::string fen;
  std::vector<std::string> offered;
};

// The side to move needs a pawn beside an enemy pawn that could have just made a double step, with
// both the square it passed and the square it came from empty. With a white pawn on d5 between
// black pawns on c5 and e5, White is offered c6 and e6.
TEST(PositionSetupTest, EnPassantIsOfferedWhereAPawnCouldTakeOnIt) {
  const std::vector<EnPassantCase> cases = {
      {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", {"d6"}},
      {"4k3/8/8/2pPp3/8/8/8/4K3 w - - 0 1", {"c6", "e6"}},
      {"4k3/8/8/3pP3/8/8/8/4K3 b - - 0 1", {}},             // Black to move
      {"4k3/3p4/8/3pP3/8/8/8/4K3 w - - 0 1", {}},           // d7 is not empty
      {"4k3/8/3n4/3pP3/8/8/8/4K3 w - - 0 1", {}},           // d6 is not empty
      {"4k3/8/8/3p4/8/8/8/4K3 w - - 0 1", {}},              // no white pawn beside it
      {"4k3/8/8/8/3Pp3/8/8/4K3 b - - 0 1", {"d3"}},         // Black takes on the third rank
      {"4k3/8/8/8/Pp4pP/8/8/4K3 b - - 0 1", {"a3", "h3"}},  // the edge files
  };
  for (const EnPassantCase& c : cases) {
    std::vector<std::string> offered;
    for (const Coord& square : Holding(c.fen).OfferedEnPassant()) {
      offered.push_back(square.GetXY());
    }
    EXPECT_EQ(offered, c.offered) << c.fen;
  }
}

TEST(PositionSetupTest, TheEnPassantSquareGoesWithThePawnsThatAllowIt) {
  PositionSetup setup = Holding("4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1");
  setup.SetEnPassant(Coord("e6"));
  EXPECT_FALSE(setup.GetEnPassant()) << "e6 is not offered";
  setup.SetEnPassant(Coord("d6"));
  EXPECT_EQ(setup.GetFen(), "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
  // The square d6 serves only a white pawn on e5, so giving the move to Black clears it without a
  // call to SetEnPassant.
  setup.SetSideToMove(BLACK);
  EXPECT_EQ(setup.GetFen(), "4k3/8/8/3pP3/8/8/8/4K3 b - - 0 1");
}

TEST(PositionSetupTest, TheFenFollowsEveryChangeAndATextReadReplacesThePosition) {
  PositionSetup setup;
  EXPECT_EQ(setup.GetFen(), "8/8/8/8/8/8/8/8 w - - 0 1");
  setup.Put("e1", 'K');
  setup.Put("e8", 'k');
  setup.Put("a7", 'P');
  setup.Move("a7", "b7");
  setup.Move("c3", "c4");  // nothing stands on c3
  setup.SetSideToMove(BLACK);
  setup.SetMoveNumber(42);
  EXPECT_EQ(setup.GetFen(), "4k3/1P6/8/8/8/8/8/4K3 b - - 0 42");
  EXPECT_EQ(setup.PieceAt("b7"), 'P');
  EXPECT_EQ(setup.PieceAt("a7"), boost::none);

  EXPECT_EQ(setup.ReadFen("4k3/8/8/8 w - - 0 1"),
            "The text is not a valid FEN: Wrong number of row in the board field.");
  EXPECT_EQ(setup.GetFen(), "4k3/1P6/8/8/8/8/8/4K3 b - - 0 42") << "a text refused changes nothing";
  // A move number of 0 is accepted and becomes 1, while the half-move count of 3 is kept.
  EXPECT_EQ(setup.ReadFen("8/8/8/8/8/8/8/K6k w - - 3 0"), "");
  EXPECT_EQ(setup.GetFen(), "8/8/8/8/8/8/8/K6k w - - 3 1");
  // Clear takes the pieces off but leaves the counters, so the 3 from the text just read is still
  // there.
  setup.Clear();
  EXPECT_EQ(setup.GetFen(), "8/8/8/8/8/8/8/8 w - - 3 1");
}

// An empty problem means that the position can be played.
struct ProblemCase {
  std::string fen;
  std::string problem;
};

// One row per reason a position set up by hand is refused. A double step's en passant
// square that no pawn can take on is taken as the main board takes it: the position after
// 1. e4, as the board writes it, is accepted.
TEST(PositionSetupTest, APositionThatCannotBePlayedIsToldWithItsReason) {
  // The counts are chosen to meet one limit at a time. In the row of 17, White has a queen on a3,
  // eight pawns and eight pieces on the first rank; in the row of nine pawns White has only ten
  // pieces, well under 16.
  const std::vector<ProblemCase> cases = {
      {"8/8/8/8/8/8/8/4K3 w - - 0 1", "Black has no king."},
      {"4k3/8/8/8/8/8/8/K3K3 w - - 0 1", "White has 2 kings."},
      {"4k2P/8/8/8/8/8/8/4K3 w - - 0 1",
       "A pawn stands on h8; pawns never stand on the first or last rank."},
      {"4k3/4R3/8/8/8/8/8/4K3 w - - 0 1", "Black is in check but White is to move."},
      {"4k3/pppppppp/8/8/8/Q7/PPPPPPPP/QQQQKQQQ w - - 0 1",
       "White has 17 pieces; a side has at most 16."},
      {"4k3/8/8/8/P7/PPPPPPPP/8/4K3 w - - 0 1", "White has 9 pawns; a side has at most 8."},
      {"4k3/8/8/8/8/8/8/4K3 w K - 0 1",
       "White cannot have the right to castle king side: that needs its king on e1 and its rook "
       "on h1."},
      {"4k3/8/8/8/8/8/8/4K3 w - e6 0 1",
       "The en passant square e6 is impossible: no black pawn has just stepped over it."},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", ""},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", ""},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", ""},
  };
  for (const ProblemCase& c : cases) {
    EXPECT_EQ(Holding(c.fen).Problem(), c.problem) << c.fen;
  }
  // No black pawn stands on d4 or f4 to take on e3, so the square is written as "-" although it
  // was in the text.
  EXPECT_EQ(Holding("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1").GetFen(),
            "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1")
      << "a square no pawn can take on means no square";
}

}  // namespace
}  // namespace tarnel::model
