#pragma once
// The income-versus-expenses report: the budget listing, the summary, the
// advice page and the free-amount explanation.

#include "income_savings/purse_run.h"

namespace purserep {

// Returns what the pass does next (also left in reportAnswer): Continue with
// the report on screen, or ReviseBudget / ReviseIncome with the advice page.
ReportAnswer showIncomeExpenseReport(PurseRun& run);

// totalExpenses: the 38 budget figures added in order, vacant slots included.
float computeTotalExpenses(const PurseRun& run);

// The shortfall in whole dollars when the free amount is below 0: halves go
// to the even neighbour. Held wide, so a shortfall of any size keeps its
// true figure.
double overBudgetAmount(float freeAmount);

}  // namespace purserep
