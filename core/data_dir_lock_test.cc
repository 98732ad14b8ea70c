// The data directory's lock: a second holder is refused naming the first,
// a killed holder leaves nothing behind, and a descriptor passed on by a
// switch is adopted only when it really is the lock of this directory.
#include "core/data_dir_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/test_support.h"

namespace core {
namespace {

using testing_support::TempDir;
using testing_support::writeFile;

std::string ownName() {
  std::ifstream comm("/proc/self/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

std::string inUseMessage(const TempDir& dir, const std::string& holder) {
  return "the data directory " + std::filesystem::canonical(dir.path()).string() +
         " is in use by " + holder +
         "; only one program of the suite works on a data set at a time: end that one first. "
         "Nothing was "
         "changed";
}

int entriesOf(const TempDir& dir) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ++count;
  return count;
}

TEST(DataDirLock, ASecondHolderIsRefusedNamingTheFirstUntilItLetsGo) {
  TempDir dir;
  writeFile(dir / "BUDGDATA", "\"M\"\r\n");
  DataDirLock first;
  ASSERT_TRUE(lockDataDir(dir.path(), first).ok);
  EXPECT_EQ(entriesOf(dir), 1);                                    // nothing added beside BUDGDATA
  EXPECT_EQ(fcntl(first.fd(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);  // no spooler or shell keeps it
  DataDirLock second;
  const Status refused = lockDataDir(dir.path(), second);
  EXPECT_EQ(refused.message,
            inUseMessage(dir, "pid " + std::to_string(getpid()) + " (" + ownName() + ")"));
  EXPECT_FALSE(second.held());
  first.release();
  EXPECT_TRUE(lockDataDir(dir.path(), second).ok);
}

// A program killed while it holds the lock leaves no stale lock: the kernel
// drops it with the process.
TEST(DataDirLock, AKilledHolderLeavesNothingBehind) {
  TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    DataDirLock held;
    const char answer = lockDataDir(dir.path(), held).ok ? 'y' : 'n';
    [[maybe_unused]] const ssize_t sent = write(ready[1], &answer, 1);
    pause();
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  DataDirLock mine;
  const Status whileAlive = lockDataDir(dir.path(), mine);
  EXPECT_EQ(whileAlive.message,
            inUseMessage(dir, "pid " + std::to_string(child) + " (" + ownName() + ")"));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(lockDataDir(dir.path(), mine).ok);
  EXPECT_EQ(entriesOf(dir), 0);
  close(ready[0]);
  close(ready[1]);
}

TEST(DataDirLock, APassedDescriptorIsAdoptedOnlyWhenItIsThisDirectorysLock) {
  TempDir dir, other;
  writeFile(dir / "BUDGDATA", "\"M\"\r\n");
  const auto openDir = [](const TempDir& d) {
    return ::open(d.path().c_str(), O_RDONLY | O_DIRECTORY);
  };
  const std::string refusal =
      "the data directory lock passed on by the program switch (descriptor ";
  {
    // The switch's own case: the descriptor that holds the lock, without close-on-exec.
    DataDirLock held;
    ASSERT_TRUE(lockDataDir(dir.path(), held).ok);
    const int passed = dup(held.fd());  // the same open directory, as after an exec
    held = DataDirLock{};  // closes the original; the lock stays on the shared description
    DataDirLock adopted;
    EXPECT_TRUE(adoptDataDirLock(passed, dir.path(), adopted).ok);
    EXPECT_EQ(fcntl(passed, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    DataDirLock intruder;
    EXPECT_FALSE(lockDataDir(dir.path(), intruder).ok);
  }
  {
    DataDirLock adopted;
    const int elsewhere = openDir(other);
    const Status status = adoptDataDirLock(elsewhere, dir.path(), adopted);
    EXPECT_TRUE(status.message.starts_with(refusal + std::to_string(elsewhere) +
                                           ") is not the data directory "))
        << status.message;
    EXPECT_FALSE(adopted.held());
    close(elsewhere);
  }
  {
    DataDirLock adopted;
    const int file = ::open((dir / "BUDGDATA").c_str(), O_RDONLY);
    EXPECT_EQ(
        adoptDataDirLock(file, dir.path(), adopted).message,
        refusal + std::to_string(file) +
            ") is not a directory; start the program again from the shell. Nothing was changed");
    close(file);
    EXPECT_EQ(
        adoptDataDirLock(987, dir.path(), adopted).message,
        refusal + "987) is not open; start the program again from the shell. Nothing was changed");
  }
  {
    // A descriptor of the directory that holds no lock, while another does.
    DataDirLock holder;
    ASSERT_TRUE(lockDataDir(dir.path(), holder).ok);
    const int unlocked = openDir(dir);
    DataDirLock adopted;
    EXPECT_EQ(adoptDataDirLock(unlocked, dir.path(), adopted).message,
              inUseMessage(dir, "pid " + std::to_string(getpid()) + " (" + ownName() + ")"));
    close(unlocked);
  }
}

// Two directories that share one data set through the user's own link
// B/BUDGDATA -> A/BUDGDATA (or a journal led elsewhere): a program in A and
// one in B would each save over the other's steps, so they exclude each
// other, whichever starts first; a switch hands on both descriptors.
TEST(DataDirLock, DirectoriesSharingADataSetThroughALinkExcludeEachOther) {
  TempDir a, b, c;
  writeFile(a / "BUDGDATA", "\"M\"\r\n");
  std::filesystem::create_symlink(a / "BUDGDATA", b / "BUDGDATA");
  std::filesystem::create_symlink(a / "BUDGLOG.journal", c / "BUDGLOG.journal");
  const std::string holder = "pid " + std::to_string(getpid()) + " (" + ownName() + ")";
  const std::string shared = "the data directory " + std::filesystem::canonical(b.path()).string() +
                             " shares its data set with " +
                             std::filesystem::canonical(a.path()).string() +
                             " (a file of it leads there), which is in use by " + holder +
                             "; only one program of the suite works on a data set at a time: end "
                             "that one first. Nothing was changed";
  {
    DataDirLock inA, inB;
    ASSERT_TRUE(lockDataDir(a.path(), inA).ok);
    EXPECT_EQ(lockDataDir(b.path(), inB).message, shared);
    DataDirLock inC;  // only the journal is shared
    EXPECT_FALSE(lockDataDir(c.path(), inC).ok);
    // budgdata import naming the link itself as its target.
    DataDirLock import;
    EXPECT_FALSE(lockDataDir(c.path(), import, {b / "BUDGDATA"}).ok);
  }
  {
    DataDirLock inB, inA;
    ASSERT_TRUE(lockDataDir(b.path(), inB).ok);
    EXPECT_EQ(inB.descriptors().size(), 2u);
    EXPECT_EQ(lockDataDir(a.path(), inA).message, inUseMessage(a, holder));
    // What a switch does: both descriptors live on in the program it starts.
    std::vector<int> passed;
    for (const int fd : inB.descriptors()) passed.push_back(dup(fd));
    inB = DataDirLock{};
    DataDirLock adopted;
    ASSERT_TRUE(adoptDataDirLock(passed, b.path(), adopted).ok);
    EXPECT_EQ(dataLockArgument(adopted.descriptors()),
              std::to_string(passed[0]) + "," + std::to_string(passed[1]));
    EXPECT_FALSE(lockDataDir(a.path(), inA).ok);
    EXPECT_FALSE(lockDataDir(b.path(), inA).ok);
  }
  // Nothing was added to any of the three directories.
  EXPECT_EQ(entriesOf(a) + entriesOf(b) + entriesOf(c), 3);
}

// At start-up: refused before the terminal is touched, with the program's
// name in front of the message; a malformed option is refused too.
TEST(DataDirLock, TheStartRefusesUnderTheProgramsName) {
  TempDir dir;
  DataDirLock holder;
  ASSERT_TRUE(lockDataDir(dir.path(), holder).ok);
  const int passed = dup(holder.fd());  // what a switch hands on
  const struct {
    std::vector<std::string> words;
    bool takes;
  } cases[] = {
      {{"/usr/bin/tallyset"}, false},
      {{"tallyset", "--help"}, true},  // the usage, while another program works on the data set
      {{"tallyset", "--hand-over", "3", "--data-lock"}, false},
      {{"tallyset", "--hand-over", "3", "--data-lock", "x"}, false},
      {{"tallyset", "--hand-over", "3", "--data-lock", std::to_string(passed)}, true},
      {{"tallyset", "--hand-over", "3", "--data-lock", std::to_string(passed) + ","}, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = c.words;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    DataDirLock lock;
    testing::internal::CaptureStderr();
    const bool taken =
        lockDataDirAtStart(static_cast<int>(words.size()), argv.data(), lock, dir.path());
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(taken, c.takes) << words.back();
    EXPECT_FALSE(lock.held() && words.back() == "--help");
    EXPECT_EQ(printed.empty(), c.takes) << printed;
    if (!c.takes) {
      EXPECT_TRUE(printed.starts_with("tallyset: ")) << printed;
    }
  }
}

}  // namespace
}  // namespace core
