/*
 * Blanks the budget data set once the user has agreed and writes it to disk in the same step.
 * zeroAllValues asks the question, then zeroDataSet clears the copy in memory: item slots first,
 * then income and savings, then the carried fields. A top-level field that is not named here keeps
 * its value, so a new one has to be added by hand to be cleared.
 */
#include "budget_init/zero_values.h"

#include <string>

#include "budget_init/item_moves.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/saving.h"
#include "core/screen_text.h"

namespace tallyset {

namespace {

// Every slot becomes a vacant slot, so the next Create Budget starts at item
// 1; zeroing also clears the carried fields that a vacated slot keeps.
void zeroItem(core::BudgetData& data, int slot) {
  vacateSlot(data, slot);
  auto& it = data.items[static_cast<size_t>(slot)];
  it.itemAuxNumber = 0;
  for (size_t k = 1; k <= 3; ++k) it.itemAuxText[k] = "0";
}

void zeroIncomeAndSavings(core::BudgetData& data) {
  // The tables count from 1; element 0 is left untouched.
  for (size_t j = 1; j <= core::kIncomeSources; ++j) data.incomes[j] = core::IncomeSource{};
  for (size_t k = 1; k <= core::kReserveAccounts; ++k) data.reserves[k] = core::ReserveAccount{};
  data.checkingBalance = 0;
  data.checkingChange = 0;
  data.checkingStartBalance = 0;
  data.totalSavings = 0;
  data.totalReserves = 0;
  data.freeSavings = 0;
}

void zeroCarriedFields(core::BudgetData& data) {
  for (size_t k = 1; k <= 6; ++k) data.spareItemRow[k] = 0;
  for (size_t n = 1; n <= core::kAuxListLength; ++n) {
    data.auxListA[n] = "0";
    data.auxListB[n] = "0";
  }
  data.auxNumber = 0;
  data.auxAmount = 0;
  data.auxFlagB = 0;
  data.auxText = "0";
}

}  // namespace

void zeroDataSet(core::BudgetData& data) {
  for (int i = 1; i <= core::kItemSlots; ++i) zeroItem(data, i);
  zeroIncomeAndSavings(data);
  zeroCarriedFields(data);
  // The count becomes the full number of slots (38), not 0, although every slot is now vacant.
  data.itemCount = core::kItemSlots;
  data.timePaymentCount = 0;
}

void zeroAllValues(TallyRun& run) {
  auto& suite = run.suite;
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  core::useRole(suite, core::Role::Banner);
  core::showAt(suite, 10, 1, "This action will cause all values ");
  core::show(suite, "to equal `0'. Proceed? (Y/N)");
  // Only N turns back, so Z proceeds just as Y does.
  if (core::askYesNoMenu(suite) == "N") return;

  core::clearScreen(suite);
  zeroDataSet(suite.data);
  suite.menuReturn = core::MenuReturn::None;
  core::showAt(suite, 10, 1, "All values=0. Data is being saved");
  core::writeBudgetData(suite);
  // A RightRowPrepared left by an earlier step must not outlive the items.
  run.w.redoFlag = RedoFlag::Clear;
  core::useRole(suite, core::Role::Normal);
}

}  // namespace tallyset
