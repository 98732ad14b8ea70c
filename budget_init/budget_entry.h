#pragma once
// The create-budget driver behind Create Budget, Display Budget and the entry
// of one added item.

#include <string>

#include "budget_init/step_outcome.h"
#include "budget_init/tally_run.h"

namespace tallyset {

// Finished when the entry ran to its end or D ended it; LeftForMenu after Z.
EntryOutcome runBudgetEntry(TallyRun& run);
// The week-of-the-month (W, B) or payday (S) question; returns the key.
std::string askWeekOrPayday(TallyRun& run);
// Before an arrears computation that needs the session's week (W, B) or payday
// (S): asks the question when the run has not asked it yet (the value is
// still 0). Returns false when the question was left with Z.
bool ensureWeekOrPayday(TallyRun& run);

}  // namespace tallyset
