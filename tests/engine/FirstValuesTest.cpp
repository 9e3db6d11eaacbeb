/*
 * Checks the option values proposed for an engine from the options it announces and the machine's
 * cores and memory. Announcement lines are parsed into options first, then passed with a made-up
 * machine, so the expected numbers don't depend on where the tests run. Only the last test asks
 * about the real machine, and so it checks lower bounds alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FirstValues.hpp"

namespace tarnel::engine {
namespace {

constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;

std::vector<EngineOption> Announced(const std::vector<std::string>& lines) {
  std::vector<EngineOption> options;
  for (const std::string& line : lines) {
    // The result is dereferenced unchecked, so each line given here must be one the parser
    // accepts.
    options.push_back(*ParseEngineOption(line));
  }
  return options;
}

const std::vector<std::string> kStockfishLike = {
    "option name Threads type spin default 1 min 1 max 1024",
    "option name Hash type spin default 16 min 1 max 33554432",
    "option name Ponder type check default false"};

TEST(FirstValues, HalfTheCoresAndAModestShareOfTheMemory) {
  // Halves round down, so 15 cores give 7 threads. Hash is counted in MiB: 1 GiB / 64 is 16,
  // raised to 64, while 24 GiB / 64 is 384, lowered to 256.
  const struct {
    Machine machine;
    const char* threads;
    const char* hash;
  } cases[] = {
      {{1, 1 * kGiB}, "1", "64"},     // one core still gets a thread; the least hash
      {{2, 4 * kGiB}, "1", "64"},     //
      {{8, 8 * kGiB}, "4", "128"},    // a sixty-fourth of 8 GiB
      {{15, 24 * kGiB}, "7", "256"},  // the most hash
      {{64, 512 * kGiB}, "32", "256"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstValues(Announced(kStockfishLike), c.machine),
              (OptionValues{{"Threads", c.threads}, {"Hash", c.hash}}))
        << c.machine.cores << " cores, " << c.machine.memoryBytes << " bytes";
  }
}

TEST(FirstValues, StayWithinTheOptionsLimitsAndSkipWhatIsNotOffered) {
  const Machine big{32, 64 * kGiB};
  // The option's own maximum wins over the machine's share: 16 threads become 4, and 256 MiB of
  // hash becomes 128.
  EXPECT_EQ(FirstValues(Announced({"option name Threads type spin default 1 min 1 max 4",
                                   "option name Hash type spin default 8 min 1 max 128"}),
                        big),
            (OptionValues{{"Threads", "4"}, {"Hash", "128"}}));
  // Here the option's minimum of 100 lifts the usual least hash of 64.
  EXPECT_EQ(FirstValues(Announced({"option name Hash type spin default 100 min 100 max 900"}),
                        Machine{2, 2 * kGiB}),
            (OptionValues{{"Hash", "100"}}));
  // A Threads option that isn't a spin gets no value, just like a missing Hash.
  EXPECT_EQ(FirstValues(Announced({"option name Ponder type check default false",
                                   "option name Threads type string default 2"}),
                        big),
            OptionValues{});
}

TEST(ThisMachine, HasAtLeastOneCoreAndSomeMemory) {
  const Machine machine = ThisMachine();
  EXPECT_GE(machine.cores, 1u);
  EXPECT_GT(machine.memoryBytes, 0u);
}

}  // namespace
}  // namespace tarnel::engine
