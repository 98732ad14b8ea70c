#pragma once
// TALLYSET's start-up (cold or warm) and main loop.

#include "budget_init/tally_run.h"

namespace tallyset {

// Runs the program from its start to its end. warmStart: the data set and
// session values arrived with a hand-over (handOverFlag 1).
void runTallyset(TallyRun& run, bool warmStart);

}  // namespace tallyset
