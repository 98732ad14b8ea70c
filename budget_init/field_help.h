#pragma once
// The field help screens: asked for with H, or shown automatically for item 1.

#include "budget_init/tally_run.h"

namespace tallyset {

// Shows the help box for the field at entryColumn (see w.answer, reviewMode).
void showFieldHelp(TallyRun& run);

}  // namespace tallyset
