#pragma once
// The ESTIMATED INCOME block: income sources, their conversion to one budget
// period, the explanation box and the income changes question.

#include <string_view>

#include "income_savings/pass_outcome.h"
#include "income_savings/prompt_outcome.h"
#include "income_savings/purse_run.h"

namespace purserep {

// Draws the block; with the initiate option it enters the missing sources.
PassOutcome showEstimatedIncome(PurseRun& run);
PromptOutcome enterIncomeCode(PurseRun& run, int source);
PromptOutcome enterIncomeAmount(PurseRun& run, int source);
// The amount received at `frequency` converted to one period of the cycle.
float convertIncomeAmount(float amount, char frequency, std::string_view programType);
// The explanation box: the income text on income rows, the savings text on
// savings rows (by w.entryRow). askedFor: H was typed, so the screen is saved
// here and restored after the key.
void showIncomeExplanation(PurseRun& run, bool askedFor);
// "Any Income changes": N goes on, Y runs the income editor and asks again.
PassOutcome askIncomeChanges(PurseRun& run);
// totalIncome from the six income figures, in order.
void computeTotalIncome(PurseRun& run);

}  // namespace purserep
