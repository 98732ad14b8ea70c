#pragma once
// Take Back a Step: the last recorded steps, most recent first, each with
// its date and what it was; Y takes back the most recent one (recorded and
// saved like any step), and the list is shown again; N ends.

#include "budget_session/session_run.h"
#include "budget_session/step_outcome.h"

namespace budget {

SessionStepOutcome runTakeBackStep(BudgetRun& run);

}  // namespace budget
