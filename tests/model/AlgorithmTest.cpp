/*
 * Checks the chess rules in Algorithm on positions given as FEN text. Position parses the text,
 * fills a board and ties the rules to both; the tests then ask about move types, castling,
 * attacks, checks, piece lists and promotion. The larger tests are tables whose rows often differ
 * in a single piece or FEN field, so a failing row points at one rule.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.hpp"
#include "model/Algorithm.hpp"
#include "model/Board.hpp"
#include "model/Fen.hpp"

namespace tarnel::model {
namespace {

const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// A position read from a FEN text with its rules analysis.
class Position {
 public:
  // Member order matters: state is read from fen, and rules gets the addresses of board and state.
  // The board is filled after rules is built, which works because rules looks through the pointer;
  // a copied Position would have rules pointing into the original.
  explicit Position(const std::string& text) : fen(text), state(fen.GetState()) {
    // A constructor cannot use the ASSERT macros, so a bad FEN is recorded as a failure and the
    // test goes on.
    EXPECT_TRUE(fen.GetIsValid()) << text;
    fen.BuildBoard(&board);
  }
  Fen fen;
  Board<PPiece> board;
  FenState state;
  Algorithm rules{&board, &state};
};

// Turns the enum into text so that a failed comparison prints names instead of numbers. Leaving
// out a default case lets the compiler warn when a new MoveType has no name here.
const char* MoveTypeName(MoveType type) {
  switch (type) {
    case MOVE:
      return "MOVE";
    case CAPTURE:
      return "CAPTURE";
    case CASTLING_KING:
      return "CASTLING_KING";
    case CASTLING_QUEEN:
      return "CASTLING_QUEEN";
    case ENPASSANT:
      return "ENPASSANT";
    case UNKNOWN:
      return "UNKNOWN";
  }
  return "?";
}

struct MoveCase {
  const char* fen;
  const char* src;
  const char* dst;
  MoveType type;
};

TEST(AlgorithmTest, ClassifiesMoves) {
  // The knight on e3 stops both pawn steps, while the one on e4 stops just the double step. The en
  // passant pair has the same pieces and differs only in the target field, so the verdict on e5-d6
  // must come from the state, not the board.
  const char* const kPawnBlocked = "4k3/8/8/8/8/4n3/4P3/4K3 w - - 0 1";
  const char* const kPawnFar = "4k3/8/8/8/4n3/8/4P3/4K3 w - - 0 1";
  const char* const kEnPassant = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";
  const char* const kNoEnPassant = "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1";
  // The sliding rows cover an empty path, a capture at its end and a blocker before it: from a1 to
  // a8 the rook on a4 is in the way, and from a1 to d4 the pawn on c3.
  const MoveCase cases[] = {
      {kStart, "e2", "e4", MOVE},
      {kStart, "e2", "e3", MOVE},
      {kStart, "g1", "f3", MOVE},
      {kStart, "e2", "e5", UNKNOWN},
      {kStart, "f1", "c4", UNKNOWN},  // through the pawn on e2
      {kStart, "e1", "g1", UNKNOWN},
      {kStart, "e3", "e4", UNKNOWN},  // nothing on e3
      {kStart, "d1", "d2", UNKNOWN},  // own piece
      {kStart, "a1", "a3", UNKNOWN},
      {kPawnBlocked, "e2", "e3", UNKNOWN},
      {kPawnBlocked, "e2", "e4", UNKNOWN},
      {kPawnBlocked, "e2", "d3", UNKNOWN},  // diagonal onto an empty square
      {kPawnFar, "e2", "e3", MOVE},
      {kPawnFar, "e2", "e4", UNKNOWN},
      {"4k3/8/3n4/4P3/8/8/8/4K3 w - - 0 1", "e5", "d6", CAPTURE},
      {kEnPassant, "e5", "d6", ENPASSANT},
      {kNoEnPassant, "e5", "d6", UNKNOWN},
      {kEnPassant, "e5", "e6", MOVE},
      {"4k3/8/4n3/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "e6", UNKNOWN},
      {"4k3/8/8/4P3/8/8/8/4K3 w - e6 0 1", "e5", "e6", MOVE},  // en passant is diagonal
      {"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "d4", "e3", ENPASSANT},
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1", "a8", MOVE},
      {"r3k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1", "a8", CAPTURE},
      {"r3k3/8/8/8/R7/8/8/R3K3 w - - 0 1", "a1", "a8", UNKNOWN},
      {"4k3/8/8/8/8/2p5/8/B3K3 w - - 0 1", "a1", "d4", UNKNOWN},
      {"4k3/8/8/8/8/1p6/8/N3K3 w - - 0 1", "a1", "b3", CAPTURE},
      {"4k3/8/8/8/8/8/1pp5/N3K3 w - - 0 1", "a1", "c2", CAPTURE},  // jumps over b2
  };
  for (const MoveCase& c : cases) {
    // A fresh Position per row keeps cases independent, and the streamed FEN and squares identify
    // the failing one.
    Position position(c.fen);
    EXPECT_STREQ(MoveTypeName(position.rules.GetMoveType(c.src, c.dst)), MoveTypeName(c.type))
        << c.fen << " " << c.src << "-" << c.dst;
  }
}

// Castling: a position that allows it, then each condition failing on its own.
TEST(AlgorithmTest, CastlingNeedsEveryCondition) {
  // The squares the king crosses and lands on must be free of attack, and those between king and
  // rook must be empty. So an attacked b1 does not stop queen side castling, but a knight on b1
  // does. The last two rows keep the right in the FEN with the king elsewhere, so the right alone
  // is not enough.
  const MoveCase cases[] = {
      {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", CASTLING_KING},
      {"4k3/8/8/8/8/8/8/4K2R w - - 0 1", "e1", "g1", UNKNOWN},         // no right
      {"4k3/8/8/8/8/8/8/4K2R w Q - 0 1", "e1", "g1", UNKNOWN},         // other side's right
      {"4k3/8/8/8/8/8/8/4K2r w K - 0 1", "e1", "g1", UNKNOWN},         // enemy rook
      {"4k3/8/8/8/8/8/8/4K2B w K - 0 1", "e1", "g1", UNKNOWN},         // not a rook
      {"4k3/8/8/8/8/8/8/4KN1R w K - 0 1", "e1", "g1", UNKNOWN},        // f1 occupied
      {"4k3/8/8/8/8/8/8/4K1NR w K - 0 1", "e1", "g1", UNKNOWN},        // g1 occupied
      {"4k3/8/8/8/8/8/5r2/4K2R w K - 0 1", "e1", "g1", UNKNOWN},       // f1 attacked
      {"4k3/8/8/8/8/8/6r1/4K2R w K - 0 1", "e1", "g1", UNKNOWN},       // g1 attacked
      {"4k3/8/8/8/8/8/7r/4K2R w K - 0 1", "e1", "g1", CASTLING_KING},  // only h1 attacked
      {"4r1k1/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", UNKNOWN},       // in check
      {"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1", "c1", CASTLING_QUEEN},
      {"4k3/8/8/8/8/8/1r6/R3K3 w Q - 0 1", "e1", "c1", CASTLING_QUEEN},  // b1 attacked
      {"4k3/8/8/8/8/8/3r4/R3K3 w Q - 0 1", "e1", "c1", UNKNOWN},         // d1 attacked
      {"4k3/8/8/8/8/8/2r5/R3K3 w Q - 0 1", "e1", "c1", UNKNOWN},         // c1 attacked
      {"4k3/8/8/8/8/8/8/RN2K3 w Q - 0 1", "e1", "c1", UNKNOWN},          // b1 occupied
      {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "e8", "c8", CASTLING_QUEEN},
      {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "e8", "g8", CASTLING_KING},
      {"r3k2r/8/8/8/8/8/8/4K3 b KQ - 0 1", "e8", "g8", UNKNOWN},
      {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "e8", "f8", MOVE},
      {"4k3/8/8/8/8/8/8/R6K w Q - 0 1", "h1", "f1", UNKNOWN},  // a king away from home
      {"4k3/8/8/8/8/8/8/R2K4 w Q - 0 1", "d1", "b1", UNKNOWN},
  };
  for (const MoveCase& c : cases) {
    Position position(c.fen);
    EXPECT_STREQ(MoveTypeName(position.rules.GetMoveType(c.src, c.dst)), MoveTypeName(c.type))
        << c.fen << " " << c.src << "-" << c.dst;
  }
  // Asks IsLegalCastling directly with two-column moves that resemble castling: one by the rook,
  // one by the king ending a row higher.
  Position rookOnly("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
  EXPECT_FALSE(rookOnly.rules.IsLegalCastling("h1", "f1"));  // not a king
  EXPECT_FALSE(rookOnly.rules.IsLegalCastling("e1", "g2"));  // not on its row
}

TEST(AlgorithmTest, AttacksFollowPathsAndBlockers) {
  Position open("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
  // An attack runs up to and including the first piece met, whatever its colour. From a1 it
  // therefore reaches the king on e1 but not f1 behind it.
  EXPECT_TRUE(open.rules.IsAttacking("a1", "a8"));
  EXPECT_TRUE(open.rules.IsAttacking("a1", "e1"));  // own piece
  EXPECT_FALSE(open.rules.IsAttacking("a1", "f1"));
  EXPECT_FALSE(open.rules.IsAttacking("a3", "a8"));  // empty source

  Position blocked("4k3/8/8/8/n7/8/8/R3K3 w - - 0 1");
  EXPECT_TRUE(blocked.rules.IsAttacking("a1", "a4"));
  EXPECT_FALSE(blocked.rules.IsAttacking("a1", "a5"));

  // Pawns attack diagonally even when the target is empty, and not straight ahead. White is to
  // move here, yet the black pawn's attacks count, so the side to move plays no part.
  Position pawn("4k3/8/8/3p4/8/8/8/4K3 w - - 0 1");
  EXPECT_TRUE(pawn.rules.IsAttacking("d5", "c4"));
  EXPECT_TRUE(pawn.rules.IsAttacking("d5", "e4"));
  EXPECT_FALSE(pawn.rules.IsAttacking("d5", "d4"));
  EXPECT_TRUE(pawn.rules.IsColorAttacking("e4", BLACK));
  EXPECT_FALSE(pawn.rules.IsColorAttacking("d4", BLACK));
  EXPECT_FALSE(pawn.rules.IsColorAttacking("c4", WHITE));

  // Adjacent kings cannot arise in play, but the rules still answer: both attack and both are in
  // check.
  Position kings("8/8/8/3k4/3K4/8/8/8 w - - 0 1");
  EXPECT_TRUE(kings.rules.IsAttacking("d4", "d5"));
  EXPECT_TRUE(kings.rules.IsAttacking("d5", "d4"));
  EXPECT_TRUE(kings.rules.IsCheck(WHITE));
  EXPECT_TRUE(kings.rules.IsCheck(BLACK));
}

TEST(AlgorithmTest, CheckAndKingPositions) {
  Position start(kStart);
  EXPECT_FALSE(start.rules.IsCheck(WHITE));
  EXPECT_FALSE(start.rules.IsCheck(BLACK));
  EXPECT_EQ(start.rules.GetKingPos(WHITE), Coord("e1"));
  EXPECT_EQ(start.rules.GetKingPos(BLACK), Coord("e8"));

  Position check("4k3/8/8/8/8/8/8/1n2K2r w - - 0 1");
  EXPECT_TRUE(check.rules.IsCheck(WHITE));  // the rook along rank 1
  // The white knight on g1 stands between the rook on h1 and the king, which ends the check.
  Position shielded("4k3/8/8/8/8/8/8/1n2K1Nr w - - 0 1");
  EXPECT_FALSE(shielded.rules.IsCheck(WHITE));

  // A missing king gives an empty position and no check, so callers must test GetKingPos before
  // using it.
  Position kingless("8/8/8/8/8/8/8/q3K3 b - - 0 1");
  EXPECT_FALSE(kingless.rules.GetKingPos(BLACK));
  EXPECT_FALSE(kingless.rules.IsCheck(BLACK));
  EXPECT_TRUE(kingless.rules.IsCheck(WHITE));
}

TEST(AlgorithmTest, PiecesOfColorInGridOrder) {
  Position start(kStart);
  std::string white;
  for (const Coord& c : start.rules.GetPiecesOfColor(WHITE)) {
    white += c.GetXY() + " ";
  }
  // The grid is walked from a8 to h1, row by row, which is why rank 2 comes before rank 1 for
  // White and a8 comes first for Black.
  EXPECT_EQ(white, "a2 b2 c2 d2 e2 f2 g2 h2 a1 b1 c1 d1 e1 f1 g1 h1 ");
  EXPECT_EQ(start.rules.GetPiecesOfColor(BLACK).front(), Coord("a8"));
  EXPECT_EQ(start.rules.GetPiecesOfColor(BLACK).back(), Coord("h7"));
  Position bare("8/8/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_TRUE(bare.rules.GetPiecesOfColor(BLACK).empty());
}

TEST(AlgorithmTest, PromotingPawnLowestFileFirstBlackBeforeWhite) {
  // An empty square means that no pawn is waiting. With pawns on c8 and f1 the lower file wins;
  // with d8 and d1 the file is equal and Black's d1 goes first. In the last row the white pawn on
  // a1 is passed over for the black one on h1, which has reached its final rank.
  const struct {
    const char* fen;
    const char* square;
  } cases[] = {
      {kStart, ""},
      {"2P5/8/8/8/8/8/8/5p2 w - - 0 1", "c8"},
      {"3P4/8/8/8/8/8/8/3p4 w - - 0 1", "d1"},
      {"8/8/8/8/8/8/8/P6p w - - 0 1", "h1"},  // pawns on their own first ranks wait for nothing
  };
  for (const auto& c : cases) {
    Position position(c.fen);
    const boost::optional<Coord> pawn = position.rules.GetNextPromotingPawn();
    EXPECT_EQ(pawn ? pawn->GetXY() : "", c.square) << c.fen;
  }
}

TEST(AlgorithmTest, CountsOccupiedSquaresOfAPath) {
  Position start(kStart);
  // Counts the listed squares, ends included, without needing them to be adjacent: a1, a2 and a7
  // are occupied, a3 and a4 are empty.
  EXPECT_EQ(start.rules.CountPieceOnPath({"a1", "a2", "a3", "a4", "a7"}), 3);
  EXPECT_EQ(start.rules.CountPieceOnPath({}), 0);
}

}  // namespace
}  // namespace tarnel::model
