#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/notation/GameText.hpp"
#include "model/notation/MoveListEntries.hpp"

namespace tarnel::model::notation {
namespace {

std::unique_ptr<PgnGame> Read(const std::string& text) {
  GameReading reading = ReadPastedText(text);
  EXPECT_TRUE(reading.Game) << reading.Error;
  return std::move(reading.Game);
}

TEST(MoveListEntriesTest, NumbersMovesAndPutsVariationsAndCommentsWhereTheyWereSaid) {
  struct Case {
    const char* pgn;
    const char* list;
  };
  for (const Case& c : std::vector<Case>{
           {"1. e4 e5 2. Nf3 *", "1. e4 e5 2. Nf3"},
           {"{Start} 1. e4 e5 (1... c5 2. Nf3 (2. c3) d6) 2. Nf3 {Develops} Nc6 3. Bb5! a6?! *",
            "{Start} 1. e4 e5 (1... c5 2. Nf3 (2. c3) 2... d6) 2. Nf3 {Develops} 2... Nc6 "
            "3. Bb5! a6?!"},
           {"1. d4 $10 d5 $5 $16 2. c4 $40 $146 *", "1. d4 = d5!? \u00b1 2. c4 \u2192 $146"},
           {"1. e4 {[%csl Ge4] [%cal Gd7d5]} e5 {Solid [%cal Rg1f3]} *", "1. e4 e5 {Solid}"},
           // A comment of commands alone shows nothing and breaks no line.
           {"1. e4 {[%eval 0.25] [%clk 0:05:00]} e5 {Even [%eval 0.1]} *", "1. e4 e5 {Even}"},
           {"1. e4 {[%clk 0:05:00]} d5 {[%clk 0:04:58]} 2. exd5 {[%clk 0:04:57]} Qxd5 "
            "{[%clk 0:04:50]} 3. Nc3 {Book} Qa5 *",
            "1. e4 d5 2. exd5 Qxd5 3. Nc3 {Book} 3... Qa5"},
           {"1. e4 e5 (1... c5 {[%eval 0.3]} 2. Nf3) (1... e6 {[%csl Gd5]} 2. d4) *",
            "1. e4 e5 (1... c5 2. Nf3) (1... e6 2. d4)"},
           {"[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 30\"]\n\n30... Kd7 31. e4 *", "30... Kd7 31. e4"},
       }) {
    const auto game = Read(c.pgn);
    ASSERT_TRUE(game);
    EXPECT_EQ(MoveListText(MoveListEntries(game->GetGame().Root())), c.list) << c.pgn;
  }
}

// In a file the commands are text a reader sees: the export numbers the move after them.
TEST(MoveListEntriesTest, TheExportStillNumbersAMoveAfterAComment) {
  const auto game = Read("1. e4 {[%clk 0:05:00]} d5 *");
  ASSERT_TRUE(game);
  const std::string pgn = PgnText(*game);
  EXPECT_NE(pgn.find("1. e4 {[%clk 0:05:00]} 1... d5 *"), std::string::npos) << pgn;
}

TEST(MoveListEntriesTest, EachMoveNamesItsNodeAndItsDepth) {
  const auto game = Read("1. e4 e5 (1... c5 2. Nf3) 2. Nf3 *");
  const GameState& root = game->GetGame().Root();
  const auto entries = MoveListEntries(root);
  ASSERT_EQ(entries.size(), 7u);  // 1. e4, e5, (, 1... c5, 2. Nf3, ), 2. Nf3
  const GameState* e4 = root.NextStates[0];
  EXPECT_EQ(entries[0].Node, e4);
  EXPECT_EQ(entries[1].Node, e4->NextStates[0]);
  EXPECT_EQ(entries[3].Node, e4->NextStates[1]);
  EXPECT_EQ(entries[3].Depth, 1);
  EXPECT_EQ(entries[2].Node, nullptr);
  EXPECT_EQ(entries[6].Text, "2. Nf3");
  EXPECT_EQ(entries[6].Depth, 0);
}

// A move's score is its own "[%eval ...]" comment's, as the list writes evaluations; a
// comment that only looks like one, or a variation's move without one, gives none.
TEST(MoveListTest, EachAnalysedMoveCarriesItsScore) {
  const auto game = Read(
      "1. e4 {[%eval 0.3,18]} e5 {[%eval -1.2]} (1... c5 {[%eval #-3]}) "
      "2. Nf3 {eval 0.5} Nc6 {[%eval #4] [%clk 0:01:00]} *");
  std::vector<std::string> scores;
  for (const MoveListEntry& entry : MoveListEntries(game->GetGame().Root())) {
    if (entry.Kind == MoveListEntry::MOVE) {
      scores.push_back(entry.Score);
    }
  }
  EXPECT_EQ(scores, (std::vector<std::string>{"+0.30", "-1.20", "#-3", "", "#4"}));
}

}  // namespace
}  // namespace tarnel::model::notation
