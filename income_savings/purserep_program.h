#pragma once
// PURSEREP's start-up (cold or warm), main loop and the income-and-savings pass.

#include "income_savings/purse_run.h"

namespace purserep {

void runPurserep(PurseRun& run, bool warmStart);
// Menu codes 3 and 4: income, income changes, report, savings, savings changes, save.
void runIncomeSavingsPass(PurseRun& run);

}  // namespace purserep
