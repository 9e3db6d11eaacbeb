/*
 * Checks what each piece can reach by its own movement, with no board and so no other pieces
 * involved. Pieces are mostly built from their FEN letter, whose case gives the colour, then asked
 * for rays, a path or a yes or no on one move. Helpers turn the answers into text, so the order of
 * rays and squares is part of what is compared.
 */
#include <gtest/gtest.h>

#include "TestSupport.hpp"
#include "model/Fen.hpp"
#include "model/pieces/Bishop.hpp"
#include "model/pieces/King.hpp"
#include "model/pieces/Knight.hpp"
#include "model/pieces/Pawn.hpp"
#include "model/pieces/Queen.hpp"
#include "model/pieces/Rook.hpp"

namespace tarnel::model {
namespace {

using test::PathText;
using test::RaysText;

// In the expected text a bar parts two rays and a space parts two squares; a piece with no move
// gives an empty text.
struct RaysCase {
  char letter;
  const char* square;
  const char* rays;
};

TEST(PiecesTest, RaysComeInTheirOrder) {
  // Order is not always distance. Bishop rays run outwards, but a rook has one list for its file
  // and one for its rank, each starting at an edge and skipping its own square: d4 gives d8 down
  // to d1 without d4. A pawn's double step comes first and only from its starting rank.
  const RaysCase cases[] = {
      {'B', "d4", "c5 b6 a7|e5 f6 g7 h8|c3 b2 a1|e3 f2 g1"},
      {'b', "a1", "b2 c3 d4 e5 f6 g7 h8"},
      {'R', "a1", "a8 a7 a6 a5 a4 a3 a2|b1 c1 d1 e1 f1 g1 h1"},
      {'r', "d4", "d8 d7 d6 d5 d3 d2 d1|a4 b4 c4 e4 f4 g4 h4"},
      {'Q', "a1", "b2 c3 d4 e5 f6 g7 h8|a8 a7 a6 a5 a4 a3 a2|b1 c1 d1 e1 f1 g1 h1"},
      {'K', "e1", "e2|d1|f1|d2|f2"},
      {'k', "e4", "e5|e3|d4|f4|d5|f5|d3|f3"},
      {'N', "g1", "f3|h3|e2"},
      {'n', "d4", "c6|e6|b5|b3|c2|e2|f5|f3"},
      {'P', "e2", "e4|d3|f3|e3"},
      {'P', "e3", "d4|f4|e4"},
      {'P', "a2", "a4|b3|a3"},
      {'P', "h7", "g8|h8"},
      {'P', "c8", ""},
      {'p', "e7", "e5|d6|f6|e6"},
      {'p', "h2", "g1|h1"},
      {'p', "b1", ""},
  };
  for (const RaysCase& c : cases) {
    EXPECT_EQ(RaysText(Fen::CreatePiece(c.letter)->GetLegalMoves(c.square)), c.rays)
        << c.letter << " on " << c.square;
  }
}

// A path includes both end squares, and "none" stands for no path.
struct PathCase {
  char letter;
  const char* src;
  const char* dst;
  const char* path;
};

TEST(PiecesTest, PathsRunFromSourceToTarget) {
  // Pawns have a path only for a diagonal step forward, so e2-e3 gives none although the rays hold
  // e3. A knight's path is just its two ends.
  const PathCase cases[] = {
      {'B', "c1", "h6", "c1 d2 e3 f4 g5 h6"},
      {'B', "c1", "c3", "none"},
      {'b', "h8", "a1", "h8 g7 f6 e5 d4 c3 b2 a1"},
      {'R', "a1", "a4", "a1 a2 a3 a4"},
      {'R', "a1", "h1", "a1 b1 c1 d1 e1 f1 g1 h1"},
      {'R', "a4", "a1", "a4 a3 a2 a1"},
      {'R', "a1", "b2", "none"},
      {'Q', "a1", "a4", "a1 a2 a3 a4"},
      {'Q', "a4", "a1", "a4 a3 a2 a1"},
      {'Q', "a1", "b2", "a1 b2"},
      {'Q', "a1", "b3", "none"},
      {'K', "e1", "g1", "none"},
      {'K', "e1", "f2", "e1 f2"},
      {'N', "g1", "f3", "g1 f3"},
      {'N', "g1", "g3", "none"},
      {'P', "e2", "d3", "e2 d3"},
      {'P', "e2", "f3", "e2 f3"},
      {'P', "e2", "e3", "none"},
      {'P', "e2", "e4", "none"},
      {'P', "e2", "d1", "none"},
      {'p', "d5", "c4", "d5 c4"},
      {'p', "d5", "e6", "none"},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(PathText(Fen::CreatePiece(c.letter)->GetPath(c.src, c.dst)), c.path)
        << c.letter << " " << c.src << "-" << c.dst;
  }
}

// The pawn may go e2-d3 with nothing there to take, since occupancy is not known here.
TEST(PiecesTest, LegalMovesAreGeometryOnly) {
  const PPiece pawn = Fen::CreatePiece('P');
  EXPECT_TRUE(pawn->IsLegalMove("e2", "e4"));
  EXPECT_TRUE(pawn->IsLegalMove("e2", "d3"));
  EXPECT_FALSE(pawn->IsLegalMove("e3", "e5"));
  EXPECT_FALSE(pawn->IsLegalMove("e2", "e1"));
  EXPECT_TRUE(Fen::CreatePiece('r')->IsLegalMove("h8", "h1"));
  EXPECT_FALSE(Fen::CreatePiece('n')->IsLegalMove("b8", "b6"));
}

TEST(PiecesTest, LettersValuesAndColours) {
  const struct {
    PPiece piece;
    char name;
    short value;
    COLOR color;
  } cases[] = {
      {std::make_shared<King>(WHITE), 'K', 0, WHITE},
      {std::make_shared<Queen>(BLACK), 'q', 3, BLACK},
      {std::make_shared<Rook>(WHITE), 'R', 5, WHITE},
      {std::make_shared<Bishop>(BLACK), 'b', 3, BLACK},
      {std::make_shared<Knight>(WHITE), 'N', 3, WHITE},
      {std::make_shared<Pawn>(BLACK), 'p', 1, BLACK},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.piece->GetName(), c.name);
    EXPECT_EQ(c.piece->GetValue(), c.value) << c.name;
    EXPECT_EQ(c.piece->GetColor(), c.color) << c.name;
  }
  // IsA ignores the letter's case and the piece's colour: a black queen answers to 'Q' and a white
  // king to 'k'.
  EXPECT_TRUE(std::make_shared<Queen>(BLACK)->IsA('Q'));
  EXPECT_TRUE(std::make_shared<King>(WHITE)->IsA('k'));
  EXPECT_FALSE(std::make_shared<King>(BLACK)->IsA('q'));
}

// The geometry's contract: never off the board, never the piece's own square.
TEST(PiecesTest, RaysNeverHoldTheSourceSquare) {
  // Looping over a std::string leaves out the null that ends the literal, which would otherwise
  // reach CreatePiece as a letter.
  for (char letter : std::string("KQRBNPkqrbnp")) {
    const PPiece piece = Fen::CreatePiece(letter);
    for (short i = 0; i < 8; ++i) {
      for (short j = 0; j < 8; ++j) {
        for (const vCoord& ray : piece->GetLegalMoves(Coord(i, j))) {
          // A direction with no squares must be left out, not returned as an empty ray.
          EXPECT_FALSE(ray.empty()) << letter;
          for (const Coord& square : ray) {
            EXPECT_NE(square, Coord(i, j)) << letter;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tarnel::model
