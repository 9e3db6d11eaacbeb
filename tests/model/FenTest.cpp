/*
 * Checks the reading of a FEN text into a state and a position, and the writing of a position back
 * into text. Fen does its checks when it is constructed: a text that fails leaves an error code, a
 * message, a log line and a default state, and its position has no pieces. The tests change one
 * field of a sound text at a time, so that a result can be traced to that field. Others cover very
 * long fields, EPD lines, comparison without the counters, and the letters of the pieces.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.hpp"
#include "model/Fen.hpp"
#include "model/FenWriter.hpp"
#include "model/position/Position.hpp"

namespace tarnel::model {
namespace {

const std::string kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const std::string kEmptyRows = "8/8/8/8/8/8/8/8";

// A text made of the standard start position with one field replaced.
std::string WithField(int index, const std::string& value) {
  // The index counts the fields from 0: placement, side to move, castling, en passant, half-move
  // clock, move number. WithField(3, "e9") is thus the start position with a wrong en passant
  // square.
  const std::string fields[6] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "w", "KQkq", "-", "0", "1"};
  std::string text;
  for (int k = 0; k < 6; ++k) {
    text += (k == 0 ? "" : " ") + (k == index ? value : fields[k]);
  }
  return text;
}

struct InvalidCase {
  std::string text;
  FEN_ERROR error;
};

TEST(FenTest, ReportsTheLastFailingCheck) {
  // The checks go on after a failure, and a later one replaces the error found before.
  // "8/8/8/8/8/8/8/8/" has a ninth, empty row and reports too few squares, not the number of rows.
  // "x7x" reports nine squares, not the letter, and the last case has faults in rows, squares and
  // castling and reports the castling. A trailing space counts as one more field, an empty one.
  const InvalidCase cases[] = {
      {"8/8/8/8/8/8/8/8 w - - 0", INVALID_FIELD_NUMBER},
      {kStart + " ", INVALID_FIELD_NUMBER},
      {"", INVALID_FIELD_NUMBER},
      {WithField(0, "8/8/8/8/8/8/8"), WRONG_ROW_NUMBER},
      {WithField(0, kEmptyRows + "/"), NOT_ENOUGH_SQUARE},
      {WithField(0, "9/8/8/8/8/8/8/8"), TOO_MUCH_SQUARE},
      {WithField(0, "8/8/8/7/8/8/8/8"), NOT_ENOUGH_SQUARE},
      {WithField(0, "8/8/8/8/7x/8/8/8"), INVALID_PIECE},
      {WithField(0, "8/8/8/8/8/8/8/x7x"), TOO_MUCH_SQUARE},
      {WithField(1, "x"), WRONG_ACTIVE_COLOR},
      {WithField(2, "QK"), WRONG_CASTLING},
      {WithField(2, "K-"), WRONG_CASTLING},
      {WithField(2, "--"), WRONG_CASTLING},
      {WithField(2, "KQkqK"), WRONG_CASTLING},
      {WithField(3, "e"), WRONG_EN_PASSANT},
      {WithField(3, "i3"), WRONG_EN_PASSANT},
      {WithField(3, "e9"), WRONG_EN_PASSANT},
      {WithField(3, "e0"), WRONG_EN_PASSANT},
      {WithField(3, "33"), WRONG_EN_PASSANT},
      {WithField(3, "E3"), WRONG_EN_PASSANT},
      {WithField(3, "e3x"), WRONG_EN_PASSANT},
      {WithField(3, ""), WRONG_EN_PASSANT},
      {WithField(4, "-1"), WRONG_HALF_MOVE},
      {WithField(4, "1.5"), WRONG_HALF_MOVE},
      {WithField(4, "x"), WRONG_HALF_MOVE},
      {WithField(5, "x"), WRONG_FULL_MOVE},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 y", WRONG_FULL_MOVE},
      {"9/8/8/8/8/8/8 w QK - 0 1", WRONG_CASTLING},
  };
  for (const InvalidCase& c : cases) {
    // Has to exist before the Fen, whose constructor writes the log line. A fresh capture in each
    // round lets the text be compared whole, which also shows that one line is logged however many
    // checks fail.
    test::LogCapture log;
    const Fen fen(c.text);
    EXPECT_FALSE(fen.GetIsValid()) << c.text;
    EXPECT_EQ(fen.GetError(), c.error) << c.text;
    EXPECT_EQ(fen.GetState(), PositionState()) << c.text;
    EXPECT_EQ(log.Text(), "Invalid FEN used in Fen class constructor: " + c.text + "\n");
  }
}

struct StateCase {
  int field;
  std::string value;
  PositionState state;
};

// The neutral full-move number "0" reads 1: the count of moves starts there.
PositionState StateWith(void (*change)(PositionState&)) {
  // A default state has move number 0, but the neutral text reads as 1, so the expected state
  // starts from 1 before the change is applied. The parameter is a plain function pointer, which a
  // lambda fits only when it captures nothing.
  PositionState state;
  state.FullMove = 1;
  change(state);
  return state;
}

TEST(FenTest, ReadsEachFieldIntoTheState) {
  // Some loose forms are accepted: an empty side to move means White, "wb" reads as Black, and a
  // repeated "KK" gives one right, although "QK" is refused for its order. The counters stop at
  // 32767, so 32768 and a number of twenty digits both read as 32767 instead of overflowing.
  const StateCase cases[] = {
      {1, "", StateWith([](PositionState&) {})},
      {1, "w", StateWith([](PositionState&) {})},
      {1, "b", StateWith([](PositionState& s) { s.ActiveColor = BLACK; })},
      {1, "wb", StateWith([](PositionState& s) { s.ActiveColor = BLACK; })},
      {2, "KK", StateWith([](PositionState& s) { s.WhiteKingCastling = true; })},
      {2, "Kq",
       StateWith([](PositionState& s) { s.WhiteKingCastling = s.BlackQueenCastling = true; })},
      {2, "Qk",
       StateWith([](PositionState& s) { s.WhiteQueenCastling = s.BlackKingCastling = true; })},
      {3, "e3", StateWith([](PositionState& s) { s.EnPassant = Coord("e3"); })},
      {4, "007", StateWith([](PositionState& s) { s.HalfMove = 7; })},
      {4, "", StateWith([](PositionState&) {})},
      {4, "32767", StateWith([](PositionState& s) { s.HalfMove = 32767; })},
      {4, "32768", StateWith([](PositionState& s) { s.HalfMove = 32767; })},
      {5, "99999999999999999999", StateWith([](PositionState& s) { s.FullMove = 32767; })},
      {5, "42", StateWith([](PositionState& s) { s.FullMove = 42; })},
      {5, "", StateWith([](PositionState&) {})},
  };
  for (const StateCase& c : cases) {
    // All other fields neutral: white to move, no castling, no square, counters 0.
    std::string fields[6] = {kEmptyRows, "w", "-", "-", "0", "0"};
    // The board is empty in these cases, so the rights come from the letters alone and are not
    // checked against kings or rooks.
    fields[c.field] = c.value;
    const std::string text = fields[0] + " " + fields[1] + " " + fields[2] + " " + fields[3] + " " +
                             fields[4] + " " + fields[5];
    const Fen fen(text);
    EXPECT_TRUE(fen.GetIsValid()) << text;
    EXPECT_EQ(fen.GetState(), c.state) << text;
  }
}

// The castling pattern runs on a backtracking matcher; long fields must not exhaust it.
TEST(FenTest, LongFieldsAreReadLikeShortOnes) {
  // These are the short cases at length: the repeated letters read as "Kq" does, letters followed
  // by a dash fail as "K-" does, the row of dashes fails as "--" does, and the long number stops
  // at 32767.
  const std::string many(200000, 'K');
  const Fen repeated(WithField(2, many + std::string(200000, 'q')));
  ASSERT_TRUE(repeated.GetIsValid());
  EXPECT_TRUE(repeated.GetState().WhiteKingCastling && repeated.GetState().BlackQueenCastling);
  EXPECT_FALSE(repeated.GetState().WhiteQueenCastling);
  EXPECT_EQ(Fen(WithField(2, many + "-")).GetError(), WRONG_CASTLING);
  EXPECT_EQ(Fen(WithField(2, std::string(200000, '-'))).GetError(), WRONG_CASTLING);
  EXPECT_EQ(Fen(WithField(4, std::string(200000, '9'))).GetState().HalfMove, 32767);
}

TEST(FenTest, StartPositionReadsAndWritesBack) {
  const Fen fen(kStart);
  ASSERT_TRUE(fen.GetIsValid());
  const PositionState state = fen.GetState();
  EXPECT_EQ(state.ActiveColor, WHITE);
  EXPECT_TRUE(state.WhiteKingCastling && state.WhiteQueenCastling && state.BlackKingCastling &&
              state.BlackQueenCastling);
  EXPECT_FALSE(state.EnPassant);
  EXPECT_EQ(state.HalfMove, 0);
  EXPECT_EQ(state.FullMove, 1);

  const Position position = fen.GetPosition();
  EXPECT_EQ(test::Rows(position),
            "rnbqkbnr\npppppppp\n........\n........\n"
            "........\n........\nPPPPPPPP\nRNBQKBNR\n");
  EXPECT_EQ(FenText(position), kStart);
}

TEST(FenTest, WritesRunsOfEmptySquaresAndEveryStateField) {
  Position position;
  // A default position is written with move number 0, but reading a 0 gives 1. Writing and reading
  // therefore restore a state only if its move number is at least 1, such as the 12 used below.
  EXPECT_EQ(FenText(position), "8/8/8/8/8/8/8/8 w - - 0 0");

  position.Put(SquareOf("a8"), 'r');
  position.Put(SquareOf("h8"), 'k');
  position.Put(SquareOf("d4"), 'P');
  position.Put(SquareOf("h1"), 'K');
  PositionState state;
  state.ActiveColor = BLACK;
  // The writer puts down the state as it was set. It gives "Qk" here although a1 holds no rook and
  // Black's king stands on h8.
  state.WhiteQueenCastling = true;
  state.BlackKingCastling = true;
  state.EnPassant = Coord("d3");
  state.HalfMove = 32767;
  state.FullMove = 12;
  position.SetState(state);
  const Fen written(FenText(position));
  // Row 8 has pieces on a and h with six empty squares between them, hence r6k; the pawn on d4 has
  // three before it and four after, hence 3P4.
  EXPECT_EQ(written.GetFen(), "r6k/8/8/8/3P4/8/8/7K b Qk d3 32767 12");
  EXPECT_EQ(written.GetState(), state);
  EXPECT_EQ(position.State(), state);
}

// Each letter becomes its piece, in its colour, on its square; runs of empty squares are
// counted however they are written.
TEST(FenTest, PlacesEveryPieceOnItsSquare) {
  const struct {
    const char* fen;
    const char* rows;
  } cases[] = {
      {"4k3/8/8/44/08/8/8/4K3 b - - 0 1",
       "....k...\n........\n........\n........\n"
       "........\n........\n........\n....K...\n"},
      {"KQRBNPkq/rbnp4/8/8/8/8/8/7k w - - 0 1",
       "KQRBNPkq\nrbnp....\n........\n........\n"
       "........\n........\n........\n.......k\n"},
      {"r1b1k2r/ppp2ppp/2n5/3qp3/1b1P4/2N2N2/PP3PPP/R1BQKB1R w KQkq - 0 8",
       "r.b.k..r\nppp..ppp\n..n.....\n...qp...\n"
       ".b.P....\n..N..N..\nPP...PPP\nR.BQKB.R\n"},
  };
  // "44" and "08" both fill a row of eight, since digits add up and a 0 adds nothing. The second
  // case has two black kings and a pawn on the eighth row and is still valid, so GetIsValid does
  // not tell whether a game could reach the position.
  for (const auto& c : cases) {
    const Fen fen(c.fen);
    ASSERT_TRUE(fen.GetIsValid()) << c.fen;
    EXPECT_EQ(test::Rows(fen.GetPosition()), c.rows) << c.fen;
  }
}

TEST(FenTest, AnInvalidTextGivesNoPieces) {
  // Captures two messages, one from the constructor and one from GetPosition, so it has to live
  // through both calls. An invalid text still gives a usable position, with an empty board and a
  // default state.
  test::LogCapture log;
  const Fen bad(WithField(3, "e9"));
  const Position empty = bad.GetPosition();
  EXPECT_EQ(empty.Occupied(), Bitboard{0});
  EXPECT_EQ(empty.State(), PositionState());
  EXPECT_EQ(log.Text(), "Invalid FEN used in Fen class constructor: " + WithField(3, "e9") +
                            "\nCan't build board: Bad en passant field\n");
}

TEST(FenTest, ErrorMessages) {
  // The message for a wrong number of fields includes the number found, 1 for "x" and 7 for the
  // start position with a field added.
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"x",
       "A FEN has six fields separated by spaces (the placement of the pieces, the side to move, "
       "the castling rights, the en passant square, the half-move clock and the move number), or "
       "the first four of them; this text has 1."},
      {kStart + " 2",
       "A FEN has six fields separated by spaces (the placement of the pieces, the "
       "side to move, the castling rights, the en passant square, the half-move "
       "clock and the move number), or the first four of them; this text has 7."},
      {WithField(0, "8/8"), "Wrong number of row in the board field"},
      {WithField(0, "9/8/8/8/8/8/8/8"), "Too much squares in a row, in the board field"},
      {WithField(0, "7/8/8/8/8/8/8/8"), "Not enough squares in a row, in the board field"},
      {WithField(0, "7y/8/8/8/8/8/8/8"), "Wrong piece use in the board field"},
      {WithField(1, "W"), "Bad active color field"},
      {WithField(2, "x"), "Bad castling field used"},
      {WithField(3, "x"), "Bad en passant field"},
      {WithField(4, "x"), "Bad half move field"},
      {WithField(5, "x"), "Bad full move field"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Fen(c.text).GetErrorMsg(), c.message) << c.text;
  }
}

// XBoard and EPD files give the four fields of the position alone, an EPD line followed by its
// operations; the clock then reads 0 and the move number 1.
TEST(FenTest, FourFieldsAndEpdOperationsReadWithTheCountersOfAFirstMove) {
  const struct {
    std::string text;
    std::string canonical;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3",
       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
      {"r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - bm O-O; id \"Italian\";",
       "r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 1"},
      {"2kr4/8/8/8/8/8/8/4K3 b - - c0 \"mate in 3; or not\"; id \"x.1\";",
       "2kr4/8/8/8/8/8/8/4K3 b - - 0 1"},
      {"4k3/8/8/8/8/8/8/4K3 w - - acd 12;", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
  };
  // The operations after the fourth field are skipped, and a semicolon inside quotes does not end
  // one. The last text has six fields when split at spaces, but "acd 12;" is taken as an operation
  // and not as the two counters.
  for (const auto& c : cases) {
    const Fen fen(c.text);
    ASSERT_TRUE(fen.GetIsValid()) << c.text << ": " << fen.GetErrorMsg();
    EXPECT_EQ(fen.GetCanonical(), c.canonical) << c.text;
    EXPECT_EQ(fen.GetImpossibility(), "") << c.text;
  }
  // Five fields, or six and a seventh, are neither a FEN nor an EPD line.
  for (const std::string& text :
       {kStart.substr(0, kStart.rfind(' ')), kStart + " 2", WithField(4, "bm") + " e4"}) {
    // The third text ends in "bm 1 e4", seven fields with no semicolon to close an operation, so
    // it does not pass as an EPD line.
    test::LogCapture log;
    EXPECT_EQ(Fen(text).GetError(), INVALID_FIELD_NUMBER) << text;
  }
}

TEST(FenTest, SamePositionIgnoresTheCounters) {
  const Fen start(kStart);
  EXPECT_TRUE(start.ThreefoldCompare(Fen(WithField(4, "12"))));
  EXPECT_TRUE(start.ThreefoldCompare(Fen(WithField(5, "30"))));
  EXPECT_FALSE(start.ThreefoldCompare(Fen(WithField(2, "Kkq"))));
  // Rights, en passant square and side to move all count. The e3 makes a difference even though no
  // pawn has just moved there.
  EXPECT_FALSE(start.ThreefoldCompare(Fen(WithField(3, "e3"))));
  EXPECT_FALSE(start.ThreefoldCompare(Fen(WithField(1, "b"))));
  // A text that cannot be read does not equal the start position either.
  EXPECT_FALSE(start.ThreefoldCompare(Fen("x")));
}

TEST(FenTest, PieceLettersNameKindAndColour) {
  const struct {
    char letter;
    Kind kind;
    COLOR color;
  } cases[] = {{'K', KING, WHITE},   {'q', QUEEN, BLACK},  {'R', ROOK, WHITE},
               {'b', BISHOP, BLACK}, {'N', KNIGHT, WHITE}, {'p', PAWN, BLACK}};
  for (const auto& c : cases) {
    EXPECT_EQ(KindOfLetter(c.letter), c.kind) << c.letter;
    EXPECT_EQ(ColorOfLetter(c.letter), c.color) << c.letter;
    EXPECT_EQ(LetterOf(c.kind, c.color), c.letter);
    // IsKind looks at the kind alone, so it accepts the letter of either colour.
    EXPECT_TRUE(IsKind(UpperLetter(c.letter), c.kind) && IsKind(LowerLetter(c.letter), c.kind));
  }
  // A letter that names no piece falls back to the queen, and a small one is Black's, so putting
  // 'x' on c3 reads back as 'q'. A Fen text with such a letter is refused with INVALID_PIECE; code
  // that calls Put directly gets the fallback.
  EXPECT_EQ(KindOfLetter('x'), QUEEN);
  Position position;
  position.Put(SquareOf("c3"), 'x');
  EXPECT_EQ(position.LetterAt(SquareOf("c3")), 'q');
}

}  // namespace
}  // namespace tarnel::model
