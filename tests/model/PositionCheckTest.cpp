/*
 * Checks how positions that are well formed but cannot occur in a game are recognised and
 * reported. Tables pair a FEN text with its expected sentence, and the tests put them first to Fen
 * itself, then to the two ways a game comes in: ReadPastedText for a bare position and ReadGames
 * for a PGN text with tags. Castling rights get the closest look, because the same text can be
 * impossible in the usual game and fine in Chess960, depending on the Variant tag or its absence.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.hpp"
#include "model/Fen.hpp"
#include "model/notation/GameText.hpp"
#include "model/position/Position.hpp"

namespace tarnel::model {
namespace {

// Pairs a position with the exact sentence expected for it; an empty sentence means that the
// position is accepted.
struct ImpossibleCase {
  std::string fen;
  std::string sentence;
};

// Each position passes the FEN reader's checks of form and cannot occur in a game.
const std::vector<ImpossibleCase> kImpossible = {
    {"4k3/4R3/8/8/8/8/8/4K3 w - - 0 1", "Black is in check but White is to move."},
    {"4k3/8/8/8/8/8/3q4/4K3 b - - 0 1", "White is in check but Black is to move."},
    {"8/8/8/8/8/8/8/8 w - - 0 1", "White has no king."},
    {"8/8/8/8/8/8/8/4K3 w - - 0 1", "Black has no king."},
    {"4k3/8/8/8/8/8/8/K3K3 w - - 0 1", "White has 2 kings."},
    {"4k2P/8/8/8/8/8/8/4K3 w - - 0 1",
     "A pawn stands on h8; pawns never stand on the first or last rank."},
    {"4k3/8/8/8/8/8/8/p3K3 b - - 0 1",
     "A pawn stands on a1; pawns never stand on the first or last rank."},
    {"4k3/8/8/8/8/8/8/4K3  - - 0 1", "The side to move is written \"\"; it is \"w\" or \"b\"."},
    {"4k3/8/8/8/8/8/8/4K3 wb - - 0 1", "The side to move is written \"wb\"; it is \"w\" or \"b\"."},
    {"4k3/08/8/8/8/8/8/4K3 w - - 0 1",
     "The row \"08\" is not written as FEN writes it: a run of empty squares is one digit from 1 "
     "to 8."},
    {"4k3/8/8/8/8/8/8/4K21 w - - 0 1",
     "The row \"4K21\" is not written as FEN writes it: a run of empty squares is one digit from "
     "1 to 8."},
    {"4k3/8/8/8/8/8/8/4K3 w - e6 0 1",
     "The en passant square e6 is impossible: no black pawn has just stepped over it."},
    {"4k3/8/8/4p3/8/8/8/4K3 w - e3 0 1",
     "The en passant square e3 is impossible: no black pawn has just stepped over it."},
    {"4k3/8/8/8/4P3/8/8/4K3 b - d3 0 1",
     "The en passant square d3 is impossible: no white pawn has just stepped over it."},
    {"4k3/8/8/8/8/8/8/4K3 w K - 0 1",
     "White cannot have the right to castle king side: that needs its king on e1 and its rook "
     "on h1."},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w Cc - 0 1",  // a bishop on c1
     "White cannot have the right to castle queen side: that needs its king on e1 and its rook "
     "on a1."},
    {"4k3/pppppppp/8/8/8/Q7/PPPPPPPP/QQQQKQQQ w - - 0 1",
     "White has 17 pieces; a side has at most 16."},
    {"4k3/8/8/8/P7/PPPPPPPP/8/4K3 w - - 0 1", "White has 9 pawns; a side has at most 8."},
};

// Rights the usual game refuses and Chess960 allows: a reader of a bare position takes them
// as Chess960's.
const std::vector<ImpossibleCase> kOnlyInChess960 = {
    {"1r2k3/8/8/8/8/8/8/4K3 w q - 0 1",
     "Black cannot have the right to castle queen side: that needs its king on e8 and its rook "
     "on a8."},
    {"4k3/8/8/8/8/8/8/R2K3R w Q - 0 1",
     "White cannot have the right to castle queen side: that needs its king on e1 and its rook "
     "on a1."},
    {"bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQkq - 0 1",  // number 0, X-FEN
     "White cannot have the right to castle king side: that needs its king on e1 and its rook "
     "on h1."},
    {"bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w HFhf - 0 1",  // Shredder-FEN
     "White cannot have the right to castle king side: that needs its king on e1 and its rook "
     "on h1."},
    {"rk2r3/8/8/8/8/8/8/RK2R3 w Ee - 0 1",  // an inner rook named by its file
     "White cannot have the right to castle king side: that needs its king on e1 and its rook "
     "on h1."},
};

// The usual start position must stay first, since a later test takes front() as an example of a
// game that is not Chess960. The last entry shows that promoted queens are no obstacle: seven
// queens and a king make 8 pieces, within the limit of 16, and the side in check is the one to
// move.
const std::vector<std::string> kPossible = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
    "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3",
    "4k3/8/8/8/8/8/8/4K2R w K - 0 1",
    "4k3/4R3/8/8/8/8/8/4K3 b - - 0 1",  // the side to move is in check
    "QQQQkQQQ/8/8/8/8/8/8/4K3 b - - 0 1",
};

TEST(PositionCheckTest, EachImpossiblePositionIsToldWithItsSentence) {
  // Without an argument GetImpossibility judges by the usual game's rules, so the rights that only
  // Chess960 allows are refused here as well.
  std::vector<ImpossibleCase> cases = kImpossible;
  cases.insert(cases.end(), kOnlyInChess960.begin(), kOnlyInChess960.end());
  for (const ImpossibleCase& c : cases) {
    const Fen fen(c.fen);
    // The text must pass the check of form first; otherwise the sentence below would not show that
    // the position itself is at fault.
    ASSERT_TRUE(fen.GetIsValid()) << c.fen;
    EXPECT_EQ(fen.GetImpossibility(), c.sentence) << c.fen;
  }
  for (const std::string& text : kPossible) {
    EXPECT_EQ(Fen(text).GetImpossibility(), "") << text;
  }
}

// A king is in check when a piece of the other side attacks its square along a free path.
TEST(PositionCheckTest, FindsTheKingInCheck) {
  // The two flags say whether the white and the black king are in check. Both are asked in every
  // case, whoever is to move, and a side without a king counts as not in check.
  const struct {
    const char* fen;
    bool white;
    bool black;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false, false},
      {"4k3/8/8/8/8/8/8/1n2K2r w - - 0 1", true, false},    // the rook along rank 1
      {"4k3/8/8/8/8/8/8/1n2K1Nr w - - 0 1", false, false},  // a knight between
      {"8/8/8/3k4/3K4/8/8/8 w - - 0 1", true, true},        // kings side by side
      {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", true, false},     // a pawn takes diagonally
      {"4k3/8/8/8/8/8/4p3/4K3 w - - 0 1", false, false},    // and not straight ahead
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", false, false},
      {"4k3/8/3N4/8/8/8/8/4K3 w - - 0 1", false, true},
      {"8/8/8/8/8/8/8/q3K3 b - - 0 1", true, false},  // Black has no king to be in check
      {"4k3/8/8/8/Q7/8/8/4K3 b - - 0 1", false, true},
      {"4k3/8/8/8/8/8/8/q3K3 w - - 0 1", true, false},
  };
  for (const auto& c : cases) {
    const Position position = Fen(c.fen).GetPosition();
    EXPECT_EQ(position.InCheck(WHITE), c.white) << c.fen;
    EXPECT_EQ(position.InCheck(BLACK), c.black) << c.fen;
  }
}

TEST(PositionCheckTest, EveryReaderRefusesAnImpossiblePosition) {
  for (const ImpossibleCase& c : kImpossible) {
    const notation::GameReading pasted = notation::ReadPastedText(c.fen);
    EXPECT_FALSE(pasted.Game) << c.fen;
    // The reader puts its own opening before the sentence that Fen gives, so the table serves both
    // tests.
    EXPECT_EQ(pasted.Error, "The pasted position cannot be played: " + c.sentence);

    std::istringstream pgn("[SetUp \"1\"]\n[FEN \"" + c.fen + "\"]\n\n*\n");
    std::string error;
    // The reader hands over its error through the callback, which copies it out so that it can be
    // compared once reading is over.
    notation::ReadGames(pgn, [&](notation::PgnGame&, const std::string& e) {
      error = e;
      return false;
    });
    EXPECT_EQ(error,
              "game 1, line 2, the FEN tag holds a position that cannot occur: " + c.sentence);
  }
}

// Refused only what no variant allows: a bare position whose castling rights need Chess960 is
// a Chess960 game, pasted or tagged, and keeps its castling.
TEST(PositionCheckTest, RightsOnlyChess960AllowsMakeAChess960Game) {
  for (const ImpossibleCase& c : kOnlyInChess960) {
    const Fen fen(c.fen);
    EXPECT_TRUE(fen.AllowsOnlyChess960()) << c.fen;
    // The argument true asks by Chess960's rules, under which the same rights must be accepted.
    EXPECT_EQ(fen.GetImpossibility(true), "") << c.fen;

    const notation::GameReading pasted = notation::ReadPastedText(c.fen);
    // Stops the test here if no game came back, because the next lines look into it.
    ASSERT_TRUE(pasted.Game) << c.fen << ": " << pasted.Error;
    EXPECT_TRUE(pasted.Game->IsChess960()) << c.fen;
    // Compared with the canonical text rather than the one pasted, since the same rights can be
    // written in several ways: the table has one position with both KQkq and HFhf.
    EXPECT_EQ(pasted.Game->GetGame().GetFen(), fen.GetCanonical());

    std::istringstream pgn("[SetUp \"1\"]\n[FEN \"" + c.fen + "\"]\n\n*\n");
    // Starts as a text that is not empty, so the check for an empty error fails if the callback is
    // never called.
    std::string error = "no game";
    notation::ReadGames(pgn, [&](notation::PgnGame& game, const std::string& e) {
      error = e;
      EXPECT_TRUE(game.IsChess960()) << c.fen;
      return false;
    });
    EXPECT_EQ(error, "") << c.fen;
  }
  for (const std::string& text : kPossible) {
    EXPECT_FALSE(Fen(text).AllowsOnlyChess960()) << text;
  }
  // HAha names the corner rooks by their files, which are the usual ones here, so the spelling
  // alone must not make the position Chess960.
  EXPECT_FALSE(
      Fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w HAha - 0 1").AllowsOnlyChess960());
  const notation::GameReading usual = notation::ReadPastedText(kPossible.front());
  ASSERT_TRUE(usual.Game);
  EXPECT_FALSE(usual.Game->IsChess960());
}

TEST(PositionCheckTest, AKingCannotBeTakenFromATaggedPosition) {
  // The rook on e7 could take the king on e8 at once. The position has to be refused for that,
  // before the move could give a game without a black king.
  std::istringstream pgn("[FEN \"4k3/4R3/8/8/8/8/8/4K3 w - - 0 1\"]\n\n1. Rxe8 *\n");
  std::string error;
  notation::ReadGames(pgn, [&](notation::PgnGame&, const std::string& e) {
    error = e;
    return false;
  });
  EXPECT_NE(error.find("Black is in check but White is to move."), std::string::npos) << error;
}

// A Chess960 right needs its king on the first rank and its rook further out on that wing;
// the same texts outside Chess960 keep the usual squares.
TEST(PositionCheckTest, AChess960RightNeedsItsRookBeyondTheKing) {
  // In the first case the king on e1 has rooks on b1 and g1, one on each side. In the second KQkq
  // names no files, and the rooks meant stand on b and g with the king on c. In the third the
  // black king has left its first rank for e6, so its rights fail although the rooks are in place.
  const std::vector<ImpossibleCase> cases = {
      {"1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1", ""},
      {"nrk3rn/pppppppp/8/8/8/8/PPPPPPPP/NRK3RN w KQkq - 0 1", ""},
      {"1r4r1/pppppppp/4k3/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1",
       "Black cannot have the right to castle king side: that needs its king on its first rank "
       "and its rook on g8, on the king's side of it."},
  };
  for (const ImpossibleCase& c : cases) {
    const Fen fen(c.fen);
    ASSERT_TRUE(fen.GetIsValid()) << c.fen;
    EXPECT_EQ(fen.GetImpossibility(true), c.sentence) << c.fen;
  }
  // The first position again, now by the usual rules: the king is on e1 but the rook is on g1, not
  // h1.
  EXPECT_EQ(Fen(cases[0].fen).GetImpossibility(),
            "White cannot have the right to castle king side: that needs its king on e1 and its "
            "rook on h1.");
}

TEST(PositionCheckTest, AChess960TagLetsThePgnReaderTakeItsStartPosition) {
  const std::string fen =
      "[SetUp \"1\"]\n[FEN \"nrk3rn/pppppppp/8/8/8/8/PPPPPPPP/NRK3RN w GBgb - 0 1\"]\n";
  // The standard's export order puts the FEN tag before the Variant tag; order does not matter.
  for (const std::string variant : {"Chess960", "chess 960", "Fischerandom"}) {
    // The reader cannot settle the castling rights of the FEN tag until it knows the variant, so
    // both orders of the tags must give the same game.
    for (const bool fenFirst : {false, true}) {
      const std::string tag = "[Variant \"" + variant + "\"]\n";
      std::istringstream pgn((fenFirst ? fen + tag : tag + fen) + "\n1. O-O-O O-O *\n");
      // As above, a text that only the callback can clear.
      std::string error = "no game";
      notation::ReadGames(pgn, [&](notation::PgnGame& game, const std::string& e) {
        error = e;
        EXPECT_TRUE(game.IsChess960());
        // White's king is already on c1 and stays there while the rook goes from b1 to d1. Black's
        // king goes from c8 to g8 and its rook from g8 to f8. All rights are then gone, and the
        // two half-moves without a capture or pawn move leave the counters at 2 and 2.
        EXPECT_EQ(game.GetGame().GetFen(), "nr3rkn/pppppppp/8/8/8/8/PPPPPPPP/N1KR2RN w - - 2 2");
        return false;
      });
      EXPECT_EQ(error, "") << variant << (fenFirst ? ", after the FEN tag" : "");
    }
  }
}

// A Variant tag naming another game, before or after the FEN tag, refuses Chess960's rights.
TEST(PositionCheckTest, AnotherVariantRefusesChess960Rights) {
  // The king on c1 makes these rights impossible in the usual game. With no Variant tag such a
  // position would be taken as Chess960; the tag naming another game must prevent that.
  const std::string fen = "[FEN \"nrk3rn/pppppppp/8/8/8/8/PPPPPPPP/NRK3RN w KQkq - 0 1\"]\n";
  const std::string tag = "[Variant \"Standard\"]\n";
  for (const std::string& tags : {tag + fen, fen + tag}) {
    std::istringstream pgn(tags + "\n*\n");
    std::string error;
    notation::ReadGames(pgn, [&](notation::PgnGame&, const std::string& e) {
      error = e;
      return false;
    });
    // Looks for part of the message only, since the line number before it changes with the order
    // of the tags.
    EXPECT_NE(error.find("the FEN tag holds a position that cannot occur: White cannot have the "
                         "right to castle king side"),
              std::string::npos)
        << tags << error;
  }
}

}  // namespace
}  // namespace tarnel::model
