#include "budget_init/budget_entry.h"

// Placeholder until the driver is written.
namespace tallyset {

void runBudgetEntry(TallyRun&) {}
std::string askWeekOrPayday(TallyRun&) { return "1"; }
bool ensureWeekOrPayday(TallyRun&) { return true; }

}  // namespace tallyset
