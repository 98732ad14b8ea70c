#pragma once
// Take Back a Step: the last recorded steps, most recent first, each with
// its date and what it was; Y takes back the most recent one (recorded and
// saved like any step), and the list is shown again; N ends.

#include "budget_session/session_run.h"
#include "budget_session/step_outcome.h"
#include "budget_session/step_undo.h"

namespace budget {

SessionStepOutcome runTakeBackStep(BudgetRun& run);

// Takes back the most recent step, recorded as one step (both files or
// neither), saved without the print offer's screen; what was taken back,
// or why nothing was (possible false).
TakeBack takeBackLatestStep(core::Suite& suite);

}  // namespace budget
