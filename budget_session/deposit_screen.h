#pragma once
// Deposit: the pay deposited (the period's total income offered), shared
// out into the items' envelopes by their shares, correctable item by item,
// the free rest shown and offered to MISC, then recorded and saved. The
// offer and the free rest are worked out by the money steps.

#include "budget_session/money_steps.h"
#include "budget_session/session_run.h"
#include "budget_session/step_outcome.h"

namespace budget {

// The Deposit step: recorded and saved, or LeftForMenu after Z.
SessionStepOutcome runDepositStep(BudgetRun& run);

}  // namespace budget
