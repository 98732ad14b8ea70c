#include "income_savings/savings_block.h"

#include "core/colour_roles.h"
#include "core/masks.h"
#include "core/screen_text.h"
#include "income_savings/savings_cells.h"

// The SAVINGS block in the lower left corner of the income-and-savings
// screen: drawn from the stored figures, or entered figure by figure.
namespace purserep {

namespace {

void blankPromptArea(PurseRun& run) {
  for (int row = 23; row <= 25; ++row) core::blankRight(run.suite, row);
}

void drawHeading(PurseRun& run) {
  auto& suite = run.suite;
  core::useRole(suite, core::Role::Normal);
  blankPromptArea(run);
  core::showAt(suite, 13, 2, kSixteenTildes);
  core::useRole(suite, core::Role::Banner);
  core::showAt(suite, 13, 6, " SAVINGS ");
  core::useRole(suite, core::Role::Normal);
  core::showAt(suite, kTotalSavingsRow, 2, "Totsvgs");
}

// A total row: its label at column 2, a space and the figure.
void showTotalRow(PurseRun& run, int row, std::string_view label, float amount) {
  core::useRole(run.suite, core::Role::Normal);
  core::showAt(run.suite, row, 2, label);
  core::show(run.suite, " ");
  core::show(run.suite, core::formatMask(amount, "#####.##"));
}

void showStoredBlock(PurseRun& run) {
  auto& suite = run.suite;
  const core::BudgetData& data = suite.data;
  showSavingsAmount(run, kTotalSavingsRow, data.totalSavings);
  core::showAt(suite, 15, 2, kSixteenTildes);
  for (int account = 1; account <= core::kReserveAccounts; ++account) {
    const core::ReserveAccount& reserve = reserveAccount(run, account);
    core::showAt(suite, reserveRowOf(account), 2, core::formatMask(account, "#"));
    core::show(suite, " ");
    core::show(suite, core::formatText(reserve.reserveCode));
    core::show(suite, " ");
    core::show(suite, core::formatMask(reserve.reserveAmount, "#####.##"));
  }
  core::showAt(suite, 21, 10, kEightTildes);
  showTotalRow(run, 22, "TOTRSRV", data.totalReserves);
  core::showAt(suite, 23, 2, kSixteenTildes);
  showTotalRow(run, 24, "Totfree", data.freeSavings);
}

// The closing rows of the entry, however many accounts were entered: the
// totals are worked out here from the figures just typed.
void showClosingRows(PurseRun& run) {
  auto& suite = run.suite;
  computeSavingsTotals(run);
  core::useRole(suite, core::Role::Normal);
  core::showAt(suite, 21, 10, kEightTildes);
  core::showAt(suite, 22, 2, "Totrsrv");
  showSavingsAmount(run, 22, suite.data.totalReserves);
  core::showAt(suite, 23, 2, kSixteenTildes);
  core::showAt(suite, 24, 2, "Totfree");
  showSavingsAmount(run, 24, suite.data.freeSavings);
  core::blankRight(suite, 25);
}

// The reserve accounts from account 1 on. The code prompt may skip accounts
// itself (Enter on an empty code), so the account in hand is the one it
// stopped at. Returns false when the user left by Z.
bool enterReserveAccounts(PurseRun& run) {
  auto& suite = run.suite;
  for (int account = 1; account <= core::kReserveAccounts; ++account) {
    core::useRole(suite, core::Role::Normal);
    core::showAt(suite, reserveRowOf(account), 2, core::formatMask(account, "#"));
    if (enterReserveCode(run, account) == PromptOutcome::LeftForMenu) return false;
    if (isReserveIndex(run.w.currentSource)) account = run.w.currentSource;
    eraseMarker(run, reserveRowOf(account), kReserveCodeColumn);
    if (reserveAccount(run, account).reserveCode == core::kVacantCode) {
      core::blankRight(suite, 25);
      return true;
    }
    showMarker(run, reserveRowOf(account), kSavingsAmountColumn);
    core::useRole(suite, core::Role::Normal);
    if (enterReserveAmount(run, account) == PromptOutcome::LeftForMenu) return false;
  }
  return true;
}

PassOutcome enterSavings(PurseRun& run) {
  auto& suite = run.suite;
  showMarker(run, kTotalSavingsRow, kSavingsAmountColumn);
  core::useRole(suite, core::Role::Normal);
  blankPromptArea(run);
  if (enterTotalSavings(run) == PromptOutcome::LeftForMenu) return PassOutcome::LeftForMenu;
  eraseMarker(run, kTotalSavingsRow, kSavingsAmountColumn);
  core::showAt(suite, 15, 2, kSixteenTildes);
  if (!enterReserveAccounts(run)) return PassOutcome::LeftForMenu;
  showClosingRows(run);
  return PassOutcome::WentOn;
}

}  // namespace

PassOutcome showSavings(PurseRun& run) {
  drawHeading(run);
  // An initiate pass asks every figure again; a display pass enters them
  // only when the block has never been entered.
  const bool entryNeeded = run.suite.menuCode == core::MenuCode::InitiateIncome ||
                           reserveAccount(run, 1).reserveCode.empty();
  if (entryNeeded) return enterSavings(run);
  showStoredBlock(run);
  return PassOutcome::WentOn;
}

}  // namespace purserep
