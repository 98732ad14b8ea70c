#pragma once
// The income-versus-expenses report: the budget listing, the summary, the
// advice page and the free-amount explanation.

#include "income_savings/purse_run.h"

namespace purserep {

void showIncomeExpenseReport(PurseRun& run);

}  // namespace purserep
