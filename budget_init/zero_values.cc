#include "budget_init/zero_values.h"

// Placeholder until zeroing is written.
namespace tallyset {

void zeroAllValues(TallyRun&) {}

}  // namespace tallyset
