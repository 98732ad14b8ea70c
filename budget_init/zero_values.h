#pragma once
#include "budget_init/tally_run.h"
#include "core/budget_data.h"

namespace tallyset {

// Zero all values: confirmed with Y or Z, the cleared data set is written at once.
void zeroAllValues(TallyRun& run);

// Clears every item, income source and reserve account and the checking and
// savings figures. The cycle letter, the weeks-behind table, backupMode and
// the set-up and initiation flags stay as they are.
void zeroDataSet(core::BudgetData& data);

}  // namespace tallyset
