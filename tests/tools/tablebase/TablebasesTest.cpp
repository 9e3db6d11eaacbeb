#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Fen.hpp"
#include "support/TempDirectory.hpp"
#include "tools/tablebase/Tablebases.hpp"

namespace tarnel {
namespace {

using model::DistanceKind;
using model::TablebaseOutcome;

// The 3-piece tables of Debian's gaviotatb package, in the fourth compression scheme.
const char* const kGaviotaFolder = "/usr/share/gaviotatb/gtb4";

model::Position PositionOf(const std::string& fen) { return model::Fen(fen).GetPosition(); }

class GaviotaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string problem;
    Tables = GaviotaTables::Open(kGaviotaFolder, &problem).release();
    ASSERT_NE(Tables, nullptr) << problem;
  }
  static void TearDownTestSuite() {
    delete Tables;
    Tables = nullptr;
  }
  static GaviotaTables* Tables;
};

GaviotaTables* GaviotaTest::Tables = nullptr;

struct KnownResult {
  const char* Fen;
  TablebaseOutcome Outcome;
  int Plies;  // to mate; 0 for a draw
  const char* Text;
};

TEST_F(GaviotaTest, KnownEndingsHaveTheirResultsAndTheBestMoveKeepsIt) {
  const KnownResult cases[] = {
      // Mates in one with queen and rook, and the same with the colours turned over.
      {"k7/8/1K6/8/8/8/7Q/8 w - - 0 1", TablebaseOutcome::WIN, 1, "Win, mate in 1"},
      {"k7/8/1K6/8/8/8/8/7R w - - 0 1", TablebaseOutcome::WIN, 1, "Win, mate in 1"},
      {"8/7q/8/8/8/1k6/8/K7 b - - 0 1", TablebaseOutcome::WIN, 1, "Win, mate in 1"},
      // The defender to move before the mate in one.
      {"k7/8/1K6/8/8/8/8/7R b - - 0 1", TablebaseOutcome::LOSS, 2, "Loss, mated in 1"},
      // King and pawn: the king on the sixth ahead of its pawn wins whoever moves; pushed to
      // the seventh, the pawn wins only with its side to move (else stalemate); a rook's pawn
      // with the defending king in front draws.
      {"4k3/8/4K3/4P3/8/8/8/8 w - - 0 1", TablebaseOutcome::WIN, 0, nullptr},
      {"4k3/8/4K3/4P3/8/8/8/8 b - - 0 1", TablebaseOutcome::LOSS, 0, nullptr},
      {"4k3/4P3/4K3/8/8/8/8/8 w - - 0 1", TablebaseOutcome::WIN, 0, nullptr},
      {"4k3/4P3/4K3/8/8/8/8/8 b - - 0 1", TablebaseOutcome::DRAW, 0, "Draw"},
      {"k7/8/K7/P7/8/8/8/8 w - - 0 1", TablebaseOutcome::DRAW, 0, "Draw"},
      // A lone minor piece draws.
      {"8/8/3k4/8/8/3KB3/8/8 w - - 0 1", TablebaseOutcome::DRAW, 0, "Draw"},
      {"8/8/3k4/8/8/3KN3/8/8 b - - 0 1", TablebaseOutcome::DRAW, 0, "Draw"},
      // Ended by the rules: stalemate, and mated.
      {"k7/8/1QK5/8/8/8/8/8 b - - 0 1", TablebaseOutcome::DRAW, 0, "Draw"},
      {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", TablebaseOutcome::LOSS, 0, "Loss, mated in 0"},
  };
  for (const auto& known : cases) {
    SCOPED_TRACE(known.Fen);
    const auto probed = Tables->ProbeMoves(PositionOf(known.Fen));
    ASSERT_TRUE(probed.has_value());
    EXPECT_EQ(probed->Position.Outcome, known.Outcome);
    if (known.Plies > 0) {
      EXPECT_EQ(probed->Position.Distance, DistanceKind::MATE);
      EXPECT_EQ(probed->Position.Plies, known.Plies);
    }
    if (known.Text != nullptr) {
      EXPECT_EQ(model::ResultText(probed->Position), known.Text);
    }
    if (!probed->Moves.empty()) {
      EXPECT_EQ(probed->Moves.front().Result, probed->Position);
    }
  }
}

TEST_F(GaviotaTest, EveryMoveHasItsOwnResult) {
  // Qh8 mates; Qb8+ lets the king take; Qc7 stalemates; the queen kept far away wins later.
  const auto probed = Tables->ProbeMoves(PositionOf("k7/8/1K6/8/8/8/7Q/8 w - - 0 1"));
  ASSERT_TRUE(probed.has_value());
  auto resultOf = [&](const char* from, const char* to) {
    for (const auto& move : probed->Moves) {
      if (move.Move.From == model::Coord(from) && move.Move.To == model::Coord(to)) {
        return move.Result;
      }
    }
    ADD_FAILURE() << "no move " << from << to;
    return model::TablebaseResult{};
  };
  EXPECT_EQ(resultOf("h2", "h8"),
            (model::TablebaseResult{TablebaseOutcome::WIN, DistanceKind::MATE, 1}));
  EXPECT_EQ(resultOf("h2", "b8").Outcome, TablebaseOutcome::DRAW);
  EXPECT_EQ(resultOf("h2", "c7").Outcome, TablebaseOutcome::DRAW);
  const auto later = resultOf("h2", "h3");
  EXPECT_EQ(later.Outcome, TablebaseOutcome::WIN);
  EXPECT_GT(later.Plies, 1);
  EXPECT_EQ(probed->Moves.size(), 21u + 6u);
}

TEST_F(GaviotaTest, PromotionsReachTheTablesOfTheNewPiece) {
  // e8=Q and e8=R mate-threaten from the corner's side; e8=B and e8=N only draw.
  const auto probed = Tables->ProbeMoves(PositionOf("8/4P3/8/8/8/8/k7/4K3 w - - 0 1"));
  ASSERT_TRUE(probed.has_value());
  int promotions = 0;
  for (const auto& move : probed->Moves) {
    if (move.Move.Promotion != 0) {
      ++promotions;
      const bool major = move.Move.Promotion == 'q' || move.Move.Promotion == 'r';
      EXPECT_EQ(move.Result.Outcome, major ? TablebaseOutcome::WIN : TablebaseOutcome::DRAW)
          << move.Move.Promotion;
    }
  }
  EXPECT_EQ(promotions, 4);
  EXPECT_EQ(probed->Position.Outcome, TablebaseOutcome::WIN);
}

TEST_F(GaviotaTest, PositionsBeyondTheTablesAreNotProbed) {
  EXPECT_FALSE(Tables->ProbeMoves(PositionOf("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1")).has_value());
  EXPECT_FALSE(Tables->ProbeMoves(PositionOf("4k3/8/8/8/8/8/8/R3K2r w - - 0 1")).has_value());
}

// The library keeps one set of tables: a second would take the first's away.
TEST_F(GaviotaTest, ASecondSetOfTablesIsRefusedWhileOneIsOpen) {
  std::string problem;
  EXPECT_EQ(GaviotaTables::Open(kGaviotaFolder, &problem), nullptr);
  EXPECT_EQ(problem, std::string("The Gaviota tablebase in ") + kGaviotaFolder +
                         " is not opened: other tables are open.");
  EXPECT_TRUE(Tables->Probe(PositionOf("k7/8/1K6/8/8/8/7Q/8 w - - 0 1")).has_value());
}

TEST(TablebaseFoldersTest, AFolderWithoutTablesIsToldAndNothingProbed) {
  test::TempDirectory empty;
  const std::string folder = empty.Path().string();
  Tablebases tables;
  std::vector<std::string> problems;
  tables.Open({folder, folder}, &problems);
  EXPECT_FALSE(tables.Any());
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "No Gaviota tablebase in " + folder + ".");
  EXPECT_EQ(problems[1], "No Syzygy tablebase in " + folder + ".");
  EXPECT_FALSE(tables.ProbeMoves(PositionOf("k7/8/1K6/8/8/8/7Q/8 w - - 0 1")).has_value());
}

TEST(TablebaseFoldersTest, GaviotaTablesAreNoSyzygyTables) {
  Tablebases tables;
  std::vector<std::string> problems;
  tables.Open({"", kGaviotaFolder}, &problems);
  EXPECT_FALSE(tables.Any());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], std::string("No Syzygy tablebase in ") + kGaviotaFolder + ".");

  problems.clear();
  tables.Open({kGaviotaFolder, ""}, &problems);
  EXPECT_TRUE(problems.empty());
  const auto probed = tables.ProbeMoves(PositionOf("k7/8/1K6/8/8/8/8/7R w - - 0 1"));
  ASSERT_TRUE(probed.has_value());
  EXPECT_EQ(model::ResultText(probed->Position), "Win, mate in 1");
}

}  // namespace
}  // namespace tarnel
