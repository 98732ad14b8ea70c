#include "core/data_file.h"

// Placeholder until the data file is written; keeps every program linking.
namespace core {

std::string formatAmount(float) { return "0"; }
std::string formatBudgetData(const BudgetData&) { return {}; }
Status parseBudgetData(std::string_view, BudgetData&, std::string_view name) {
  return Status::Error(std::string(name) + ": not readable yet");
}
Status readProgramType(const std::filesystem::path&, std::string&) {
  return Status::Error("BUDGDATA: File not found");
}
Status readBudgetData(const std::filesystem::path&, BudgetData&) {
  return Status::Error("BUDGDATA: File not found");
}
Status writeDataFile(const std::filesystem::path&, const BudgetData&) {
  return Status::Error("BUDGDATA: not writable yet");
}
BackupTarget backupTargetFor(std::int16_t) { return BackupTarget::None; }
Status writeBackupCopy(const std::filesystem::path&, const BudgetData&, BackupTarget) {
  return Status::Ok();
}

}  // namespace core
