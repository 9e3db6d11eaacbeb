#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "TestSupport.hpp"
#include "model/Game.hpp"
#include "model/Perft.hpp"
#include "model/notation/San.hpp"

namespace tarnel::model {
namespace {

const std::string kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Plays moves written as "e2e4 e7e5 ..."; false from the first one refused.
bool Play(Game& game, const std::string& moves) {
  std::istringstream in(moves);
  std::string move;
  while (in >> move) {
    if (!game.Move(move.substr(0, 2), move.substr(2, 2))) {
      ADD_FAILURE() << "refused: " << move;
      return false;
    }
  }
  return true;
}

// The board field of the current position.
std::string BoardField(const Game& game) {
  const std::string fen = game.GetFen();
  return fen.substr(0, fen.find(' '));
}

std::string CastlingField(const Game& game) {
  std::istringstream in(game.GetFen());
  std::string field;
  for (int k = 0; k < 3; ++k) {
    in >> field;
  }
  return field;
}

TEST(GameTest, DoubleStepPassesTheTurnAndSetsTheSkippedSquare) {
  Game game(kStart);
  ASSERT_TRUE(game.Move("e2", "e4"));
  EXPECT_EQ(game.GetFen(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
  const PositionState state = game.GetState();
  EXPECT_EQ(state.ActiveColor, BLACK);
  EXPECT_EQ(state.EnPassant, Coord("e3"));
  EXPECT_TRUE(state.WhiteKingCastling && state.WhiteQueenCastling && state.BlackKingCastling &&
              state.BlackQueenCastling);
  EXPECT_EQ(game.GetPiece("e4").value(), 'P');
  EXPECT_TRUE(game.IsEmpty("e2"));
  EXPECT_FALSE(game.GetPiece("e2"));
  ASSERT_TRUE(game.Move("g8", "f6"));
  EXPECT_FALSE(game.GetState().EnPassant);
}

TEST(GameTest, RefusedMovesLeaveNoTrace) {
  const struct {
    const char* fen;
    const char* src;
    const char* dst;
  } cases[] = {
      {kStart.c_str(), "e7", "e5"},  // not Black's turn
      {kStart.c_str(), "e4", "e5"},  // empty square
      {kStart.c_str(), "e2", "e5"},  // not in the geometry
      // The knight on d2 is pinned by the bishop on b4; the last move left a square on c6.
      {"r1bqk1nr/pppp1ppp/8/4p3/1b1P4/8/PPPN1PPP/R1BQKBNR w KQkq c6 0 1", "d2", "f3"},
      {"8/8/8/3k4/8/3K4/8/8 w - - 0 1", "d3", "d4"},    // next to the other king
      {"4k3/8/8/8/8/8/r7/4K3 w - - 0 1", "e1", "e2"},   // into the rook's rank
      {"4k3/8/8/8/8/8/8/r3K2R w K - 0 1", "e1", "g1"},  // castling out of check
  };
  for (const auto& c : cases) {
    Game game(c.fen);
    const std::string before = game.GetFen();
    const PositionState state = game.GetState();
    EXPECT_FALSE(game.Move(c.src, c.dst)) << c.fen << " " << c.src << c.dst;
    EXPECT_EQ(game.GetFen(), before);
    EXPECT_EQ(game.GetState(), state);
    game.Next();
    EXPECT_EQ(game.GetFen(), before) << "a node was left behind";
  }
}

TEST(GameDeathTest, MovingOntoTheSameSquareBreaksTheContract) {
  Game game(kStart);
  EXPECT_DEATH(game.Move("e2", "e2"), "src != dst \\(Cannot move a piece where src==dst\\)");
}

TEST(GameTest, CastlesBothWaysAndClearsTheRights) {
  Game game("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  ASSERT_TRUE(game.Move("e1", "g1"));
  EXPECT_EQ(BoardField(game), "r3k2r/8/8/8/8/8/8/R4RK1");
  EXPECT_EQ(CastlingField(game), "kq");
  ASSERT_TRUE(game.Move("e8", "c8"));
  EXPECT_EQ(BoardField(game), "2kr3r/8/8/8/8/8/8/R4RK1");
  EXPECT_EQ(CastlingField(game), "-");
}

TEST(GameTest, CornerMovesAndCapturesEndThatCornersRight) {
  Game rookMove("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  ASSERT_TRUE(rookMove.Move("h1", "h2"));
  EXPECT_EQ(CastlingField(rookMove), "Qkq");

  Game capture(kStart);
  ASSERT_TRUE(Play(capture, "g2g3 b7b5 f1g2 h7h6 g2a8"));
  EXPECT_EQ(CastlingField(capture), "KQk");

  Game rookTrade("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  ASSERT_TRUE(rookTrade.Move("h1", "h8"));
  EXPECT_EQ(CastlingField(rookTrade), "Qq");
}

TEST(GameTest, EnPassantRemovesThePawnThatDoubleStepped) {
  Game game("4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1");
  ASSERT_TRUE(game.Move("e2", "e4"));
  ASSERT_TRUE(game.Move("d4", "e3"));
  EXPECT_EQ(BoardField(game), "4k3/8/8/8/8/4p3/8/4K3");

  Game white("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
  ASSERT_TRUE(white.Move("d7", "d5"));
  ASSERT_TRUE(white.Move("e5", "d6"));
  EXPECT_EQ(BoardField(white), "4k3/8/3P4/8/8/8/8/4K3");
}

TEST(GameTest, CountersFollowTheRules) {
  struct Case {
    const char* moves;
    const char* counters;  // the last two fields of the text
  };
  const Case cases[] = {
      {"e2e4", "0 1"},
      {"e2e4 e7e5 g1f3", "1 2"},
      {"e2e4 e7e5 g1f3 b8c6 f1b5 a7a6", "0 4"},  // a pawn move resets the clock
      {"g1f3 g8f6 f3g1 f6g8", "4 3"},
      {"e2e4 d7d5 e4d5 d8d5", "0 3"},  // so do captures
  };
  for (const Case& c : cases) {
    Game game(kStart);
    ASSERT_TRUE(Play(game, c.moves));
    const std::string fen = game.GetFen();
    EXPECT_EQ(fen.substr(fen.rfind(' ', fen.rfind(' ') - 1) + 1), c.counters) << c.moves;
  }
  Game game(kStart);
  ASSERT_TRUE(Play(game, "e2e4 e7e5 g1f3"));
  game.Previous();
  EXPECT_EQ(game.GetFen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2");
}

TEST(GameTest, FoolsMateIsFoundAndLeavesEverythingAsItWas) {
  Game game(kStart);
  ASSERT_TRUE(Play(game, "f2f3 e7e5 g2g4 d8h4"));
  const std::string mated = game.GetFen();
  EXPECT_TRUE(game.IsCheckMate(WHITE));
  EXPECT_FALSE(game.IsCheckMate(BLACK));
  EXPECT_FALSE(game.IsStaleMate(WHITE));  // in check
  EXPECT_FALSE(game.IsStaleMate(BLACK));
  EXPECT_EQ(game.GetFen(), mated);
  EXPECT_EQ(game.GetState().ActiveColor, WHITE);
  game.Next();
  EXPECT_EQ(game.GetFen(), mated);  // no trial node left behind
  game.Previous();
  EXPECT_EQ(BoardField(game), "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR");
}

TEST(GameTest, MateTestsOfTheSideNotToMove) {
  Game game(kStart);
  ASSERT_TRUE(game.Move("e2", "e4"));
  const PositionState state = game.GetState();
  EXPECT_FALSE(game.IsStaleMate(WHITE));
  EXPECT_EQ(game.GetState(), state);
  EXPECT_EQ(BoardField(game), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
}

TEST(GameTest, StaleMates) {
  const struct {
    const char* fen;
    COLOR side;
    bool stalemate;
  } cases[] = {
      {"k7/8/1Q6/8/8/8/8/7K b - - 0 1", BLACK, true},
      {"k7/8/1Q6/8/8/8/8/7K b - - 0 1", WHITE, false},
      {"k7/P7/K7/8/8/8/8/8 b - - 0 1", BLACK, true},
      {"8/8/8/8/8/8/8/4K3 b - - 0 1", BLACK, true},  // no piece at all
      {kStart.c_str(), WHITE, false},
  };
  for (const auto& c : cases) {
    Game game(c.fen);
    EXPECT_EQ(game.IsStaleMate(c.side), c.stalemate) << c.fen << " " << c.side;
    EXPECT_EQ(game.GetFen(), c.fen);
  }
  Game kingless("8/8/8/8/8/8/8/q3K3 b - - 0 1");
  EXPECT_FALSE(kingless.IsCheckMate(BLACK));
}

TEST(GameTest, ThreefoldRepetitionAlongTheLine) {
  Game game(kStart);
  ASSERT_TRUE(Play(game, "g1f3 g8f6 f3g1 f6g8"));
  EXPECT_FALSE(game.IsDrawByThreefold());
  ASSERT_TRUE(Play(game, "g1f3 g8f6 f3g1"));
  EXPECT_FALSE(game.IsDrawByThreefold());
  ASSERT_TRUE(Play(game, "f6g8"));
  const std::string third = game.GetFen();
  EXPECT_TRUE(game.IsDrawByThreefold());
  EXPECT_EQ(game.GetFen(), third);
  game.Previous();
  EXPECT_EQ(BoardField(game), "rnbqkb1r/pppppppp/5n2/8/8/8/PPPPPPPP/RNBQKBNR");
}

// An en passant square makes a position of its own only where a pawn may take there.
TEST(GameTest, ThreefoldSeesAnEnPassantSquareOnlyWhereItCounts) {
  Game idle(kStart);
  ASSERT_TRUE(Play(idle, "e2e4 g8f6 g1f3 f6g8 f3g1 g8f6 g1f3 f6g8"));
  EXPECT_FALSE(idle.IsDrawByThreefold());
  ASSERT_TRUE(Play(idle, "f3g1"));  // the position after e4 a third time, black to move
  EXPECT_TRUE(idle.IsDrawByThreefold());

  Game usable("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
  ASSERT_TRUE(Play(usable, "d7d5 e1e2 e8e7 e2e1 e7e8 e1e2 e8e7 e2e1 e7e8"));
  EXPECT_FALSE(usable.IsDrawByThreefold());  // e5xd6 was possible the first time
  ASSERT_TRUE(Play(usable, "e1e2 e8e7 e2e1 e7e8"));
  EXPECT_TRUE(usable.IsDrawByThreefold());
}

TEST(GameTest, ThreefoldCountsOnlyTheCurrentLine) {
  Game game(kStart);
  ASSERT_TRUE(Play(game, "g1f3 g8f6 f3g1 f6g8"));
  for (int k = 0; k < 4; ++k) {
    game.Previous();
  }
  ASSERT_TRUE(Play(game, "b1c3 g8f6 c3b1 f6g8"));  // the start again, on a second branch
  EXPECT_FALSE(game.IsDrawByThreefold());
}

TEST(GameTest, PromotionCompletesTheWaitingMove) {
  Game game("8/4P3/8/8/8/8/k7/4K3 w - - 0 1");
  ASSERT_TRUE(game.Move("e7", "e8"));
  EXPECT_EQ(game.GetNextPromotingPawn(), Coord("e8"));
  game.Promote('n');
  EXPECT_EQ(game.GetPiece("e8").value(), 'N');
  EXPECT_FALSE(game.GetNextPromotingPawn());
  EXPECT_EQ(game.GetState().ActiveColor, BLACK);
  EXPECT_EQ(notation::SanOf(game.Current()), "e8=N");
  EXPECT_EQ(game.Current().Move, (ChessMove{"e7", "e8", 'n'}));
  EXPECT_EQ(game.GetFen(), "4N3/8/8/8/8/8/k7/4K3 b - - 0 1");
  game.Previous();
  EXPECT_EQ(game.GetPiece("e7").value(), 'P');
  game.Next();
  EXPECT_EQ(game.GetPiece("e8").value(), 'N');

  Game black("4k3/8/8/8/8/8/1p6/4K3 b - - 0 1");
  ASSERT_TRUE(black.Move("b2", "b1"));
  black.Promote('Q');
  EXPECT_EQ(black.GetPiece("b1").value(), 'q');
  EXPECT_EQ(notation::SanOf(black.Current()), "b1=Q+");
  black.Promote('r');  // nothing waits any more
  EXPECT_EQ(black.GetPiece("b1").value(), 'q');
}

TEST(GameTest, StartsEmptyFromAnInvalidText) {
  test::LogCapture log;
  Game game("8/8/8 w - - 0 1");
  EXPECT_EQ(game.GetState(), PositionState());
  for (short i = 0; i < 8; ++i) {
    for (short j = 0; j < 8; ++j) {
      EXPECT_TRUE(game.IsEmpty(Coord(i, j)));
    }
  }
  EXPECT_EQ(game.GetFen(), "8/8/8/8/8/8/8/8 w - - 0 0");
  EXPECT_EQ(log.Text(),
            "Invalid FEN used in Fen class constructor: 8/8/8 w - - 0 1\n"
            "Can't build board: Wrong number of row in the board field\n");
}

ChessMove Lan(const std::string& text) {
  ChessMove move{text.substr(0, 2), text.substr(2, 2), text.size() > 4 ? text[4] : '\0'};
  return move;
}

TEST(GameTest, ListsTheLegalMovesAndDestinations) {
  Game game(kStart);
  EXPECT_EQ(game.LegalMoves().size(), 20u);
  EXPECT_TRUE(game.LegalDestinations("e7").empty());  // Black is not to move
  EXPECT_TRUE(game.LegalDestinations("e4").empty());
  Game promotion("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
  int promotions = 0;
  for (const ChessMove& move : promotion.LegalMoves()) {
    promotions += move.Promotion != 0 ? 1 : 0;
  }
  EXPECT_EQ(promotions, 4);
}

struct DestinationCase {
  std::string fen;
  const char* from;
  const char* squares;  // in board order, rank 8 first
};

// How each piece moves, what blocks it, what it takes, and the squares the king castles to.
TEST(GameTest, EachPieceReachesTheSquaresTheRulesGiveIt) {
  const DestinationCase cases[] = {
      {kStart, "g1", "f3 h3"},
      {kStart, "e2", "e4 e3"},
      {kStart, "a1", ""},
      {"4k3/8/8/8/3B4/8/8/K7 w - - 0 1", "d4", "h8 a7 g7 b6 f6 c5 e5 c3 e3 b2 f2 g1"},
      {"4k3/8/8/8/8/8/8/R6K w - - 0 1", "a1", "a8 a7 a6 a5 a4 a3 a2 b1 c1 d1 e1 f1 g1"},
      {"4k3/8/8/n7/8/8/8/R6K w - - 0 1", "a1", "a5 a4 a3 a2 b1 c1 d1 e1 f1 g1"},
      {"7k/8/8/8/8/8/1p6/Q6K w - - 0 1", "a1", "a8 a7 a6 a5 a4 a3 a2 b2 b1 c1 d1 e1 f1 g1"},
      {"4k3/8/8/8/3n4/8/8/K7 b - - 0 1", "d4", "c6 e6 b5 f5 b3 f3 c2 e2"},
      {"4k3/8/8/8/8/8/1pp5/N3K3 w - - 0 1", "a1", "b3 c2"},  // jumps, and takes
      {"8/8/8/8/4k3/8/8/K7 b - - 0 1", "e4", "d5 e5 f5 d4 f4 d3 e3 f3"},
      {"4k3/8/8/8/8/4n3/4P3/4K3 w - - 0 1", "e2", ""},
      {"4k3/8/8/8/4n3/8/4P3/4K3 w - - 0 1", "e2", "e3"},
      {"4k3/8/3n4/4P3/8/8/8/4K3 w - - 0 1", "e5", "d6 e6"},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6 e6"},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "e5", "e6"},
      {"4k3/8/4n3/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6"},
      {"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "d4", "d3 e3"},
      {"4k3/p7/8/8/8/8/8/4K3 b - - 0 1", "a7", "a6 a5"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "d2 e2 f2 c1 d1 f1 g1"},
      {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "e8", "c8 d8 f8 g8 d7 e7 f7"},
      // A piece tied to its king by a pin moves only along the pin.
      {"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "e2", ""},
      {"4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", "e2", "e7 e6 e5 e4 e3"},
  };
  for (const DestinationCase& c : cases) {
    Game game(c.fen);
    EXPECT_EQ(test::SquaresText(game.LegalDestinations(c.from)), c.squares)
        << c.fen << " from " << c.from;
  }
}

struct CastlingCase {
  const char* fen;
  const char* from;
  const char* to;
  bool legal;
};

// A position that allows castling, then each condition failing on its own.
TEST(GameTest, CastlingNeedsEveryCondition) {
  const CastlingCase cases[] = {
      {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", true},
      {"4k3/8/8/8/8/8/8/4K2R w - - 0 1", "e1", "g1", false},    // no right
      {"4k3/8/8/8/8/8/8/4K2R w Q - 0 1", "e1", "g1", false},    // the other wing's right
      {"4k3/8/8/8/8/8/8/4KN1R w K - 0 1", "e1", "g1", false},   // f1 occupied
      {"4k3/8/8/8/8/8/8/4K1NR w K - 0 1", "e1", "g1", false},   // g1 occupied
      {"4k3/8/8/8/8/8/5r2/4K2R w K - 0 1", "e1", "g1", false},  // f1 attacked
      {"4k3/8/8/8/8/8/6r1/4K2R w K - 0 1", "e1", "g1", false},  // g1 attacked
      {"4k3/8/8/8/8/8/7r/4K2R w K - 0 1", "e1", "g1", true},    // only h1 attacked
      {"4r1k1/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", false},  // in check
      {"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1", "c1", true},
      {"4k3/8/8/8/8/8/1r6/R3K3 w Q - 0 1", "e1", "c1", true},   // only b1 attacked
      {"4k3/8/8/8/8/8/3r4/R3K3 w Q - 0 1", "e1", "c1", false},  // d1 attacked
      {"4k3/8/8/8/8/8/2r5/R3K3 w Q - 0 1", "e1", "c1", false},  // c1 attacked
      {"4k3/8/8/8/8/8/8/RN2K3 w Q - 0 1", "e1", "c1", false},   // b1 occupied
      {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "e8", "c8", true},
      {"r3k2r/8/8/8/8/8/8/4K3 b KQ - 0 1", "e8", "g8", false},  // White's rights
      {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "h1", true},     // onto the rook
      {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "h1", "f1", true},     // a rook's move, no more
  };
  for (const CastlingCase& c : cases) {
    Game game(c.fen);
    EXPECT_EQ(game.Move(c.from, c.to), c.legal) << c.fen << " " << c.from << "-" << c.to;
    if (c.legal && std::string(c.from) != "h1") {
      EXPECT_EQ(notation::SanOf(game.Current()).substr(0, 3), "O-O") << c.fen;
    }
  }
}

// A black pawn on rank 1 or a white pawn on rank 8, the lowest file first.
TEST(GameTest, FindsThePawnWaitingToPromote) {
  const struct {
    const char* fen;
    const char* square;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", ""},
      {"2P5/8/8/8/8/8/8/5p2 w - - 0 1", "c8"},
      {"3P4/8/8/8/8/8/8/3p4 w - - 0 1", "d1"},
      {"8/8/8/8/8/8/8/P6p w - - 0 1", "h1"},  // pawns on their own first ranks wait for nothing
  };
  for (const auto& c : cases) {
    Game game(c.fen);
    const boost::optional<Coord> pawn = game.GetNextPromotingPawn();
    EXPECT_EQ(pawn ? pawn->GetXY() : "", c.square) << c.fen;
  }
}

TEST(GameTest, PlayTakesAWholeMovePromotionIncluded) {
  Game game("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_FALSE(game.Play(Lan("b7b8")));   // a promotion needs its piece
  EXPECT_FALSE(game.Play(Lan("e1e2q")));  // and no other move takes one
  EXPECT_FALSE(game.Play(Lan("b7b8k")));
  EXPECT_FALSE(game.Play(Lan("e8e7")));  // not Black's turn
  EXPECT_FALSE(game.Play(Lan("e1e1")));
  EXPECT_TRUE(game.Root().NextStates.empty());
  ASSERT_TRUE(game.Play(Lan("b7b8R")));
  EXPECT_EQ(game.GetFen(), "1R2k3/8/8/8/8/8/8/4K3 b - - 0 1");
  EXPECT_EQ(notation::SanOf(game.Current()), "b8=R+");
  EXPECT_EQ(game.Current().Move, Lan("b7b8r"));
  EXPECT_FALSE(game.GetNextPromotingPawn());
}

// Main line e4 e5 Nf3, with 1... c5 as a variation.
TEST(GameTest, CursorMovesOverTheTree) {
  Game game(kStart);
  ASSERT_TRUE(Play(game, "e2e4 e7e5 g1f3"));
  const GameState& end = game.Current();
  EXPECT_EQ(game.Depth(), 3u);
  ASSERT_TRUE(game.ToParent());
  ASSERT_TRUE(game.ToParent());
  ASSERT_TRUE(Play(game, "c7c5"));
  const GameState& sicilian = game.Current();
  ASSERT_TRUE(game.ToParent());
  ASSERT_EQ(game.Current().NextStates.size(), 2u);
  EXPECT_FALSE(game.ToChild(2));
  ASSERT_TRUE(game.ToChild(1));
  EXPECT_EQ(&game.Current(), &sicilian);
  EXPECT_EQ(notation::SanOf(game.Current()), "c5");
  EXPECT_EQ(notation::SanOf(*game.Current().ParentState), "e4");

  game.ToStart();
  EXPECT_EQ(game.GetFen(), kStart);
  EXPECT_EQ(game.Depth(), 0u);
  game.ToLineEnd();
  EXPECT_EQ(&game.Current(), &end);
  EXPECT_EQ(game.GetState().ActiveColor, BLACK);
  ASSERT_TRUE(game.ToNode(sicilian));
  EXPECT_EQ(BoardField(game), "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR");

  Game other(kStart);
  EXPECT_FALSE(other.ToNode(sicilian));
  EXPECT_EQ(other.GetFen(), kStart);

  game.TakeBack();
  EXPECT_EQ(game.Current().NextStates.size(), 1u);
  EXPECT_EQ(game.GetState().ActiveColor, BLACK);
  game.ToStart();
  EXPECT_FALSE(game.ToParent());
}

struct ResultCase {
  const char* what;
  std::string fen;
  const char* moves;
  GameResult result;
};

const char* const kDraw = "1/2-1/2";
const char* const kKnightDance = "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8";

const ResultCase kResultCases[] = {
    {"fool's mate", kStart, "f2f3 e7e5 g2g4 d8h4", {"0-1", CHECKMATE}},
    {"back rank mate", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", {"1-0", CHECKMATE}},
    {"stale-mate", "k7/8/8/1Q6/8/8/8/7K w - - 0 1", "b5b6", {kDraw, STALEMATE}},
    {"going on", kStart, "e2e4", {"*", NOT_OVER}},
    {"threefold", kStart, kKnightDance, {kDraw, THREEFOLD_REPETITION}},
    {"twofold", kStart, "g1f3 g8f6 f3g1 f6g8", {"*", NOT_OVER}},
    // The first position has e3 as its en passant square, but no pawn can take there: it is
    // the same position as the two after it.
    {"repetition over an unusable en passant square",
     kStart,
     "e2e4 g8f6 g1f3 f6g8 f3g1 g8f6 g1f3 f6g8 f3g1",
     {kDraw, THREEFOLD_REPETITION}},
    // The pawn on f4 is pinned to its king: the first position is the same as the others.
    {"repetition over an en passant square of a pinned pawn",
     "5k1n/8/8/8/5p2/8/4P3/1N2KR2 w - - 0 1",
     "e2e4 h8g6 b1c3 g6h8 c3b1 h8g6 b1c3 g6h8 c3b1",
     {kDraw, THREEFOLD_REPETITION}},
    // Here the pawn on f4 could take on e3, so the first position counts on its own.
    {"a usable en passant square",
     "4k3/8/8/8/5p2/8/4P3/4K3 w - - 0 1",
     "e2e4 e8d8 e1d1 d8e8 d1e1 e8d8 e1d1 d8e8 d1e1",
     {"*", NOT_OVER}},
    {"fifty moves", "4k3/8/8/8/8/8/8/R3K3 w - - 99 80", "a1a2", {kDraw, FIFTY_MOVE_RULE}},
    {"ninety-nine half-moves", "4k3/8/8/8/8/8/8/R3K3 w - - 98 80", "a1a2", {"*", NOT_OVER}},
    {"mate on the hundredth half-move",
     "6k1/5ppp/8/8/8/8/8/R5K1 w - - 99 80",
     "a1a8",
     {"1-0", CHECKMATE}},
    {"king against king", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "", {kDraw, INSUFFICIENT_MATERIAL}},
    {"a knight", "4k3/8/8/8/8/8/8/4KN2 w - - 0 1", "", {kDraw, INSUFFICIENT_MATERIAL}},
    {"a bishop", "4kb2/8/8/8/8/8/8/4K3 w - - 0 1", "", {kDraw, INSUFFICIENT_MATERIAL}},
    {"bishops on one colour",
     "4kb2/8/8/2B5/8/8/8/4K3 w - - 0 1",
     "",
     {kDraw, INSUFFICIENT_MATERIAL}},
    {"bishops on both colours", "4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1", "", {"*", NOT_OVER}},
    {"two knights", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "", {"*", NOT_OVER}},
    {"a knight each", "4kn2/8/8/8/8/8/8/4KN2 w - - 0 1", "", {"*", NOT_OVER}},
    {"a pawn", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "", {"*", NOT_OVER}},
    {"captured down to a king each",
     "4k3/8/8/8/8/8/3q4/4K3 w - - 0 1",
     "e1d2",
     {kDraw, INSUFFICIENT_MATERIAL}},
};

TEST(GameTest, ResultsByTheRules) {
  for (const ResultCase& c : kResultCases) {
    Game game(c.fen);
    ASSERT_TRUE(Play(game, c.moves)) << c.what;
    const std::string before = game.GetFen();
    const GameResult result = game.Result();
    EXPECT_EQ(result.Text, c.result.Text) << c.what;
    EXPECT_EQ(result.Reason, c.result.Reason) << c.what;
    EXPECT_EQ(game.GetFen(), before) << c.what;
  }
}

TEST(GameTest, EnPassantSquareOfATextIsTakenOnlyFromAPawn) {
  // The text names e6, but no black pawn stands on e5 to be taken.
  Game game("4k3/8/8/3P4/8/8/8/4K3 w - e6 0 1");
  EXPECT_FALSE(game.Move("d5", "e6"));
  EXPECT_EQ(game.GetFen(), "4k3/8/8/3P4/8/8/8/4K3 w - e6 0 1");
}

}  // namespace
}  // namespace tarnel::model

namespace tarnel::model {
namespace {

// Leaves counted through the game's own operations: list, play, take back.
std::uint64_t GameLeaves(Game& game, int depth) {
  if (depth == 0) {
    return 1;
  }
  std::uint64_t leaves = 0;
  for (const ChessMove& move : game.LegalMoves()) {
    EXPECT_TRUE(game.Play(move)) << move;
    leaves += GameLeaves(game, depth - 1);
    game.TakeBack();
  }
  return leaves;
}

// Playing, recording and rebuilding the position from the history keep the rules of the
// move generator: castling of both kinds, en passant, promotions, pins.
TEST(GameTest, PlayingAndTakingBackAgreesWithPerft) {
  const char* const fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9",
      "nnrkrbbq/pppp2pp/8/4pp2/4P3/P7/1PPPBPPP/NNKRR1BQ w c - 0 9",
  };
  for (const char* fen : fens) {
    Game game(fen);
    EXPECT_EQ(GameLeaves(game, 3), Perft(fen, 3)) << fen;
    EXPECT_EQ(game.GetFen(), Fen(fen).GetCanonical());  // the position is written anew
  }
}

}  // namespace
}  // namespace tarnel::model

namespace tarnel::model {
namespace {

// A position text may name an en passant square on the first or last row.
TEST(GameTest, AnEnPassantSquareNoPawnCanSkip) {
  for (const char* fen : {"4k3/8/8/8/8/8/8/R3K3 w Q e1 0 1", "4k3/8/8/8/8/8/8/4K3 b - e8 0 1"}) {
    Game game(fen);
    EXPECT_FALSE(game.LegalMoves().empty()) << fen;
  }
}

}  // namespace
}  // namespace tarnel::model
