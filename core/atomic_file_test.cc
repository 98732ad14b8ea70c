/*
 * Runs real saves in throwaway directories and checks what is left on disk: the bytes, the
 * permission bits and the list of names. Some tests save a whole data set through writeDataFile,
 * others call writeFileAtomically directly to use its beforeRename callback or another file name.
 * Comparing the full directory listing with the single expected name is what exposes a leftover
 * temporary file.
 */
#include "core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

using testing_support::TempDir;
using testing_support::readFile;
using testing_support::writeFile;



// Sorted because directory_iterator gives entries in no particular order.
std::vector<std::string> namesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The mask drops the file type bits of st_mode, so the result compares directly with values such
// as 0640.
mode_t permissionsOf(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

BudgetData dataSetWithRent() {
  BudgetData data = freshDataSet("W");
  data.items[1].itemCode = "RENT";
  data.items[1].payment = 650;
  return data;
}

TEST(CrashSafeSave, ReplacesTheFileWhole) {
  TempDir dir;
  writeFile(dir / "BUDGDATA", "old");
  ASSERT_TRUE(writeDataFile(dir.path(), dataSetWithRent()).ok);
  EXPECT_EQ(readFile(dir / "BUDGDATA"), formatBudgetData(dataSetWithRent()));
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"BUDGDATA"});
}

TEST(CrashSafeSave, AFailureBeforeTheRenameLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  writeFile(dir / "BUDGDATA", "old data");
  bool temporaryWasComplete = false;
  // The callback runs once the temporary file is written and synced but not yet renamed, so the
  // directory holds two names. The temporary one ends in random characters, hence the search for
  // whichever name is not BUDGDATA.
  const Status status = writeFileAtomically(dir / "BUDGDATA", "new data", "BUDGDATA", [&] {
    for (const auto& name : namesIn(dir.path()))
      if (name != "BUDGDATA") temporaryWasComplete = readFile(dir / name) == "new data";
    return Status::Error("BUDGDATA: stopped");
  });
  EXPECT_EQ(status.message, "BUDGDATA: stopped");
  EXPECT_TRUE(temporaryWasComplete);
  EXPECT_EQ(readFile(dir / "BUDGDATA"), "old data");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"BUDGDATA"});
}

// A file size limit makes the write fail part way, as a full disk does. Run
// in a child process, which reports the message through a pipe.
TEST(CrashSafeSave, AFullDiskReportsDiskFullAndKeepsTheOldFile) {
  TempDir dir;
  const std::string old = formatBudgetData(freshDataSet("M"));
  writeFile(dir / "BUDGDATA", old);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    // A lowered hard limit cannot be raised again without privilege, so it is set only in the
    // child. The data must be longer than 4096 bytes: the write then stops there and the next one
    // fails with EFBIG.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const Status status = writeDataFile(dir.path(), dataSetWithRent());
    // The size limit applies to files, not pipes, so the message still gets through.
    const ssize_t ignored = ::write(fds[1], status.message.data(), status.message.size());
    (void)ignored;
    ::_exit(status.ok ? 1 : 0);
  }
  ::close(fds[1]);
  char buffer[256] = {};
  const ssize_t got = ::read(fds[0], buffer, sizeof buffer - 1);
  ::close(fds[0]);
  int childStatus = 0;
  ::waitpid(child, &childStatus, 0);
  ASSERT_TRUE(WIFEXITED(childStatus)) << "the file size signal must not kill the saver";
  // The child exits with 0 when the save failed as intended, and with 1 when it succeeded.
  EXPECT_EQ(WEXITSTATUS(childStatus), 0);
  EXPECT_EQ(std::string(buffer, static_cast<size_t>(got > 0 ? got : 0)), "BUDGDATA: Disk full");
  EXPECT_EQ(readFile(dir / "BUDGDATA"), old);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"BUDGDATA"});
}

TEST(CrashSafeSave, KeepsPermissionBitsAndGivesNewFilesTheUmask) {
  TempDir dir;
  writeFile(dir / "BUDGDATA", "old");
  ::chmod((dir / "BUDGDATA").c_str(), 0640);
  ASSERT_TRUE(writeDataFile(dir.path(), dataSetWithRent()).ok);
  EXPECT_EQ(permissionsOf(dir / "BUDGDATA"), 0640u);

  // 0666 less 027 gives 0640. The umask belongs to the whole process, so it is put back before an
  // assertion can leave the test.
  const mode_t previous = ::umask(027);
  const Status status = writeFileAtomically(dir / "CLRVALUE", "1\r\n", "CLRVALUE");
  ::umask(previous);
  ASSERT_TRUE(status.ok);
  EXPECT_EQ(permissionsOf(dir / "CLRVALUE"), 0640u);
}

TEST(CrashSafeSave, AMissingDirectoryIsReported) {
  TempDir dir;
  EXPECT_EQ(writeDataFile(dir / "gone", dataSetWithRent()).message, "BUDGDATA: File not found");
}

}  // namespace
}  // namespace core
