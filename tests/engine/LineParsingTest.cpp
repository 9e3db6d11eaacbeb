/*
 * Checks, without starting an engine, the pure text functions of the protocol: two that take apart
 * lines an engine sends and one that builds the command starting a search. Each test runs a table
 * of inputs and expected results, and a failure names the line concerned or shows both texts. An
 * empty optional stands for a line that doesn't have the needed form.
 */
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/UCI.hpp"
#include "engine/UCIProc.hpp"

namespace tarnel::engine {
namespace {

TEST(ParseId, TakesTheKeyAndTheRestOfTheLine) {
  using Id = std::pair<std::string, std::string>;
  // "id" must be the whole first word, so "identity" is refused, and a key without a value gives
  // nothing.
  const std::pair<std::string, std::optional<Id>> cases[] = {
      {"id name Alpha Beta", Id{"name", "Alpha Beta"}},
      {"id author A B", Id{"author", "A B"}},
      {"id name Stockfish 15.1", Id{"name", "Stockfish 15.1"}},
      {"id name", std::nullopt},
      {"id", std::nullopt},
      {"identity name X", std::nullopt},
      {"info id name X", std::nullopt},
  };
  for (const auto& [line, id] : cases) {
    EXPECT_EQ(ParseId(line), id) << line;
  }
}

TEST(ParseBestMove, TakesTheSecondAndFourthWordIgnoringEmptyWords) {
  // Words are counted after dropping the empty ones, so doubled or trailing spaces don't shift the
  // moves. A missing ponder move is an empty string, while a missing best move leaves no result at
  // all.
  const std::pair<std::string, std::optional<std::pair<std::string, std::string>>> cases[] = {
      {"bestmove e2e4 ponder e7e5", {{"e2e4", "e7e5"}}},
      {"bestmove e7e8q", {{"e7e8q", ""}}},
      {"bestmove e7e5 ", {{"e7e5", ""}}},
      {"bestmove  g8f6", {{"g8f6", ""}}},
      {"bestmove g1f3  ponder  g8f6 ", {{"g1f3", "g8f6"}}},
      {"bestmove e2e4 ponder", {{"e2e4", ""}}},
      // Not moves, but passed on as they are: the caller checks them.
      {"bestmove (none)", {{"(none)", ""}}},
      {"bestmove 0000", {{"0000", ""}}},
      {"bestmove", std::nullopt},
      {"bestmove  ", std::nullopt},
  };
  for (const auto& [line, moves] : cases) {
    SCOPED_TRACE(line);
    const std::optional<BestMoveLine> parsed = ParseBestMove(line);
    // Both sides must agree on presence before either is dereferenced; a table row without moves
    // then skips the block.
    ASSERT_EQ(parsed.has_value(), moves.has_value());
    if (parsed) {
      EXPECT_EQ(parsed->best, moves->first);
      EXPECT_EQ(parsed->ponder, moves->second);
    }
  }
}

TEST(GoCommand, SendsTheGivenLimitsInTheProtocolOrder) {
  // The fields are filled in another order than the expected text has them, which shows that the
  // order comes from GoCommand.
  GoArguments clock;
  clock.movestogo = "20";
  clock.btime = "55000";
  clock.wtime = "60000";
  GoArguments movetime;
  movetime.movetime = "1000";
  // Aggregate initialization fills the fields in declaration order, so the digits 1 to 9 tie that
  // order to the one in the command.
  GoArguments all{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  const std::tuple<bool, bool, GoArguments, std::string> cases[] = {
      {false, false, GoArguments{}, "go"},
      {true, false, GoArguments{}, "go ponder"},
      {false, true, GoArguments{}, "go infinite"},
      {true, true, clock, "go ponder infinite wtime 60000 btime 55000 movestogo 20"},
      {false, false, movetime, "go movetime 1000"},
      {false, false, all,
       "go wtime 1 btime 2 winc 3 binc 4 movestogo 5 depth 6 nodes 7 mate 8 movetime 9"},
  };
  for (const auto& [ponder, infinite, args, text] : cases) {
    EXPECT_EQ(GoCommand(ponder, infinite, args), text);
  }
}

}  // namespace
}  // namespace tarnel::engine
