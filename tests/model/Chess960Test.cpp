/*
 * Checks the rules that Chess960 adds to the game: the numbered starting positions, castling from
 * any king and rook squares, and the two ways of writing castling rights in a FEN. The castling
 * cases are played on a Game, and the outcome is read back from its FEN, its SAN and its rights.
 * The last test reads positions in both notations and writes them again, so that reader and writer
 * are checked against each other.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestSupport.hpp"
#include "model/Castling.hpp"
#include "model/Chess960.hpp"
#include "model/FenWriter.hpp"
#include "model/Game.hpp"
#include "model/notation/San.hpp"

namespace tarnel::model {
namespace {

// The first row of each starting position, from the usual numbering's own tables.
TEST(Chess960Test, StartingPositionsByNumber) {
  EXPECT_EQ(Chess960Fen(kUsualStartNumber),
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  EXPECT_EQ(Chess960Fen(0), "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQkq - 0 1");
  EXPECT_EQ(Chess960Fen(1), "bqnbnrkr/pppppppp/8/8/8/8/PPPPPPPP/BQNBNRKR w KQkq - 0 1");
  EXPECT_EQ(Chess960Fen(959), "rkrnnqbb/pppppppp/8/8/8/8/PPPPPPPP/RKRNNQBB w KQkq - 0 1");
  // A set drops duplicates, so a size of 960 shows that no two numbers give the same position.
  std::set<std::string> distinct;
  for (int number = 0; number < kChess960Positions; ++number) {
    const std::string fen = Chess960Fen(number);
    ASSERT_TRUE(Fen(fen).GetIsValid()) << number;
    distinct.insert(fen);
  }
  EXPECT_EQ(distinct.size(), 960u);
  // The number is random, so only its range can be checked.
  const int drawn = RandomChess960Number();
  EXPECT_TRUE(drawn >= 0 && drawn < kChess960Positions);
}

// The target in "to" is the rook's own square, except in the case with the king's usual move,
// where it is g1. Wherever the two start, the king ends on g1 with the rook on f1, written 5RK1,
// or on c1 with the rook on d1, written 2KR4.
struct CastlingCase {
  const char* what;
  const char* fen;
  const char* from;
  const char* to;
  const char* row;  // the castling side's first row afterwards; empty when refused
  const char* san;
};

// White moves unless the case says otherwise; Black's king stands where it cannot interfere.
const CastlingCase kCastlingCases[] = {
    {"king side, king onto its rook", "1k6/8/8/8/8/8/8/1K5R w H - 0 1", "b1", "h1", "5RK1", "O-O"},
    {"king side, the king's usual move", "1k6/8/8/8/8/8/8/1K5R w H - 0 1", "b1", "g1", "5RK1",
     "O-O"},
    {"queen side, rook beside the king", "7k/8/8/8/8/8/8/RK6 w A - 0 1", "b1", "a1", "2KR4",
     "O-O-O"},
    {"king does not move", "k7/8/8/8/8/8/8/6KR w H - 0 1", "g1", "h1", "5RK1", "O-O"},
    {"rook does not move", "k7/8/8/8/8/8/8/4KR2 w F - 0 1", "e1", "f1", "5RK1", "O-O"},
    {"rook and king swap", "k7/8/8/8/8/8/8/5RK1 w F - 0 1", "g1", "f1", "2KR4", "O-O-O"},
    {"black, queen side", "rk6/8/8/8/8/8/8/7K b a - 0 1", "b8", "a8", "2kr4", "O-O-O"},
    {"a piece on the king's path", "1k6/8/8/8/8/8/8/1K2N2R w H - 0 1", "b1", "h1", "", ""},
    {"a piece on the rook's target", "7k/8/8/8/8/8/8/RK1B4 w A - 0 1", "b1", "a1", "", ""},
    {"a square the king crosses attacked", "1k2r3/8/8/8/8/8/8/1K5R w H - 0 1", "b1", "h1", "", ""},
    {"the king's target attacked", "1k4r1/8/8/8/8/8/8/1K5R w H - 0 1", "b1", "h1", "", ""},
    {"out of check", "k7/1r6/8/8/8/8/8/1K4R1 w G - 0 1", "b1", "g1", "", ""},
    {"the rook screened its own row", "7k/8/8/8/8/8/8/rR3K2 w B - 0 1", "f1", "b1", "", ""},
    {"without the right", "1k6/8/8/8/8/8/8/1K5R w - - 0 1", "b1", "h1", "", ""},
    {"the usual move, the rook in its corner", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "h1", "5RK1",
     "O-O"},
};

// Cuts out the third field, between the second and the third space. In "8/8/8/8/8/8/8/8 w KQ - 0
// 1" that is "KQ".
std::string CastlingField(const Game& game) {
  const std::string fen = game.GetFen();
  const std::string::size_type start = fen.find(' ', fen.find(' ') + 1) + 1;
  return fen.substr(start, fen.find(' ', start) - start);
}

// A FEN lists the rows from the eighth down to the first, so White's first row follows the last
// slash and Black's comes before the first one. "1k6/8/8/8/8/8/8/5RK1" gives "5RK1" for White and
// "1k6" for Black.
std::string FirstRow(const Game& game, COLOR side) {
  const std::string fen = game.GetFen();
  const std::string placement = fen.substr(0, fen.find(' '));
  return side == WHITE ? placement.substr(placement.rfind('/') + 1)
                       : placement.substr(0, placement.find('/'));
}

TEST(Chess960Test, ANumberTypedIsAWholeNumberFrom0To959) {
  EXPECT_EQ(ReadChess960Number("0"), 0);
  EXPECT_EQ(ReadChess960Number("518"), 518);
  EXPECT_EQ(ReadChess960Number("959"), 959);
  // 960 is the first number past the range. "12a" and "5.0" would pass a reader that stops at the
  // first character it cannot use, and " 5" one that skips spaces.
  for (const char* text : {"", "960", "-1", "12a", "1000", " 5", "5.0"}) {
    EXPECT_FALSE(ReadChess960Number(text)) << text;
  }
}

TEST(Chess960Test, CastlingTable) {
  for (const CastlingCase& c : kCastlingCases) {
    Game game(c.fen);
    // Taken before the move, because afterwards the other side is the active one.
    const COLOR side = game.GetState().ActiveColor;
    const bool castles = std::string(c.row) != "";
    // A refused case must return false. In the one where the rook screens its row, castling would
    // take the rook from b1 to d1 and open the line from Black's rook on a1 to the king on c1.
    EXPECT_EQ(game.Move(c.from, c.to), castles) << c.what;
    if (castles) {
      EXPECT_EQ(FirstRow(game, side), c.row) << c.what;
      EXPECT_EQ(notation::SanOf(game.Current()), c.san) << c.what;
      const PositionState after = game.GetState();
      // Castling uses up both rights of the side, also the one on the wing it did not castle to.
      EXPECT_FALSE(side == WHITE ? after.WhiteKingCastling || after.WhiteQueenCastling
                                 : after.BlackKingCastling || after.BlackQueenCastling)
          << c.what;
    }
  }
}

// A king beside its castling target steps there as an ordinary move; only the move onto the
// rook castles, and that is the one the legal moves list.
TEST(Chess960Test, AnAdjacentTargetIsAnOrdinaryKingMove) {
  Game game("k7/8/8/8/8/8/8/5K1R w H - 0 1");
  EXPECT_TRUE(game.CanMove("f1", "h1"));
  EXPECT_TRUE(game.IsCastling({Coord("f1"), Coord("h1"), 0}));
  EXPECT_FALSE(game.IsCastling({Coord("f1"), Coord("g1"), 0}));
  // From f1, the square g1 is both a neighbour and the castling target. The row 6KR shows the rook
  // still on h1, where castling would have given 5RK1.
  ASSERT_TRUE(game.Move("f1", "g1"));
  EXPECT_EQ(FirstRow(game, WHITE), "6KR");
  EXPECT_EQ(notation::SanOf(game.Current()), "Kg1");
}

// The rook of the one right left is Black's outermost on its side: "q" in X-FEN.
TEST(Chess960Test, ReadsSanCastling) {
  Game game("1r4k1/8/8/8/8/8/8/1R4K1 w Bb - 0 1");
  // White's one right is for the rook on b1, on the queen side of the king on g1, so O-O is well
  // written but not legal here.
  EXPECT_EQ(notation::ReadSan(game.GetPosition(), "O-O").Error, notation::SAN_ILLEGAL);
  const notation::SanReading queenSide = notation::ReadSan(game.GetPosition(), "O-O-O");
  ASSERT_TRUE(queenSide.Move);
  // Castling is read as the king moving onto its rook's square, the same form that the legal moves
  // use, so the result can be handed to Play as it is.
  EXPECT_EQ(*queenSide.Move, (ChessMove{Coord("g1"), Coord("b1"), 0}));
  ASSERT_TRUE(game.Play(*queenSide.Move));
  EXPECT_EQ(FirstRow(game, WHITE), "2KR4");
  EXPECT_EQ(CastlingField(game), "q");
}

// The text written back from what was read: X-FEN unless asked for Shredder-FEN.
std::string Rewritten(const std::string& text, CastlingLetters letters) {
  return FenText(Fen(text).GetPosition(), letters);
}

TEST(Chess960Test, ShredderAndXFenRoundTrips) {
  const struct {
    const char* shredder;
    const char* xfen;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w HAha - 0 1",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
      {"bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9",
       "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w KQkq - 2 9"},
      {"qnr1bkrb/pppp2pp/3np3/5p2/8/P2P2P1/NPP1PP1P/QN1RBKRB w GDg - 3 9",
       "qnr1bkrb/pppp2pp/3np3/5p2/8/P2P2P1/NPP1PP1P/QN1RBKRB w KQk - 3 9"},
      // An inner rook is named by its file in both forms.
      {"r3k1rr/8/8/8/8/8/8/R3KR1R w FAga - 0 1", "r3k1rr/8/8/8/8/8/8/R3KR1R w FQgq - 0 1"},
  };
  // In the last case White has rooks on a1, f1 and h1 and the right is for f1. K would mean the
  // outermost rook, h1, so the letter F stays in X-FEN, while A becomes Q. Black's g stays for the
  // same reason, as h8 holds a rook further out.
  for (const auto& c : cases) {
    EXPECT_EQ(Fen(c.shredder).GetState(), Fen(c.xfen).GetState()) << c.shredder;
    EXPECT_EQ(Rewritten(c.shredder, CastlingLetters::XFen), c.xfen);
    EXPECT_EQ(Rewritten(c.xfen, CastlingLetters::XFen), c.xfen);
    EXPECT_EQ(Rewritten(c.xfen, CastlingLetters::Shredder), c.shredder);
    EXPECT_EQ(WithShredderCastling(c.xfen), c.shredder);
  }
  // A 0 in a row stands for no square.
  const std::string zero = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/B0NRKNBQR w KQkq - 0 1";
  // Files count from 0, so 2 is the c file: the bishop on a, the knight on b, then the rook.
  // Taking the 0 for an empty square would put the rook on d.
  EXPECT_EQ(Fen(zero).GetState().WhiteQueenRook, 2);
  EXPECT_EQ(Fen(Rewritten(zero, CastlingLetters::XFen)).GetState(), Fen(zero).GetState());
  // K and k name the outermost rook on the king side, the one on h with index 7, and not the rook
  // nearer the king on f1 or g8.
  EXPECT_EQ(Fen("r3k1rr/8/8/8/8/8/8/R3KR1R w KQkq - 0 1").GetState().WhiteKingRook, 7);
  EXPECT_EQ(Fen("r3k1rr/8/8/8/8/8/8/R3KR1R w KQkq - 0 1").GetState().BlackKingRook, 7);
  // The same four letters are valid as HAha; in this order they are refused.
  EXPECT_FALSE(Fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w ahAH - 0 1").GetIsValid());
}

}  // namespace
}  // namespace tarnel::model
