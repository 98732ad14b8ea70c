#pragma once
// What a step changed in BUDGDATA, kept in the journal after the step's
// transactions, so that the step can be taken back exactly: checking, and
// each item whose envelope, arrears or unpaid balance moved, before and
// after, in BUDGDATA's own form of an amount. hledger reads them as
// comments:
//   ; step 0123456789abcdef changed checking 1000 to 1500, change 10 to 510
//   ; step 0123456789abcdef changed item 2 RENT: envelope 800 to 1000.01, arrears 0 to 0
// (a time-payment item adds ", balance 10000 to 9820"). The code is the
// item's account component, so that no code can end the line early.

#include <string>
#include <string_view>
#include <vector>

#include "core/budget_data.h"

namespace budget {

struct ItemChange {
  int slot = 0;
  std::string code;  // the account component of the item's code
  float heldBefore = 0, heldAfter = 0;
  float arrearsBefore = 0, arrearsAfter = 0;
  bool loan = false;  // a time-payment item: its balance too
  float balanceBefore = 0, balanceAfter = 0;
};

struct StepChanges {
  std::string stepId;
  bool checkingChanged = false;
  float checkingBefore = 0, checkingAfter = 0;
  float changeBefore = 0, changeAfter = 0;  // checkingChange
  std::vector<ItemChange> items;
  bool empty() const { return !checkingChanged && items.empty(); }
};

StepChanges stepChangesOf(const std::string& stepId, const core::BudgetData& before,
                          const core::BudgetData& after);

// The comment lines of the changes, then a blank line; "" when nothing changed.
std::string stepChangesText(const StepChanges& changes);

// Reads one line of stepChangesText into changes (of the step the line
// names, which changes.stepId then holds); false for any other line.
bool readStepChangeLine(std::string_view line, StepChanges& changes);

// True when the data set holds what the step left: every field it changed
// at its value after the step (the item still under its code). False when
// another program has changed one of them since.
bool holdsStepResult(const core::BudgetData& data, const StepChanges& changes);

// The fields the step changed put back as they were before it.
void putBackBefore(core::BudgetData& data, const StepChanges& changes);

}  // namespace budget
