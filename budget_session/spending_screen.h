#pragma once
// Spending: money spent from an envelope (GAS, GROC, MISC and the items
// paid every budget period or indefinite), one recorded and saved step per
// amount; D ends the spending.

#include "budget_session/session_run.h"
#include "budget_session/step_outcome.h"

namespace budget {

// The Spending step: amounts spent until D, or LeftForMenu after Z.
SessionStepOutcome runSpendingStep(BudgetRun& run);

}  // namespace budget
