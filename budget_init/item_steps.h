#pragma once
// The field steps of a budget item, in the order of the table's columns.
// Each says how it ended: Done after D, LeftForMenu after Z, WentOn otherwise.

#include "budget_init/step_outcome.h"
#include "budget_init/tally_run.h"

namespace tallyset {

using FieldStep = StepOutcome (*)(TallyRun&);

// A code left blank turns the item into a blank item and goes on. D refused
// for a list without MISC is Done with miscMissing set.
StepOutcome enterItemCode(TallyRun& run);
StepOutcome enterFrequency(TallyRun& run);  // with the due-week step; calls enterDueMonth
StepOutcome enterDueMonth(TallyRun& run);
StepOutcome enterInterestRate(TallyRun& run);
StepOutcome enterEscrow(TallyRun& run);
StepOutcome enterBalance(TallyRun& run);
// In a correction the payment goes on to the frequency and ends as it does.
StepOutcome enterPayment(TallyRun& run);
StepOutcome enterArrears(TallyRun& run);

}  // namespace tallyset
