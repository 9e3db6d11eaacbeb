#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <memory>

#include "EngineTestSupport.hpp"
#include "engine/Engine.hpp"

namespace tarnel::engine {
namespace {

using namespace test;

const char* const kStockfish = "/usr/games/stockfish";

TEST(Stockfish, PlaysAMoveAndQuits) {
  if (!boost::filesystem::exists(kStockfish)) {
    GTEST_SKIP() << "Stockfish is not installed at " << kStockfish
                 << " (scripts/install-deps installs it)";
  }
  auto engine = std::make_unique<Engine>(kStockfish);
  ASSERT_TRUE(engine->IsAlive());
  EXPECT_EQ(engine->GetEngineId().rfind("Stockfish", 0), 0u) << engine->GetEngineId();
  const std::vector<UCI_OPT>& options = engine->GetOptions();
  EXPECT_TRUE(std::any_of(options.begin(), options.end(), [](const UCI_OPT& option) {
    return option.name == "Hash" && option.type == "spin";
  }));

  engine->position("startpos");
  GO_ARGS args;
  args.movetime = "200";
  engine->go(false, false, args);
  const auto start = std::chrono::steady_clock::now();
  while (!engine->IsBestMoveFound() && SecondsSince(start) < 5) {
  }
  ASSERT_TRUE(engine->IsBestMoveFound());
  const std::string move = engine->GetBestMove();
  EXPECT_TRUE(move.size() == 4 || move.size() == 5) << move;

  const auto quitStart = std::chrono::steady_clock::now();
  engine.reset();
  EXPECT_LT(SecondsSince(quitStart), 1.5);
  EXPECT_TRUE(ChildPids().empty());
}

}  // namespace
}  // namespace tarnel::engine
