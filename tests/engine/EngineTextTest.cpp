/*
 * Checks that text from an engine comes out as valid UTF-8 whatever bytes it sent.
 */
#include <gtest/gtest.h>

#include "engine/EngineText.hpp"

namespace tarnel::engine {
namespace {

TEST(Utf8FromEngine, KeepsUtf8AndReadsEveryOtherByteAsLatin1) {
  // A byte outside a valid sequence becomes the character of the same number: e9 turns into c3 a9.
  // A broken sequence is converted byte by byte, so e2 99 gives two characters.
  const std::pair<std::string, std::string> cases[] = {
      {"Stockfish 15.1", "Stockfish 15.1"},
      {"Caf\xc3\xa9", "Caf\xc3\xa9"},
      {"Caf\xe9 Engine", "Caf\xc3\xa9 Engine"},
      {"\xff", "\xc3\xbf"},
      {"\xe2\x99\x94 king", "\xe2\x99\x94 king"},
      {"\xe2\x99 cut", "\xc3\xa2\xc2\x99 cut"},                  // a sequence cut short
      {"\xc0\xaf", "\xc3\x80\xc2\xaf"},                          // an overlong form
      {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80"},              // a surrogate
      {"\xf4\x90\x80\x80", "\xc3\xb4\xc2\x90\xc2\x80\xc2\x80"},  // past U+10FFFF
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
  };
  for (const auto& [bytes, text] : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(Utf8FromEngine(bytes), text);
  }
}

}  // namespace
}  // namespace tarnel::engine
