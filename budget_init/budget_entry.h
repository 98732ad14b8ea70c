#pragma once
// The create-budget driver behind Create Budget, Display Budget and the entry
// of one added item.

#include <string>

#include "budget_init/tally_run.h"

namespace tallyset {

void runBudgetEntry(TallyRun& run);
// The week-of-the-month (W, B) or payday (S) question; returns the key.
std::string askWeekOrPayday(TallyRun& run);

}  // namespace tallyset
