#include <system_error>

#include "core/atomic_file.h"
#include "core/data_file.h"

namespace core {

BackupTarget backupTargetFor(std::int16_t backupMode) {
  if (backupMode == 4) return BackupTarget::BakFile;
  if (backupMode == 1 || backupMode == 51) return BackupTarget::DriveA;
  if (backupMode == 2 || backupMode >= 5) return BackupTarget::DriveB;
  return BackupTarget::None;  // 0, 3 and negative
}

Status writeBackupCopy(const std::filesystem::path& dir, const BudgetData& data, BackupTarget target) {
  if (target == BackupTarget::None) return Status::Ok();
  std::filesystem::path path = dir / kBackupFileName;
  std::string name(kBackupFileName);
  if (target != BackupTarget::BakFile) {
    const char* drive = target == BackupTarget::DriveA ? "A" : "B";
    name = std::string(drive) + ":" + std::string(kDataFileName);
    std::error_code error;
    if (!std::filesystem::is_directory(dir / drive, error)) return Status::Error(name + ": Disk not ready");
    path = dir / drive / kDataFileName;
  }
  // Formatted again from memory: the copy holds the data just saved.
  std::string text;
  if (Status status = formatBudgetData(data, text, name); !status) return status;
  return writeFileAtomically(path, text, name);
}

}  // namespace core
