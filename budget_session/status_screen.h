#pragma once
// Budget status: one page with every item's share, envelope, arrears and
// next due date (and a time-payment item's unpaid balance), and the money
// of the household: checking, all envelopes, the free money in checking,
// savings and reserves. The page can be printed.

#include <string>

#include "budget_session/step_history.h"
#include "budget_session/session_run.h"
#include "budget_session/step_outcome.h"
#include "core/budget_data.h"

namespace budget {

struct StatusTotals {
  float checking = 0;
  float envelopes = 0;       // all envelopes: reserveHeld of every item in use
  float freeInChecking = 0;  // checking minus all envelopes
  float savings = 0;
  float reserves = 0;
};
StatusTotals statusTotalsOf(const core::BudgetData& data);

// When the item's bill is due next, in four characters or fewer: "NOW" when
// it is due this budget period, "Wk2" (the due week, W and B budgets),
// "1st"/"2nd" (the payday, S budgets), the month of a quarterly, semiannual
// or annual bill ("Jun"); empty for items spent from every period.
std::string nextDueText(const core::BudgetData& data, const core::SessionState& session, int item);

// nextDueText with the journal's paid marks: a bill still owing is due
// "NOW"; one paid for its current due date shows its next due date.
std::string dueTextOf(const core::BudgetData& data, const core::SessionState& session,
                      const StepHistory& history, int item);

// Draws the page on rows 1..22 (the prompt rows are left alone).
void drawStatusPage(BudgetRun& run);

// The Budget Status step: the page, then P prints it, any other key goes
// back to the menu. Nothing is changed, so nothing is saved; LeftForMenu
// only when the week question was left with Z.
SessionStepOutcome runStatusStep(BudgetRun& run);

}  // namespace budget
