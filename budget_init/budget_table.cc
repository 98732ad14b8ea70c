#include "budget_init/budget_table.h"

// Placeholder until the table is written.
namespace tallyset {

int drawBudgetTable(TallyRun& run) { return run.suite.data.itemCount + 1; }
void runCorrectionEditor(TallyRun&) {}
void correctOneField(TallyRun&) {}
void runReviewStep(TallyRun& run) { run.w.reviewMode = 0; }

}  // namespace tallyset
