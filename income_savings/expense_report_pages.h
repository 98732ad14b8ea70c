#pragma once
// The pages that follow the budget listing: the advice page when the budget
// exceeds the income, the free-amount explanation otherwise, and the finish.

#include "income_savings/purse_run.h"

namespace purserep {

// The advice page and its revise question. B returns (and sets reportAnswer)
// ReviseBudget and I ReviseIncome, the page staying; N puts the report back on
// screen and returns Continue.
ReportAnswer showAdvicePage(PurseRun& run, float freeAmount);

// The three rows that explain a free amount of 0 or more, and one key.
void showFreeAmountExplanation(PurseRun& run);

// Clears the bottom rows, shows the summary figure in the normal colour and
// sets reportAnswer Continue.
void finishReport(PurseRun& run, float freeAmount);

}  // namespace purserep
