#include "budget_session/step_merge.h"

#include <algorithm>
#include <vector>

#include "core/budget_figures.h"
#include "core/cents.h"

namespace budget {

namespace {

// One amount a step can move, in each of the three data sets.
struct MovedAmount {
  float before, after;
  float* saved;
};

// The amounts the step moved, with their place in saved; empty when an item
// the step moved has another code (or is gone) in saved, so that a change is
// never put on the wrong item.
bool movedAmounts(const core::BudgetData& before, const core::BudgetData& after,
                  core::BudgetData& saved, std::vector<MovedAmount>& moved) {
  moved.clear();
  const auto add = [&](float was, float is, float& in) {
    if (was != is) moved.push_back({was, is, &in});
  };
  add(before.checkingBalance, after.checkingBalance, saved.checkingBalance);
  add(before.checkingChange, after.checkingChange, saved.checkingChange);
  const int items = std::min(core::listedItemCount(before), core::listedItemCount(after));
  for (int i = 1; i <= items; ++i) {
    const core::BudgetItem& was = before.items[static_cast<size_t>(i)];
    const core::BudgetItem& is = after.items[static_cast<size_t>(i)];
    if (was.reserveHeld == is.reserveHeld && was.arrears == is.arrears && was.balance == is.balance)
      continue;
    if (i > core::listedItemCount(saved) ||
        saved.items[static_cast<size_t>(i)].itemCode != was.itemCode)
      return false;
    core::BudgetItem& in = saved.items[static_cast<size_t>(i)];
    add(was.reserveHeld, is.reserveHeld, in.reserveHeld);
    add(was.arrears, is.arrears, in.arrears);
    add(was.balance, is.balance, in.balance);
  }
  return true;
}

}  // namespace

StepInSave stepInSave(const core::BudgetData& before, const core::BudgetData& after,
                      const core::BudgetData& saved) {
  core::BudgetData copy = saved;
  std::vector<MovedAmount> moved;
  if (!movedAmounts(before, after, copy, moved)) return StepInSave::Unknown;
  int held = 0, missing = 0;
  for (const MovedAmount& amount : moved) {
    if (*amount.saved == amount.after)
      ++held;
    else if (*amount.saved == amount.before)
      ++missing;
  }
  if (held > 0 && missing == 0) return StepInSave::Held;
  if (missing > 0 && held == 0) return StepInSave::Missing;
  return StepInSave::Unknown;
}

void applyStepChange(const core::BudgetData& before, const core::BudgetData& after,
                     core::BudgetData& saved) {
  std::vector<MovedAmount> moved;
  if (!movedAmounts(before, after, saved, moved)) return;
  for (const MovedAmount& amount : moved)
    *amount.saved =
        core::sumToCent({*amount.saved, amount.after, -static_cast<double>(amount.before)});
}

}  // namespace budget
