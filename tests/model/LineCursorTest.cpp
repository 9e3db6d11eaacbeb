#include <gtest/gtest.h>

#include <string>

#include "model/LineCursor.hpp"
#include "model/notation/GameText.hpp"
#include "model/notation/San.hpp"

namespace tarnel::model {
namespace {

// 1. e4 e5 (1... c5 2. Nf3) (1... e6) 2. Nf3, the cursor at the start.
class LineCursorTest : public ::testing::Test {
 protected:
  LineCursorTest()
      : Record(std::move(
            notation::ReadPastedText("1. e4 e5 (1... c5 2. Nf3) (1... e6) 2. Nf3 *").Game)),
        G(Record->GetGame()) {
    G.ToStart();
  }

  std::string San() const { return notation::SanOf(G.Current()); }

  std::unique_ptr<notation::PgnGame> Record;
  Game& G;
  LineCursor Cursor;
};

TEST_F(LineCursorTest, StepsAlongTheLineAndChoosesBetweenLinesAtABranch) {
  EXPECT_FALSE(Cursor.Back(G));
  Cursor.ToEnd(G);
  EXPECT_EQ(San(), "Nf3");
  EXPECT_EQ(G.Current().Ply, 3u);
  Cursor.Back(G);
  Cursor.Back(G);
  EXPECT_EQ(San(), "e4");
  Cursor.Forward(G);
  EXPECT_EQ(San(), "e5");
  EXPECT_FALSE(Cursor.OtherLine(G, -1));
  EXPECT_TRUE(Cursor.OtherLine(G, +1));
  EXPECT_EQ(San(), "c5");
  EXPECT_TRUE(Cursor.Forward(G));  // along the variation now
  EXPECT_EQ(San(), "Nf3");
  EXPECT_EQ(G.Current().Ply, 3u);
  EXPECT_FALSE(Cursor.Forward(G));
  Cursor.ToStart(G);
  EXPECT_EQ(G.Current().Ply, 0u);
  Cursor.ToEnd(G);  // the end of the line the user is on
  EXPECT_EQ(notation::SanOf(*G.Current().ParentState), "c5");
  Cursor.Back(G);
  EXPECT_TRUE(Cursor.OtherLine(G, +1));
  EXPECT_EQ(San(), "e6");
  EXPECT_FALSE(Cursor.OtherLine(G, +1));
}

TEST_F(LineCursorTest, ALineKeepsItsEndWhileTheCursorStaysOnIt) {
  const GameState& c5 = *G.Root().NextStates[0]->NextStates[1];
  ASSERT_TRUE(Cursor.ToNode(G, *c5.NextStates[0]));
  Cursor.ToStart(G);
  Cursor.Forward(G);
  Cursor.Forward(G);
  EXPECT_EQ(&G.Current(), &c5);
  // A node off the line: the line is that node's main line now.
  ASSERT_TRUE(Cursor.ToNode(G, *G.Root().NextStates[0]->NextStates[0]));
  Cursor.Back(G);
  Cursor.Forward(G);
  EXPECT_EQ(San(), "e5");
}

TEST_F(LineCursorTest, APlayedMoveAlreadyRecordedIsFollowedAndATakeBackEndsTheLine) {
  Cursor.ToEnd(G);
  Cursor.ToStart(G);
  ASSERT_TRUE(Cursor.Follow(G, ChessMove{Coord("e2"), Coord("e4")}));
  EXPECT_EQ(G.Root().NextStates.size(), 1u);
  EXPECT_FALSE(Cursor.Follow(G, ChessMove{Coord("d7"), Coord("d5")}));
  ASSERT_TRUE(G.Move(Coord("d7"), Coord("d5")));
  Cursor.Played(G);
  EXPECT_EQ(G.Current().ParentState->NextStates.size(), 4u);
  Cursor.TakeBack(G);
  EXPECT_EQ(San(), "e4");
  EXPECT_EQ(G.Current().NextStates.size(), 3u);
  EXPECT_FALSE(Cursor.Forward(G));  // the line ends where the move was taken back
}

// A promotion chosen again joins the line that holds it already.
TEST(LineCursorPromotionTest, APromotionRepeatedJoinsItsLine) {
  Game game("8/4P1k1/8/8/8/8/8/4K3 w - - 0 1");
  LineCursor cursor;
  ASSERT_TRUE(game.Move(Coord("e7"), Coord("e8")));
  game.Promote('q');
  cursor.Played(game);
  cursor.Back(game);
  ASSERT_TRUE(game.Move(Coord("e7"), Coord("e8")));
  game.Promote('q');
  cursor.Played(game);
  EXPECT_EQ(game.Root().NextStates.size(), 1u);
  EXPECT_EQ(notation::SanOf(game.Current()), "e8=Q");
}

}  // namespace
}  // namespace tarnel::model
