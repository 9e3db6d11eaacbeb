#include <gtest/gtest.h>

#include "tools/MoveParser.hpp"

namespace tarnel {
namespace {

TEST(MoveParser, SplitsAMoveIntoItsTwoSquares) {
  struct Case {
    std::string move;
    std::string src;
    std::string dst;
  };
  const Case cases[] = {
      {"e2e4", "e2", "e4"},
      {"e7e8q", "e7", "e8"},
      {"g1f3\r", "g1", "f3"},
      {"e2", "e2", ""},
      // Too short for a square: nothing is read past the text.
      {"e2e", "e2", ""},
      {"e", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const Move move = MoveParser::Parse(c.move);
    EXPECT_EQ(move.src, c.src) << c.move;
    EXPECT_EQ(move.dst, c.dst) << c.move;
  }
}

}  // namespace
}  // namespace tarnel
