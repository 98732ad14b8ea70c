#pragma once
// The budget table, its correction editor and the review step.

#include "budget_init/tally_run.h"

namespace tallyset {

// Clears the screen and draws the table; returns the vacant slot at which
// drawing stopped, or itemCount + 1 when every item was drawn. Sets leftRows.
int drawBudgetTable(TallyRun& run);
// The cursor editor from (entryRow, entryColumn); ends on D (back at the
// saved position) or Z.
void runCorrectionEditor(TallyRun& run);
// R in the editor: re-enters the field under the cursor.
void correctOneField(TallyRun& run);
// "Any changes? (Y/N)", the editor, and keeping MISC last.
void runReviewStep(TallyRun& run);

}  // namespace tallyset
