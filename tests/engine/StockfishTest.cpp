/*
 * Runs real installed engines through one whole life: start-up, a search in a game, and the end of
 * the process. The same test body is run once per program path, and a path that doesn't exist is
 * skipped, not failed. The steps depend on each other, so the states between them are asserted and
 * a failure stops the test there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <memory>

#include "EngineTestSupport.hpp"
#include "engine/Engine.hpp"
#include "model/Game.hpp"

namespace tarnel::engine {
namespace {

using namespace test;

constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

class RealEngine : public testing::TestWithParam<const char*> {};

// Debian's engines, as the board uses them: started, asked for a move in a game, quit.
TEST_P(RealEngine, PlaysALegalMoveInAGameAndQuits) {
  const char* path = GetParam();
  if (!boost::filesystem::exists(path)) {
    GTEST_SKIP() << path << " is not installed (scripts/install-deps installs it)";
  }
  auto engine = std::make_unique<Engine>(path);
  ASSERT_EQ(PollToTheEnd(*engine), SEARCH_STATE::IDLE) << engine->GetFailure();
  EXPECT_FALSE(engine->GetEngineId().empty());
  const std::vector<EngineOption>& options = engine->GetOptions();
  EXPECT_TRUE(std::any_of(options.begin(), options.end(), [](const EngineOption& option) {
    return option.name == "Hash" && option.kind == EngineOption::SPIN;
  }));

  model::Game game(kStartFen);
  ASSERT_TRUE(game.Move(model::Coord("e2"), model::Coord("e4")));
  // The search is bounded to 200 ms, so it ends by itself and the polling needn't stop it.
  SearchLimits limits;
  limits.moveTime = std::chrono::milliseconds(200);
  engine->StartSearch(game, limits);
  ASSERT_EQ(PollToTheEnd(*engine), SEARCH_STATE::ANSWERED) << engine->GetFailure();
  // The answer is looked up in the same game, where e2e4 has been played, so it must be a move for
  // Black.
  EXPECT_TRUE(engine->AnswerIn(game).has_value()) << engine->GetBestMove();

  // The engine has to be destroyed first, since its process would otherwise still be counted as a
  // child.
  engine.reset();
  EXPECT_TRUE(ChildPids().empty());
}

INSTANTIATE_TEST_SUITE_P(Debian, RealEngine,
                         testing::Values("/usr/games/stockfish", "/usr/games/toga2"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           // Googletest allows only letters, digits and underscores in these
                           // names, so the slashes of the path must go.
                           return boost::filesystem::path(param.param).filename().string();
                         });

}  // namespace
}  // namespace tarnel::engine
