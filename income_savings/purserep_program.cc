#include "income_savings/purserep_program.h"

// Placeholder until start-up and the pass are written.
namespace purserep {

void runPurserep(PurseRun&, bool) {}
void runIncomeSavingsPass(PurseRun&) {}

}  // namespace purserep
