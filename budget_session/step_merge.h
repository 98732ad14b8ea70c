#pragma once
// A step interrupted by a kill, when another program saved BUDGDATA before
// the next start of the budget session: tallyset, purserep or budgdata
// import read BUDGDATA, changed something and saved it. That program read
// BUDGDATA either before the step reached it or after; the step is a change
// (so much out of this envelope and out of checking), so it is told which by
// the money the step moved, and applied to the other program's save when
// that save does not hold it yet.

#include "core/budget_data.h"

namespace budget {

enum class StepInSave {
  Held,     // every amount the step moved is as the step left it
  Missing,  // every amount the step moved is as it was before the step
  Unknown   // some of each, or none of either: the other program changed them too
};

// Compares saved with the data set before the step and after it, on the
// amounts the step moved (checking, and each item's envelope, arrears and
// balance), of the items whose code is still the same in saved; the
// amounts the other program changed too tell nothing and are passed over.
StepInSave stepInSave(const core::BudgetData& before, const core::BudgetData& after,
                      const core::BudgetData& saved);

// The step applied to saved as the change it is: each amount it moved is
// moved by as much in saved, to the cent.
void applyStepChange(const core::BudgetData& before, const core::BudgetData& after,
                     core::BudgetData& saved);

}  // namespace budget
