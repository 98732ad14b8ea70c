// What a save keeps besides the bytes: a signal that ends the program
// (SIGTERM, SIGHUP, SIGINT) arriving mid-save waits until the file is whole
// and no temporary file is left; the replaced file's owner and group stay.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

volatile std::sig_atomic_t delivered = 0;
extern "C" void recordSignal(int signalNumber) { delivered = signalNumber; }

std::vector<std::string> namesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

TEST(SaveAndEndingSignals, ASignalDuringTheSaveWaitsUntilTheFileIsWhole) {
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signalNumber);
    testing_support::TempDir dir;
    struct sigaction record {}, previous {};
    record.sa_handler = recordSignal;
    sigemptyset(&record.sa_mask);
    ASSERT_EQ(sigaction(signalNumber, &record, &previous), 0);
    delivered = 0;
    std::sig_atomic_t seenDuringSave = -1;
    const Status status = writeFileAtomically(dir / "BUDGDATA", "new data", "BUDGDATA", [&] {
      raise(signalNumber);
      seenDuringSave = delivered;
      return Status::Ok();
    });
    const std::sig_atomic_t seenAfterSave = delivered;
    sigaction(signalNumber, &previous, nullptr);
    EXPECT_TRUE(status.ok) << status.message;
    EXPECT_EQ(seenDuringSave, 0);
    EXPECT_EQ(seenAfterSave, signalNumber);
    EXPECT_EQ(testing_support::readFile(dir / "BUDGDATA"), "new data");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"BUDGDATA"});
  }
}

// A read-only data file is refused, not replaced; run as another user than
// root, for whom no file is read-only.
TEST(SaveAndPermissions, AReadOnlyFileIsRefusedAndKept) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write every file";
  testing_support::TempDir dir;
  const std::filesystem::path file = dir / "BUDGDATA";
  testing_support::writeFile(file, "old data");
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  EXPECT_EQ(writeFileAtomically(file, "new data", "BUDGDATA").message, "BUDGDATA: Permission denied");
  EXPECT_EQ(testing_support::readFile(file), "old data");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"BUDGDATA"});
}

// A data directory the user cannot write, holding a BUDGDATA he can: the
// message names the directory, where the save has to make its new file.
// As root (who may write everywhere) the save runs as another user.
TEST(SaveAndPermissions, ADirectoryThatCannotBeWrittenIsNamed) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir / "BUDGDATA";
  testing_support::writeFile(file, "old data");
  ASSERT_EQ(chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), geteuid() == 0 ? 0755 : 0555), 0);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)) _exit(2);
    const std::string message = writeFileAtomically(file, "new data", "BUDGDATA").message;
    _exit(write(ends[1], message.data(), message.size()) == static_cast<ssize_t>(message.size()) ? 0 : 1);
  }
  close(ends[1]);
  std::string message;
  char buffer[512];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<size_t>(n));
  close(ends[0]);
  waitpid(child, nullptr, 0);
  chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(message, "BUDGDATA: Permission denied in the directory " + dir.path().string() +
                         " (a save writes its new file there before it replaces the old one)");
  EXPECT_EQ(testing_support::readFile(file), "old data");
}

// A data file shared by a household's group stays theirs. Only root may give
// a file away, so the test needs it.
TEST(SaveAndOwnership, TheReplacedFileKeepsItsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file another owner needs root";
  testing_support::TempDir dir;
  const std::filesystem::path file = dir / "BUDGDATA";
  testing_support::writeFile(file, "old data");
  const uid_t otherUser = 65534;
  const gid_t otherGroup = 65534;
  ASSERT_EQ(chown(file.c_str(), otherUser, otherGroup), 0);
  ASSERT_EQ(chmod(file.c_str(), 0660), 0);
  ASSERT_TRUE(writeFileAtomically(file, "new data", "BUDGDATA").ok);
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, otherUser);
  EXPECT_EQ(info.st_gid, otherGroup);
  EXPECT_EQ(info.st_mode & 07777, 0660u);
  EXPECT_EQ(testing_support::readFile(file), "new data");
}

}  // namespace
}  // namespace core
