// Saves one of two data sets over and over, for the crash-safety harness:
// `save_loop DIR --emit` writes the two expected file texts as DIR/expect_a
// and DIR/expect_b; `save_loop DIR` then saves them in turn, with the
// BUDGDATA.BAK copy, until it is killed.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/data_file.h"
#include "core/fresh_data_set.h"

namespace {

core::BudgetData dataSet(bool second) {
  core::BudgetData data = core::freshDataSet("W", 4);
  for (int i = 1; i <= core::kItemSlots; ++i) {
    auto& item = data.items[static_cast<size_t>(i)];
    item.itemCode = second ? "BBBBB" : "AAAAA";
    item.frequency = "M";
    item.payment = second ? 222.22f : 111.11f;
    item.budgetFigure = second ? 55.56f : 27.78f;
  }
  data.itemCount = 38;
  return data;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: save_loop DIR [--emit]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  if (argc > 2 && std::strcmp(argv[2], "--emit") == 0) {
    std::ofstream(dir / "expect_a", std::ios::binary) << core::formatBudgetData(dataSet(false));
    std::ofstream(dir / "expect_b", std::ios::binary) << core::formatBudgetData(dataSet(true));
    return 0;
  }
  for (bool second = false;; second = !second) {
    const core::BudgetData data = dataSet(second);
    core::Status status = core::writeDataFile(dir, data);
    if (status.ok) status = core::writeBackupCopy(dir, data, core::BackupTarget::BakFile);
    if (!status.ok) {
      std::fprintf(stderr, "save_loop: %s\n", status.message.c_str());
      return 1;
    }
  }
}
