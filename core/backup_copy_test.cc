/*
 * Checks where a save puts its second copy and what that copy holds. The first test covers the
 * step from mode number to target on its own; the others write into a temporary directory, where
 * entries named A and B stand in for the drives. Expected contents come from formatBudgetData on
 * the same data in memory, so bytes are compared without spelling out the file format.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

using testing_support::TempDir;
using testing_support::readFile;


// The modes sit on both sides of the borders: 50 and 52 go to DriveB while 51 between them goes to
// DriveA, and 3 gives None between 2 and 4.
TEST(BackupCopy, TargetFollowsBackupModeAlone) {
  const struct {
    std::int16_t mode;
    BackupTarget target;
  } cases[] = {
      {4, BackupTarget::BakFile}, {1, BackupTarget::DriveA},  {51, BackupTarget::DriveA},
      {2, BackupTarget::DriveB},  {5, BackupTarget::DriveB},  {50, BackupTarget::DriveB},
      {52, BackupTarget::DriveB}, {32767, BackupTarget::DriveB}, {0, BackupTarget::None},
      {3, BackupTarget::None},    {-1, BackupTarget::None},   {-32768, BackupTarget::None},
  };
  for (const auto& c : cases) EXPECT_EQ(backupTargetFor(c.mode), c.target) << c.mode;
  // Modes 1 and 51 share a target and differ only in this question.
  EXPECT_TRUE(asksForProgramDisk(1));
  EXPECT_FALSE(asksForProgramDisk(51));
}

// The save as the programs run it: the data file, then the copy its mode asks for.
void save(const std::filesystem::path& dir, const BudgetData& data) {
  // A failed ASSERT leaves only this helper: the copy is skipped, but the calling test goes on.
  ASSERT_TRUE(writeDataFile(dir, data).ok);
  ASSERT_TRUE(writeBackupCopy(dir, data, backupTargetFor(data.backupMode)).ok);
}

TEST(BackupCopy, EachModeWritesWhereItShould) {
  const struct {
    std::int16_t mode;
    const char* copy;  // relative to the data directory, or none
  } cases[] = {{3, nullptr}, {4, "BUDGDATA.BAK"}, {51, "A/BUDGDATA"}, {1, "A/BUDGDATA"}, {2, "B/BUDGDATA"}};
  for (const auto& c : cases) {
    // A new directory for each mode, so a copy left by an earlier case cannot satisfy a later one.
    TempDir dir;
    std::filesystem::create_directory(dir / "A");
    std::filesystem::create_directory(dir / "B");
    const BudgetData data = freshDataSet("S", c.mode);
    save(dir.path(), data);
    const std::string written = formatBudgetData(data);
    EXPECT_EQ(readFile(dir / "BUDGDATA"), written) << c.mode;
    for (const char* place : {"BUDGDATA.BAK", "A/BUDGDATA", "B/BUDGDATA"}) {
      // Looking at all three places catches a copy in the wrong one too. The null test comes first
      // because mode 3 has no name to build a string from.
      const bool expected = c.copy && std::string(c.copy) == place;
      EXPECT_EQ(std::filesystem::exists(dir / place), expected) << c.mode << " " << place;
      if (expected) {
        EXPECT_EQ(readFile(dir / place), written) << c.mode;
      }
    }
  }
}

TEST(BackupCopy, IsWrittenFromMemoryNotFromTheFile) {
  TempDir dir;
  BudgetData data = freshDataSet("W", 4);
  // The file on disk differs from the data on purpose: a copy duplicated from it would fail the
  // comparison below.
  std::ofstream(dir / "BUDGDATA", std::ios::binary) << "an older file";
  data.items[1].itemCode = "RENT";
  ASSERT_TRUE(writeBackupCopy(dir.path(), data, BackupTarget::BakFile).ok);
  EXPECT_EQ(readFile(dir / "BUDGDATA.BAK"), formatBudgetData(data));
}

TEST(BackupCopy, AMissingDriveIsDiskNotReady) {
  TempDir dir;
  const BudgetData data = freshDataSet("W", 51);
  EXPECT_EQ(writeBackupCopy(dir.path(), data, BackupTarget::DriveA).message, "A:BUDGDATA: Disk not ready");
  // B now exists but is a regular file, which gives the same message as a missing drive.
  std::ofstream(dir / "B") << "a file, not a drive";
  EXPECT_EQ(writeBackupCopy(dir.path(), data, BackupTarget::DriveB).message, "B:BUDGDATA: Disk not ready");
  // A drive that is a link to the mounted disk is written through the link.
  std::filesystem::create_directory(dir / "media");
  std::filesystem::create_directory_symlink(dir / "media", dir / "A");
  ASSERT_TRUE(writeBackupCopy(dir.path(), data, BackupTarget::DriveA).ok);
  EXPECT_EQ(readFile(dir / "media" / "BUDGDATA"), formatBudgetData(data));
}

}  // namespace
}  // namespace core
