/*
 * Checks the way from a typed command line to words, to a program with arguments and folder, and
 * back to a line. Splitting reports failure through a refusal text, empty on success, while
 * CommandFromLine returns no command and fills the caller's string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineCommandLine.hpp"

namespace tarnel::engine {
namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandLine, SplitsAsAShellDoesWithoutExpandingAnything) {
  // Two quotes with nothing between them still make a word, so "x '' y" gives three. Inside double
  // quotes a backslash escapes a quote or "$" but stays in place before "n".
  const struct {
    const char* line;
    Words words;
  } cases[] = {
      {"ssh bighost stockfish", {"ssh", "bighost", "stockfish"}},
      {"  /usr/games/toga2\t ", {"/usr/games/toga2"}},
      {"'/opt/my engines/e' --threads 4", {"/opt/my engines/e", "--threads", "4"}},
      {"sh -c \"exec stockfish\"", {"sh", "-c", "exec stockfish"}},
      {"a\\ b c", {"a b", "c"}},
      {"x '' y", {"x", "", "y"}},
      {"say \"it's \\\"so\\\" \\$HOME \\n\"", {"say", "it's \"so\" $HOME \\n"}},
      {"'it'\\''s'", {"it's"}},
      {"e $HOME ~ *", {"e", "$HOME", "~", "*"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    const CommandWords split = SplitCommandLine(c.line);
    EXPECT_EQ(split.refusal, "") << c.line;
    EXPECT_EQ(split.words, c.words) << c.line;
  }
}

TEST(SplitCommandLine, RefusesAnUnclosedQuoteOrALoneBackslash) {
  EXPECT_EQ(SplitCommandLine("ssh 'big host").refusal,
            "The command line has an unclosed single quote.");
  EXPECT_EQ(SplitCommandLine("sh -c \"exec").refusal,
            "The command line has an unclosed double quote.");
  EXPECT_EQ(SplitCommandLine("engine \\").refusal, "The command line ends in a lone backslash.");
}

// What is kept in the configuration is a line; it must give back the same words.
TEST(JoinCommandLine, GivesALineThatSplitsBackIntoTheSameWords) {
  // The last row mixes spaces, both quotes, an empty word, "$" and a backslash, each of which
  // would be lost or altered without quoting.
  const Words cases[] = {{"stockfish"},
                         {"ssh", "bighost", "stockfish"},
                         {"/opt/my engines/e", "it's", "", "a\"b", "$HOME", "back\\slash"}};
  for (const Words& words : cases) {
    const std::string line = JoinCommandLine(words);
    EXPECT_EQ(SplitCommandLine(line).words, words) << line;
  }
  // Plain words are joined without needless quotes.
  EXPECT_EQ(JoinCommandLine({"ssh", "bighost", "stockfish"}), "ssh bighost stockfish");
}

TEST(CommandFromLine, TakesTheFirstWordAsTheProgramAndRefusesALineWithout) {
  std::string refusal;
  const auto command = CommandFromLine("ssh bighost 'stockfish 16'", "/tmp", refusal);
  ASSERT_TRUE(command) << refusal;
  EXPECT_EQ(command->program, "ssh");
  EXPECT_EQ(command->arguments, (Words{"bighost", "stockfish 16"}));
  EXPECT_EQ(command->folder, "/tmp");
  EXPECT_EQ(LineOfCommand(*command), "ssh bighost 'stockfish 16'");
  // The line "''" does yield one word, but an empty one cannot name a program.
  for (const char* line : {"", "   ", "''"}) {
    EXPECT_FALSE(CommandFromLine(line, "", refusal)) << line;
    EXPECT_EQ(refusal, "The command line names no program.");
  }
}

}  // namespace
}  // namespace tarnel::engine
