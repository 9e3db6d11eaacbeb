/*
 * Checks that replacing a file either happens completely or leaves the old one as it was, with no
 * temporary left behind. Each test works in a temporary folder of its own, writes through
 * AtomicFile or WriteFileAtomically, then compares contents, permissions and the folder's entries.
 * Disk failures are simulated by passing AtomicFile substitute write and sync functions.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <string>
#include <vector>

#include "base/AtomicFile.hpp"
#include "support/TempDirectory.hpp"

namespace fs = boost::filesystem;

namespace tarnel {
namespace {

using test::ReadFile;
using test::WriteFile;

// Sorted because a directory iterator promises no order. Subfolders are listed by name but not
// entered.
std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

mode_t Mode(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::stat(file.c_str(), &status), 0);
  return status.st_mode & 07777;
}

// A disk that takes the first bytes and then is full, or whose flush to disk fails.
ssize_t WriteTenThenFull(int fd, const void* bytes, size_t count) {
  // The file offset serves as the memory between calls: of 100 bytes the first call takes 10, a
  // short write, and the next one finds offset 10 and fails. The caller must therefore retry the
  // rest to meet the error at all.
  if (::lseek(fd, 0, SEEK_CUR) >= 10) {
    errno = ENOSPC;
    return -1;
  }
  return ::write(fd, bytes, std::min<size_t>(count, 10));
}
int SyncFails(int) {
  errno = EIO;
  return -1;
}
int SyncSucceeds(int) { return 0; }

// One simulated failure: the name becomes part of the test's name, so it may hold only letters,
// digits and underscores, and the reason is the system's text for the errno set.
struct Failure {
  const char* name;
  FileCalls calls;
  const char* reason;
};

class AtomicFileFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(AtomicFileFailure, LeavesTheOldFileIntactAndNoTemporary) {
  const test::TempDirectory directory;
  const fs::path file = directory.Path() / "games.pgn";
  WriteFile(file, "the old games");
  AtomicFile replacement(file.string(), GetParam().calls);
  replacement.Write(std::string(100, 'x'));
  // Write reports nothing here; the failure comes out of Commit, as the bare reason without the
  // sentence WriteFileAtomically puts around it.
  EXPECT_EQ(replacement.Commit(), std::string(GetParam().reason));
  EXPECT_EQ(ReadFile(file), "the old games");
  // The AtomicFile is still alive at this point, so the temporary must be gone by the end of
  // Commit, not just after the destructor.
  EXPECT_EQ(FolderEntries(directory.Path()), std::vector<std::string>{"games.pgn"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileFailure,
    ::testing::Values(
        Failure{"FullDisk", {&WriteTenThenFull, &SyncSucceeds}, "No space left on device"},
        Failure{"FlushToDiskFails", {&::write, &SyncFails}, "Input/output error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicFileTest, ReplacesTheFileKeepingItsPermissions) {
  const test::TempDirectory directory;
  const fs::path file = directory.Path() / "config.json";
  WriteFile(file, "old");
  // 0640 differs from the 0644 a new file gets under the common mask 022, so a mode that was not
  // carried over shows.
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  EXPECT_EQ(WriteFileAtomically(file.string(), "new"), std::nullopt);
  EXPECT_EQ(ReadFile(file), "new");
  EXPECT_EQ(Mode(file), 0640u);
  EXPECT_EQ(FolderEntries(directory.Path()), std::vector<std::string>{"config.json"});
}

TEST(AtomicFileTest, NewFileTakesTheUsualPermissions) {
  const test::TempDirectory directory;
  const fs::path file = directory.Path() / "new.pgn";
  // The mask belongs to the whole process, so it is fixed for the expected value, 0666 without 022
  // = 0644, and put back afterwards.
  const mode_t mask = ::umask(022);
  EXPECT_EQ(WriteFileAtomically(file.string(), "1. e4 *\n"), std::nullopt);
  ::umask(mask);
  EXPECT_EQ(Mode(file), 0644u);
}

TEST(AtomicFileTest, WritesThroughSymbolicLinksAndKeepsThem) {
  const test::TempDirectory directory;
  const fs::path real = directory.Path() / "data" / "games.pgn";
  WriteFile(real, "old");
  // A relative target counts from the link's own folder, not from the working directory. The chain
  // tested is an absolute link to a relative one, and the dangling link names a file the write has
  // to create.
  fs::create_symlink("data/games.pgn", directory.Path() / "link.pgn");
  fs::create_symlink(directory.Path() / "link.pgn", directory.Path() / "link-to-link.pgn");
  fs::create_symlink("data/later.pgn", directory.Path() / "dangling.pgn");

  EXPECT_EQ(WriteFileAtomically((directory.Path() / "link-to-link.pgn").string(), "new"),
            std::nullopt);
  EXPECT_EQ(WriteFileAtomically((directory.Path() / "dangling.pgn").string(), "made"),
            std::nullopt);
  // Renaming a temporary onto the link's name would have replaced the link with a regular file.
  EXPECT_TRUE(fs::is_symlink(directory.Path() / "link.pgn"));
  EXPECT_TRUE(fs::is_symlink(directory.Path() / "link-to-link.pgn"));
  EXPECT_EQ(ReadFile(real), "new");
  EXPECT_EQ(ReadFile(directory.Path() / "data" / "later.pgn"), "made");
  EXPECT_EQ(FolderEntries(directory.Path() / "data"),
            (std::vector<std::string>{"games.pgn", "later.pgn"}));
}

TEST(AtomicFileTest, EachWriterHasATemporaryOfItsOwn) {
  const test::TempDirectory directory;
  const fs::path file = directory.Path() / "config.json";
  AtomicFile first(file.string());
  AtomicFile second(file.string());
  first.Write("first");
  second.Write("second");
  // The target does not exist before the first Commit, so two entries mean two temporaries. The
  // later Commit then wins whole, with no mixing of the texts.
  EXPECT_EQ(FolderEntries(directory.Path()).size(), 2u);
  EXPECT_EQ(first.Commit(), std::nullopt);
  EXPECT_EQ(second.Commit(), std::nullopt);
  EXPECT_EQ(ReadFile(file), "second");
}

TEST(AtomicFileTest, RefusesAReadOnlyFileAndLeavesIt) {
  const test::TempDirectory directory;
  const fs::path file = directory.Path() / "games.pgn";
  WriteFile(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  fs::create_symlink("games.pgn", directory.Path() / "link.pgn");
  // A rename needs write permission on the folder, not on the file, so the refusal takes a check
  // of its own. The sentence names the path as given, the link and not its target.
  for (const fs::path& name : {file, directory.Path() / "link.pgn"}) {
    EXPECT_EQ(WriteFileAtomically(name.string(), "new"),
              "The file \"" + name.string() + "\" cannot be written: it is read-only.");
  }
  EXPECT_EQ(ReadFile(file), "old");
  EXPECT_EQ(Mode(file), 0444u);
  EXPECT_EQ(FolderEntries(directory.Path()), (std::vector<std::string>{"games.pgn", "link.pgn"}));
}

TEST(AtomicFileTest, WritesEveryNameOfAHardLinkedFile) {
  const test::TempDirectory directory;
  const fs::path file = directory.Path() / "games.pgn";
  const fs::path other = directory.Path() / "backup" / "same.pgn";
  // The longer old text would leave its tail behind if the file were overwritten in place without
  // being cut to the new length.
  WriteFile(file, "the old text, longer than the new one");
  fs::create_directories(other.parent_path());
  fs::create_hard_link(file, other);
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);

  EXPECT_EQ(WriteFileAtomically(file.string(), "new"), std::nullopt);
  EXPECT_EQ(ReadFile(file), "new");
  EXPECT_EQ(ReadFile(other), "new");
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  // The same inode with both links shows the file was rewritten in place; a rename would have left
  // the other name on the old text.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(FolderEntries(directory.Path()), (std::vector<std::string>{"backup", "games.pgn"}));
}

TEST(AtomicFileTest, NamesTheFileThatCannotBeWritten) {
  const test::TempDirectory directory;
  const std::string nowhere = (directory.Path() / "no" / "such.pgn").string();
  EXPECT_EQ(WriteFileAtomically(nowhere, "x"),
            "The file \"" + nowhere + "\" cannot be written: No such file or directory.");
  // The link points to itself, so resolving it must end with the system's error and not go on
  // forever.
  fs::create_symlink("loop", directory.Path() / "loop");
  const std::string loop = (directory.Path() / "loop").string();
  EXPECT_EQ(WriteFileAtomically(loop, "x"),
            "The file \"" + loop + "\" cannot be written: Too many levels of symbolic links.");
}

}  // namespace
}  // namespace tarnel
