#pragma once
// A step recorded the way a screen of the session shows it: recorded and
// saved ("Now Saving Data."), the screen drawn again with the figures after
// the step, and only then the print offer (when printing is on), so that
// the page offered, and the page the print key prints, is the page after
// the step.

#include <functional>

#include "budget_session/money_steps.h"
#include "core/suite.h"

namespace budget {

void recordAndShow(core::Suite& suite, const BudgetStep& step,
                   const std::function<void()>& drawAfter);

// The same for any recording (a step taken back).
void recordAndShow(core::Suite& suite, const std::function<void()>& record,
                   const std::function<void()>& drawAfter);

}  // namespace budget
