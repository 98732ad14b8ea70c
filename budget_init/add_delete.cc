#include "budget_init/add_delete.h"

// Placeholder until adding and deleting are written.
namespace tallyset {

void runAddDeleteFlow(TallyRun&) {}

}  // namespace tallyset
