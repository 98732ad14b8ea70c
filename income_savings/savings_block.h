#pragma once
// The SAVINGS block: total savings, reserve accounts, their totals, the
// savings changes question and the checking balance.

#include "income_savings/pass_outcome.h"
#include "income_savings/prompt_outcome.h"
#include "income_savings/purse_run.h"

namespace purserep {

// Draws the block, or enters it (initiate option, or never entered).
PassOutcome showSavings(PurseRun& run);
PromptOutcome enterTotalSavings(PurseRun& run);
PromptOutcome enterReserveCode(PurseRun& run, int account);
PromptOutcome enterReserveAmount(PurseRun& run, int account);
// "Any Savings changes": N goes on (after the checking balance when
// initiating), Y runs the savings editor and asks again.
PassOutcome askSavingsChanges(PurseRun& run);
// The savings text of the explanation box (rows 9 to 16 from column 11, box colour).
void drawSavingsExplanationText(PurseRun& run);

}  // namespace purserep
