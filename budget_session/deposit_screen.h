#pragma once
// Deposit: the pay deposited (the period's total income offered), shared
// out into the items' envelopes by their shares, correctable item by item,
// the free rest shown and offered to MISC, then recorded and saved.

#include <vector>

#include "budget_session/money_steps.h"
#include "budget_session/session_run.h"
#include "budget_session/step_outcome.h"

namespace budget {

// The step as the screen first offers it: set-aside = budgetFigure for
// every item in use, nothing for vacant slots.
BudgetStep offeredDeposit(const core::BudgetData& data, float amount);

// What stays free in checking after the set-aside (negative when more is
// set aside than deposited), worked out as the recording will.
float freeRestOf(const core::BudgetData& data, const BudgetStep& deposit);

// The Deposit step: recorded and saved, or LeftForMenu after Z.
SessionStepOutcome runDepositStep(BudgetRun& run);

}  // namespace budget
