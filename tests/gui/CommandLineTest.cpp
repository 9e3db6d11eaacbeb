/*
 * Feeds argument lists to the command line parser and checks which of two outcomes comes back.
 * Either Start is set and carries the engine, the position and the game file to begin with, or it
 * is empty and the text and exit status say why. Help and version answer in Output with status 0;
 * a refusal leaves its sentence in Error with status 2. The tests pin the wording of the
 * sentences, so a change to a message must be made here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/CommandLine.hpp"
#include "support/TempDirectory.hpp"

namespace tarnel::gui {
namespace {

// Builds the argc and argv a main function would get. The arguments are taken by value because
// argv needs writable characters, and these copies last only until the return.
CommandLine Parse(std::vector<std::string> arguments) {
  // The program's name goes in before the pointers are gathered: an insertion moves the strings
  // and would leave pointers taken earlier dangling.
  arguments.insert(arguments.begin(), "tarnel");
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  // The closing null is not counted in argc: Parse({"-h"}) passes argc 2 with three pointers.
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(arguments.size()), argv.data());
}

// An empty part is found in every text, so an expected sentence must not be empty.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(CommandLineTest, WithoutOptionsTheBoardStartsAsBefore) {
  const CommandLine line = Parse({});
  // Stops the test when Start is empty, since the lines below reach through it.
  ASSERT_TRUE(line.Start);
  EXPECT_FALSE(line.Start->EnginePath);  // the settings name it
  EXPECT_EQ(line.Start->Fen, kStartFen);
  // The joined text is empty only when both are.
  EXPECT_EQ(line.Output + line.Error, "");
}

TEST(CommandLineTest, TakesTheEngineAndThePosition) {
  const std::string fen = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";
  // Both spellings of a value, apart and after "=", and both orders of the options. The engine
  // must be an executable file that exists, or the parse is refused.
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"--engine", "/bin/sh", "--fen", fen}, {"--fen=" + fen, "--engine=/bin/sh"}}) {
    const CommandLine line = Parse(arguments);
    ASSERT_TRUE(line.Start) << line.Error;
    EXPECT_EQ(line.Start->EnginePath, boost::filesystem::path("/bin/sh"));
    EXPECT_EQ(line.Start->Fen, fen);
  }
}

// The position as the board takes it: a Chess960 one in X-FEN or Shredder-FEN, the four
// fields of XBoard, junk castling letters that grant no more than the usual ones.
TEST(CommandLineTest, TakesAPositionInEveryFormWrittenAsTheBoardWritesIt) {
  // In the second case the king is on g1 between rooks on f1 and h1, so H is its king side and F
  // its queen side: HFhf becomes KQkq. Four fields gain the counters "0 1", repeated letters count
  // once, and Ee names the kings' own file and grants nothing.
  const struct {
    const char* given;
    const char* taken;
  } cases[] = {
      {"bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQkq - 0 1",
       "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQkq - 0 1"},
      {"bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w HFhf - 0 1",
       "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQkq - 0 1"},
      {"4k3/8/8/8/8/8/4P3/4K3 b - -", "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KKQQkkqq - 0 1",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQha - 0 1",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w Ee - 0 1",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1"},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse({"--fen", c.given});
    ASSERT_TRUE(line.Start) << line.Error;
    EXPECT_EQ(line.Start->Fen, c.taken) << c.given;
  }
  // C names the file of a bishop on the queen side of the king, so unlike Ee it is refused, not
  // dropped.
  const CommandLine junk =
      Parse({"--fen", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w Cc - 0 1"});
  EXPECT_TRUE(Contains(junk.Error,
                       "cannot be played: White cannot have the right to castle queen "
                       "side: that needs its king on e1 and its rook on a1."))
      << junk.Error;
}

// Paths are bytes: one that is no text in the locale still names its file.
TEST(CommandLineTest, KeepsTheBytesOfAPath) {
  // The first accented letter is valid UTF-8, the lone \xe9 is not. The characters after the
  // escapes must not be hex digits, or they would be read as part of them.
  const std::string path = "/no/such/\xc3\xa9t\xe9/engine";
  const CommandLine line = Parse({"--engine", path});
  EXPECT_TRUE(Contains(line.Error, "The engine \"" + path + "\" does not exist.")) << line.Error;
}

TEST(CommandLineTest, HelpAndVersionAnswerOnStandardOutput) {
  for (const char* help : {"--help", "-h"}) {
    const CommandLine line = Parse({help});
    EXPECT_FALSE(line.Start);
    EXPECT_EQ(line.ExitStatus, 0);
    EXPECT_TRUE(Contains(line.Output, "Usage: tarnel")) << line.Output;
    EXPECT_TRUE(Contains(line.Output, "--engine=<str>")) << line.Output;
    EXPECT_EQ(line.Error, "");
  }
  const CommandLine version = Parse({"--version"});
  EXPECT_FALSE(version.Start);
  EXPECT_EQ(version.ExitStatus, 0);
  EXPECT_EQ(version.Output, VersionText() + "\n");
  // Ties the test to a major version of 0.
  EXPECT_TRUE(Contains(version.Output, "tarnel 0.")) << version.Output;
}

TEST(CommandLineTest, RefusesABadOptionOrValueWithASentenceAndTheUsage) {
  struct Case {
    std::vector<std::string> arguments;
    std::string sentence;
  };
  // A sentence may leave out its beginning but must run to the end of its line, as the loop looks
  // for it with a newline after it. The cases lean on the system: "game.pgn" must be absent from
  // the working directory, and /etc/passwd must be readable but not executable. /usr is a
  // directory, whose execute bits alone must not make it an engine. The rook on e7 gives check to
  // the king on e8 with White to move.
  const std::vector<Case> cases = {
      {{"--bogus"}, "The command line is not valid: Unknown long option 'bogus'"},
      {{"--engine"}, "The command line is not valid: Option 'engine' requires a value."},
      {{"game.pgn"}, "The file \"game.pgn\" cannot be read: No such file or directory."},
      {{"/etc/passwd", "b.pgn"}, "The command line is not valid: Unexpected parameter 'b.pgn'"},
      {{"--engine", "/no/such/engine"}, "The engine \"/no/such/engine\" does not exist."},
      {{"--engine", "/etc/passwd"}, "The engine \"/etc/passwd\" is not an executable file."},
      {{"--engine", "/usr"}, "The engine \"/usr\" is not an executable file."},
      {{"--fen", "8/8/8 w - - 0 1"},
       "The position \"8/8/8 w - - 0 1\" is not a valid FEN: Wrong number of row in the board "
       "field."},
      {{"--fen", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1"},
       "is not a valid FEN: Bad active color field."},
      {{"--fen", "4k3/4R3/8/8/8/8/8/4K3 w - - 0 1"},
       "The position \"4k3/4R3/8/8/8/8/8/4K3 w - - 0 1\" cannot be played: Black is in check but "
       "White is to move."},
      {{"--fen", "8/8/8/8/8/8/8/4K3 w - - 0 1"}, "cannot be played: Black has no king."},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.arguments);
    EXPECT_FALSE(line.Start) << c.sentence;
    EXPECT_EQ(line.ExitStatus, 2) << c.sentence;
    EXPECT_EQ(line.Output, "") << c.sentence;
    EXPECT_TRUE(Contains(line.Error, c.sentence + "\n")) << line.Error;
    EXPECT_TRUE(Contains(line.Error, "Usage: tarnel")) << line.Error;
  }
}

// A PGN file to open: refused before any window when no game of it can be read.
TEST(CommandLineTest, TakesAPgnFileWithAGameThatCanBeRead) {
  const test::TempDirectory directory;
  // Returns the full path, since the messages quote the file as it was given.
  const auto write = [&](const std::string& name, const std::string& text) {
    test::WriteFile(directory.Path() / name, text);
    return (directory.Path() / name).string();
  };
  const std::string good = write("good.pgn", "[White \"A\"]\n\n1. e4 e5 *\n");
  const CommandLine line = Parse({good});
  ASSERT_TRUE(line.Start) << line.Error;
  EXPECT_EQ(line.Start->GamePath, boost::filesystem::path(good));

  const std::string broken = write("broken.pgn", "1. e4 e5 2. Ke3 *\n");
  const std::string empty = write("empty.pgn", "");
  // Three distinct refusals: a game that breaks, a file without one, and a path that is a
  // directory. No newline is asked for after the sentence here, so the text may go on after
  // "illegal".
  for (const auto& [path, sentence] : std::vector<std::pair<std::string, std::string>>{
           {broken, "The file \"" + broken +
                        "\" holds no game that can be read: game 1, line 1, move 2. Ke3: illegal"},
           {empty, "The file \"" + empty + "\" holds no PGN game."},
           {directory.Path().string(),
            "The file \"" + directory.Path().string() + "\" cannot be read: Is a directory."}}) {
    const CommandLine refused = Parse({path});
    EXPECT_FALSE(refused.Start) << path;
    EXPECT_EQ(refused.ExitStatus, 2);
    EXPECT_TRUE(Contains(refused.Error, sentence)) << refused.Error;
  }
}

}  // namespace
}  // namespace tarnel::gui
