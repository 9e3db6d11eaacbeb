// The checks must stay on in release builds, which define NDEBUG.
#ifndef NDEBUG
#define NDEBUG
#endif

#include <gtest/gtest.h>

#include "base/Contract.hpp"

namespace {

int Checked(int squares) {
  TN_ASSERT(squares <= 64);
  TN_ASSERT_MSG(squares > 0, "a board has squares");
  return squares;
}

TEST(ContractDeathTest, ABrokenContractPrintsItsConditionAndAborts) {
  EXPECT_EQ(Checked(64), 64);
  EXPECT_DEATH(Checked(65), "Contract violated: squares <= 64\n");
  EXPECT_DEATH(Checked(0), "Contract violated: squares > 0 \\(a board has squares\\)");
}

}  // namespace
