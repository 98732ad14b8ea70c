#pragma once
#include "budget_init/tally_run.h"

namespace tallyset {

// Zero all values: confirmed with Y or Z, the cleared data set is written at once.
void zeroAllValues(TallyRun& run);

}  // namespace tallyset
