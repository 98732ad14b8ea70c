#include "budget_init/tallyset_program.h"

// Placeholder until start-up and the main loop are written.
namespace tallyset {

void runTallyset(TallyRun&, bool) {}

}  // namespace tallyset
