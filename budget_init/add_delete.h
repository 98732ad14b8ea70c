#pragma once
#include "budget_init/tally_run.h"

namespace tallyset {

// The add/delete flow of whole budget items, up to its save.
void runAddDeleteFlow(TallyRun& run);

}  // namespace tallyset
