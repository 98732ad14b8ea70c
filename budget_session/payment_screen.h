#pragma once
// Pay bills: the items with what is due this period marked, the item paid
// and the amount (its payment offered); a time-payment account shows how
// the payment splits into interest, escrow and principal and the balance
// after it. Each payment is recorded and saved; D ends paying bills.

#include "budget_session/session_run.h"

namespace budget {

// The Pay bills step. Leaves menuReturn set when left with Z.
void runPaymentStep(BudgetRun& run);

}  // namespace budget
