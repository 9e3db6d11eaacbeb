/*
 * Checks that a kept game outlives its process and can be restored by the next one, that two live
 * objects on one directory use different files, and that failures come back as sentences. An
 * object holds its file name for as long as it lives, so the order in which objects are made and
 * ended decides which name each one gets.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <csignal>
#include <string>

#include "model/notation/GameText.hpp"
#include "support/TempDirectory.hpp"
#include "tools/RecoveryFile.hpp"

namespace tarnel {
namespace {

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
    // SIGKILL cannot be caught, so the child ends without running the destructor of recovery. What
    // is restored below must have left the process before Keep returned.
    std::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));

  RecoveryFile next(directory.Path());
  // The killed process no longer holds the first name, so this object gets it and not
  // recovery-2.pgn.
  EXPECT_EQ(next.Path(), directory.Path() / "recovery.pgn");
  const auto restored = next.Restore();
  ASSERT_TRUE(restored.Game) << restored.Error;
  EXPECT_EQ(model::notation::PgnText(*restored.Game), model::notation::PgnText(*Game()));
  next.Clear();
  EXPECT_FALSE(next.Restore().Game);
  EXPECT_EQ(next.Restore().Error, "");
}

TEST(RecoveryFileTest, EachRunningWindowKeepsItsOwnFile) {
  const test::TempDirectory directory;
  auto first = std::make_unique<RecoveryFile>(directory.Path());
  const RecoveryFile second(directory.Path());
  EXPECT_EQ(first->Path(), directory.Path() / "recovery.pgn");
  EXPECT_EQ(second.Path(), directory.Path() / "recovery-2.pgn");
  // This frees the first name while second still holds its own, so the next object gets
  // recovery.pgn again.
  first.reset();
  EXPECT_EQ(RecoveryFile(directory.Path()).Path(), directory.Path() / "recovery.pgn");
}

TEST(RecoveryFileTest, SaysWhenTheGameCannotBeKeptOrRestored) {
  const test::TempDirectory directory;
  const auto nowhere = directory.Path() / "missing";
  RecoveryFile recovery(nowhere);
  // The constructor takes a directory that does not exist; the failure is told only when Keep
  // writes.
  EXPECT_EQ(recovery.Keep(*Game()), "The file \"" + (nowhere / "recovery.pgn").string() +
                                        "\" cannot be written: No such file or directory.");

  RecoveryFile broken(directory.Path());
  // The text goes straight to the file because Keep takes a game and not text. The king on e1
  // cannot reach e3 in one move, so the reading fails at move 2.
  test::WriteFile(broken.Path(), "1. e4 e5 2. Ke3 *\n");
  EXPECT_EQ(broken.Restore().Error.rfind("The game kept in \"" + broken.Path().string() +
                                             "\" cannot be restored: game 1, line 1, move 2. Ke3",
                                         0),
            0u)
      << broken.Restore().Error;
}

}  // namespace
}  // namespace tarnel
