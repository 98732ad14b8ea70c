/*
 * Shows amounts in the SAVINGS block, recomputes its totals from the stored data, and turns an E
 * or Z answer into asking again or returning.
 */
#include "income_savings/savings_cells.h"

#include "core/colour_roles.h"
#include "core/masks.h"
#include "core/screen_text.h"
#include "income_savings/savings_editor.h"

namespace purserep {

void showSavingsAmount(PurseRun& run, int row, float amount) {
  core::useRole(run.suite, core::Role::Normal);
  core::showAt(run.suite, row, 10, core::formatMask(amount, "#####.##"));
}

void computeSavingsTotals(PurseRun& run) {
  core::BudgetData& data = run.suite.data;
  float reserves = 0;
  for (int account = 1; account <= core::kReserveAccounts; ++account)
    reserves += reserveAccount(run, account).reserveAmount;
  data.totalReserves = reserves;
  // Savings of 600 with reserves of 100 and 50 leave 450 free; reserves above the savings make
  // this negative.
  data.freeSavings = data.totalSavings - data.totalReserves;
}

bool savingsCommandAsksAgain(PurseRun& run, std::string_view text) {
  // Text that is no command also gives false, just like leaving for the menu.
  if (applySavingsCommand(run, text) != CommandOutcome::AskAgain) return false;
  run.w.editorReturn = EditorReturn::None;  // consumed: the question is asked again
  return true;
}

}  // namespace purserep
