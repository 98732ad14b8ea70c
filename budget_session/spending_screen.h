#pragma once
// Spending: money spent from an envelope (GAS, GROC, MISC and the items
// paid every budget period or indefinite), one recorded and saved step per
// amount; D ends the spending.

#include "budget_session/session_run.h"

namespace budget {

// The Spending step. Leaves menuReturn set when left with Z.
void runSpendingStep(BudgetRun& run);

}  // namespace budget
