#include "income_savings/expense_report.h"

#include <string>

#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/masks.h"
#include "core/screen_text.h"
#include "income_savings/expense_report_pages.h"

// The budget on the right of the income-and-savings screen: all 38 items in
// three columns, their total, and income minus expenses, the free amount.
namespace purserep {

namespace {

constexpr std::string_view kRule51 = "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~";

void showBannerOverRule(PurseRun& run, int row, std::string_view banner) {
  auto& suite = run.suite;
  core::useRole(suite, core::Role::Normal);
  core::showAt(suite, row, 24, kRule51);
  core::useRole(suite, core::Role::Banner);
  core::showAt(suite, row, 45, banner);
  core::useRole(suite, core::Role::Normal);
}

// One item of the listing at the cursor: number, code and budget figure, each
// a piece of its own, so a figure too wide for its mask pushes what follows.
void showListedItem(PurseRun& run, int item, std::string_view figureMask) {
  auto& suite = run.suite;
  const core::BudgetItem& budgetItem = suite.data.items[static_cast<size_t>(item)];
  core::show(suite, core::formatMask(item, "##"));
  core::show(suite, " ");
  core::show(suite, core::formatText(budgetItem.itemCode));
  core::show(suite, " ");
  core::show(suite, core::formatMask(budgetItem.budgetFigure, figureMask));
}

void showListing(PurseRun& run) {
  auto& suite = run.suite;
  showBannerOverRule(run, 1, " BUDGET ");
  core::showAt(suite, 2, 24, "#  CODE  WEEKLY  #  CODE  WEEKLY  # ");
  core::show(suite, " CODE    WEEKLY");
  core::showAt(suite, 3, 24, kRule51);
  for (int r = 1; r <= 13; ++r) {
    core::locate(suite, r + 3, 24);
    showListedItem(run, r, "###.##");
    core::show(suite, " ");
    showListedItem(run, r + 13, "###.##");
    if (r + 26 > core::kItemSlots) continue;
    core::show(suite, " ");
    showListedItem(run, r + 26, "#####.##");
  }
  core::showAt(suite, 16, 67, "~~~~~~");
}

void showTotalAndSummary(PurseRun& run, float freeAmount) {
  auto& suite = run.suite;
  core::showAt(suite, 17, 60, "Total");
  core::showAt(suite, 17, 65, core::formatMask(computeTotalExpenses(run), "#####.##"));
  core::showAt(suite, 18, 24, kRule51);
  showBannerOverRule(run, 19, " Summary ");
  core::showAt(suite, 20, 26, "Total Income Minus Total Expenses =");
  core::useRole(suite, core::Role::Marker);
  core::show(suite, core::formatMask(freeAmount, "#####.##"));
  core::useRole(suite, core::Role::Normal);
  core::showAt(suite, 21, 24, kRule51);
}

}  // namespace

float computeTotalExpenses(const PurseRun& run) {
  float total = 0;
  for (int item = 1; item <= core::kItemSlots; ++item)
    total += run.suite.data.items[static_cast<size_t>(item)].budgetFigure;
  return total;
}

ReportAnswer showIncomeExpenseReport(PurseRun& run) {
  auto& suite = run.suite;
  const float freeAmount = run.w.totalIncome - computeTotalExpenses(run);
  core::useRole(suite, core::Role::Normal);
  showListing(run);
  showTotalAndSummary(run, freeAmount);
  core::useRole(suite, core::Role::Prompt);
  core::blankRow(suite, 24);
  core::showAt(suite, 24, 1, "To continue, press any key");
  core::waitKey(suite);
  if (freeAmount < 0) {
    const ReportAnswer revise = showAdvicePage(run, freeAmount);
    if (revise != ReportAnswer::Continue) return revise;  // B or I: the advice page stays
  } else {
    showFreeAmountExplanation(run);
  }
  finishReport(run, freeAmount);
  return ReportAnswer::Continue;
}

}  // namespace purserep
