#pragma once
// Pay bills: the items with what is due this period marked, the item paid
// and the amount (its payment offered); a time-payment account shows how
// the payment splits into interest, escrow and principal and the balance
// after it. Each payment is recorded and saved; D ends paying bills.

#include "budget_session/session_run.h"
#include "budget_session/step_outcome.h"

namespace budget {

// The Pay bills step: bills paid until D, or LeftForMenu after Z.
SessionStepOutcome runPaymentStep(BudgetRun& run);

}  // namespace budget
