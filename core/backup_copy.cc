/*
 * Stores a second copy of the budget data, either beside the data file under the backup name or on
 * drive A or B under the data file's own name. A mode number picks the target, writeBackupCopy
 * turns the data set into text, and writeBackupText settles the path and hands the text to the
 * atomic writer. The target None ends both with success and no write.
 */
#include <system_error>

#include "console/owned_links.h"
#include "core/atomic_file.h"
#include "core/data_file.h"

namespace core {

BackupTarget backupTargetFor(std::int16_t backupMode) {
  if (backupMode == 4) return BackupTarget::BakFile;
  if (backupMode == 1 || backupMode == 51) return BackupTarget::DriveA;
  // Order matters: 51 has already gone to drive A, so 50 and 52 give drive B while 51 does not.
  if (backupMode == 2 || backupMode >= 5) return BackupTarget::DriveB;
  return BackupTarget::None;  // 0, 3 and negative
}

Status writeBackupCopy(const std::filesystem::path& dir, const BudgetData& data, BackupTarget target) {
  if (target == BackupTarget::None) return Status::Ok();
  std::string text;
  if (Status status = formatBudgetData(data, text, kBackupFileName); !status) return status;
  return writeBackupText(dir, text, target);
}

Status writeBackupText(const std::filesystem::path& dir, std::string_view text, BackupTarget target) {
  if (target == BackupTarget::None) return Status::Ok();
  std::filesystem::path path = dir / kBackupFileName;
  std::string name(kBackupFileName);
  if (target != BackupTarget::BakFile) {
    const char* drive = target == BackupTarget::DriveA ? "A" : "B";
    name = std::string(drive) + ":" + std::string(kDataFileName);
    // The drive is a link to mounted media the user made; one planted by
    // someone else is not followed.
    const console::LinkChain chain = console::followOwnedLinks(dir / drive);
    if (chain.error == EPERM && !chain.refusedLink.empty())
      return Status::Error(name + ": " + console::refusedLinkText(chain) + "; nothing was written");
    std::error_code error;
    // The error_code overload keeps is_directory from throwing, so an absent drive ends in this
    // message too.
    if (chain.error != 0 || !std::filesystem::is_directory(chain.resolved, error))
      return Status::Error(name + ": Disk not ready");
    path = chain.resolved / kDataFileName;
  }
  return writeFileAtomically(path, text, name);
}

}  // namespace core
