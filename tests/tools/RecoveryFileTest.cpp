/*
 * Checks that a game not yet saved outlives its window, by way of a file in a shared folder. Keep
 * and Clear ask for a change of that file, Flush waits for it and returns the problem if there was
 * one, and Restore reads the game back. Each live RecoveryFile holds a name of its own, the first
 * free one of recovery.pgn, recovery-2.pgn and so on, and LeftGames offers the files that no live
 * object holds. The results therefore depend on which objects are alive at each moment, and the
 * tests set this with scopes, resets and a forked process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <csignal>
#include <string>
#include <vector>

#include "model/notation/GameText.hpp"
#include "support/TempDirectory.hpp"
#include "tools/RecoveryFile.hpp"

namespace tarnel {
namespace {

// A variation, a comment and a move mark are included, so comparing the texts checks more than the
// main line.
const char* const kGame = "1. e4 e5 (1... c5 {the Sicilian}) 2. Nf3 $1 *";

std::unique_ptr<model::notation::PgnGame> Game() {
  auto reading = model::notation::ReadPastedText(kGame);
  EXPECT_TRUE(reading.Game) << reading.Error;
  return std::move(reading.Game);
}

TEST(RecoveryFileTest, AGameKeptByAKilledProcessIsRestoredAtTheNextStart) {
  const test::TempDirectory directory;
  const pid_t pid = fork();
  ASSERT_NE(pid, -1);
  if (pid == 0) {
    RecoveryFile recovery(directory.Path());
    recovery.Keep(*Game());
    // Waits for the write to finish, since the kill below would otherwise race with it and might
    // leave no file.
    recovery.Flush();
    // SIGKILL cannot be caught, so no destructor runs and the folder is left as a crash leaves it.
    // It also keeps the child from going on into the parent's half of the test.
    std::raise(SIGKILL);
  }
  int status = 0;
  // The child must be dead before the next object is made, or it could still hold the first name.
  // The check after it makes sure that the signal ended it, not an ordinary exit.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));

  RecoveryFile next(directory.Path());
  EXPECT_EQ(next.Path(), directory.Path() / "recovery.pgn");
  const auto restored = next.Restore();
  ASSERT_TRUE(restored.Game) << restored.Error;
  EXPECT_EQ(model::notation::PgnText(*restored.Game), model::notation::PgnText(*Game()));
  next.Clear();
  next.Flush();
  // After a Clear there is no game and no error either: having nothing to restore is not a
  // failure.
  EXPECT_FALSE(next.Restore().Game);
  EXPECT_EQ(next.Restore().Error, "");
}

TEST(RecoveryFileTest, EachRunningWindowKeepsItsOwnFile) {
  const test::TempDirectory directory;
  // Held by pointer so that it can be ended in the middle of the test, while the second is still
  // alive.
  auto first = std::make_unique<RecoveryFile>(directory.Path());
  const RecoveryFile second(directory.Path());
  EXPECT_EQ(first->Path(), directory.Path() / "recovery.pgn");
  EXPECT_EQ(second.Path(), directory.Path() / "recovery-2.pgn");
  first.reset();
  // The freed name is taken again although recovery-2.pgn is still held: the search starts from
  // the first name each time.
  EXPECT_EQ(RecoveryFile(directory.Path()).Path(), directory.Path() / "recovery.pgn");
}

TEST(RecoveryFileTest, SaysWhenTheGameCannotBeKeptOrRestored) {
  const test::TempDirectory directory;
  const auto nowhere = directory.Path() / "missing";
  // A missing folder does not stop the object from being made; the problem comes out when a write
  // is tried.
  RecoveryFile recovery(nowhere);
  recovery.Keep(*Game());
  const std::string sentence = "The file \"" + (nowhere / "recovery.pgn").string() +
                               "\" cannot be written: No such file or directory.";
  EXPECT_EQ(recovery.Flush(), sentence);
  EXPECT_EQ(recovery.Keep(*Game()), sentence) << "the last write's problem comes back";

  RecoveryFile broken(directory.Path());
  // After 1. e4 e5 the king on e1 cannot reach e3 in one move, so reading stops at move 2.
  test::WriteFile(broken.Path(), "1. e4 e5 2. Ke3 *\n");
  // A search backwards from position 0 can match only at the start, so this tests for a prefix and
  // leaves the rest of the message open.
  EXPECT_EQ(broken.Restore().Error.rfind("The game kept in \"" + broken.Path().string() +
                                             "\" cannot be restored: game 1, line 1, move 2. Ke3",
                                         0),
            0u)
      << broken.Restore().Error;
}

std::vector<boost::filesystem::path> Paths(const std::vector<std::unique_ptr<LeftGame>>& games) {
  std::vector<boost::filesystem::path> paths;
  for (const auto& game : games) {
    paths.push_back(game->Path());
  }
  return paths;
}

// Two windows ended without saving, a third still runs: the next window is offered its own
// file and the second one's, never the running window's, and no one else is offered them
// while it holds them.
TEST(RecoveryFileTest, EveryGameLeftByAWindowThatEndedIsOffered) {
  const test::TempDirectory directory;
  const auto& folder = directory.Path();
  for (const char* name : {"recovery.pgn", "recovery-2.pgn", "recovery-3.pgn"}) {
    test::WriteFile(folder / name, std::string(kGame) + "\n");
  }
  // The files already there do not block their names. This object takes recovery.pgn and the next
  // one recovery-2.pgn; the reset then frees the first name for the third object.
  auto running = std::make_unique<RecoveryFile>(folder);
  const RecoveryFile stillRunning(folder);
  running.reset();
  const RecoveryFile next(folder);
  ASSERT_EQ(next.Path(), folder / "recovery.pgn");
  // These objects hold their files as long as they live, which is why the window made further down
  // is offered nothing.
  const auto left = next.LeftGames();
  EXPECT_EQ(Paths(left), (std::vector<boost::filesystem::path>{folder / "recovery.pgn",
                                                               folder / "recovery-3.pgn"}));
  for (const auto& game : left) {
    const auto reading = game->Read();
    ASSERT_TRUE(reading.Game) << reading.Error;
    EXPECT_EQ(model::notation::PgnText(*reading.Game), model::notation::PgnText(*Game()));
  }
  EXPECT_EQ(Paths(RecoveryFile(folder).LeftGames()), std::vector<boost::filesystem::path>{});

  left[1]->Remove();
  EXPECT_FALSE(boost::filesystem::exists(folder / "recovery-3.pgn"));
  EXPECT_TRUE(boost::filesystem::exists(folder / "recovery-2.pgn"));
}

// What stands where the game should be is told, without a wait or a throw.
TEST(RecoveryFileTest, AFileThatIsNoGameIsToldAndNeverStopsTheStart) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing. They must return
    // void, since ASSERT_EQ leaves its function by a bare return.
    void (*make)(const boost::filesystem::path&);
    const char* reason;
  };
  const Case cases[] = {
      {"a folder", [](const boost::filesystem::path& file) { create_directories(file / "x"); },
       "it is not a file."},
      {"a pipe with no writer",
       [](const boost::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       "it is not a file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempDirectory directory;
    RecoveryFile recovery(directory.Path());
    // The obstacle is made only now because its path is the one the object chose. Opening a pipe
    // for reading normally blocks until a writer comes, so a Restore that opened it without
    // looking would hang here.
    c.make(recovery.Path());
    const auto restored = recovery.Restore();
    EXPECT_FALSE(restored.Game);
    EXPECT_EQ(restored.Error, "The game kept in \"" + recovery.Path().string() +
                                  "\" cannot be restored: " + c.reason);
    // The file is still offered, so the start can tell of it instead of passing over it.
    EXPECT_EQ(Paths(recovery.LeftGames()).size(), 1u);
  }
}

// A game kept for later stays where it is, offered at the next start, while this window
// keeps its own game in another file.
TEST(RecoveryFileTest, AGameKeptForLaterIsNotWrittenOver) {
  const test::TempDirectory directory;
  const auto& folder = directory.Path();
  test::WriteFile(folder / "recovery.pgn", "1. d4 *\n");
  {
    RecoveryFile window(folder);
    // Gives up the first name and takes the next free one; without this, the Keep below would
    // replace the game already there.
    window.StepAside();
    EXPECT_EQ(window.Path(), folder / "recovery-2.pgn");
    window.Keep(*Game());
    ASSERT_EQ(window.Flush(), std::nullopt);
    EXPECT_EQ(test::ReadFile(folder / "recovery.pgn"), "1. d4 *\n");
    // The object made here takes the freed recovery.pgn and offers it. recovery-2.pgn is left out
    // because the window still lives.
    EXPECT_EQ(Paths(RecoveryFile(folder).LeftGames()),
              std::vector<boost::filesystem::path>{folder / "recovery.pgn"});
  }
  // Now that the window has ended, its own file is offered as well.
  EXPECT_EQ(Paths(RecoveryFile(folder).LeftGames()).size(), 2u);
}

// The writes wait for the disk off the window's thread, in turn: the last one asked wins, a
// clear after a game leaves no file, and the end of the window finishes what was asked.
TEST(RecoveryFileTest, WritesInTheOrderAskedAndTheLastAskedWins) {
  const test::TempDirectory directory;
  auto second = model::notation::ReadPastedText("1. d4 d5 *").Game;
  {
    RecoveryFile recovery(directory.Path());
    // Requests come faster than a disk is likely to follow. A write done late or out of turn could
    // bring back an older game, which the check after the Flush would show.
    for (int n = 0; n < 50; ++n) {
      recovery.Keep(*Game());
      recovery.Clear();
    }
    recovery.Keep(*Game());
    recovery.Keep(*second);
    ASSERT_EQ(recovery.Flush(), std::nullopt);
    EXPECT_EQ(test::ReadFile(recovery.Path()), model::notation::PgnText(*second));
    recovery.Keep(*Game());
    recovery.Clear();
    recovery.Flush();
    EXPECT_FALSE(boost::filesystem::exists(recovery.Path()));
    // Nothing waits for this write except the end of the scope, so the destructor has to finish it
    // before the file is read below.
    recovery.Keep(*second);
  }
  EXPECT_EQ(test::ReadFile(directory.Path() / "recovery.pgn"), model::notation::PgnText(*second));
}

}  // namespace
}  // namespace tarnel
