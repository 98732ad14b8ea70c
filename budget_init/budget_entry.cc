#include "budget_init/budget_entry.h"

#include <algorithm>

#include "budget_init/budget_table.h"
#include "budget_init/entry_prompts.h"
#include "budget_init/entry_screens.h"
#include "budget_init/item_steps.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/masks.h"
#include "core/screen_text.h"
#include "core/week_of_month.h"

namespace tallyset {

namespace {

// Row 23: the time-payment line while the item is a time-payment account.
void showEntryHelpLine(TallyRun& run) {
  if (isTimePaymentItem(run, run.w.currentItem)) {
    core::useRole(run.suite, core::Role::HelpLine);
    core::blankRow(run.suite, 23);
    core::showAt(run.suite, 23, 1, kTimePaymentHelpLine);
  } else {
    showOtherItemsHelpLine(run);
  }
}

// How the entry of one item ended: the next item, the entry again from this
// item (D refused without MISC), or the end of the entry.
enum class ItemOutcome { Next, Restart, Finished, LeftForMenu };

// The end of the entry that a field step's D or Z brought.
ItemOutcome entryEndedBy(StepOutcome step) {
  return step == StepOutcome::LeftForMenu ? ItemOutcome::LeftForMenu : ItemOutcome::Finished;
}

// The code step, again for each following item while codes are left blank.
ItemOutcome enterCodes(TallyRun& run) {
  auto& w = run.w;
  for (;;) {
    const StepOutcome code = enterItemCode(run);
    if (w.miscMissing == 1) {
      w.miscMissing = 0;
      return ItemOutcome::Restart;
    }
    if (endsTheEntry(code)) return entryEndedBy(code);
    showMarker(run);
    if (item(run, w.currentItem).itemCode != core::kVacantCode) return ItemOutcome::Next;
    if (w.currentItem >= run.suite.data.itemCount) return ItemOutcome::Finished;
    // An added item left blank is the whole entry: the next slot holds an
    // item of the list that is not being entered.
    if (run.suite.menuCode == core::MenuCode::AddDelete) return ItemOutcome::Finished;
    w.currentItem = static_cast<std::int16_t>(w.currentItem + 1);
  }
}

// Interest, escrow and balance of a time-payment account in the left half.
StepOutcome enterTimePaymentFields(TallyRun& run) {
  for (const FieldStep step : {enterInterestRate, enterEscrow, enterBalance}) {
    const StepOutcome outcome = step(run);
    if (endsTheEntry(outcome)) return outcome;
  }
  return StepOutcome::WentOn;
}

// The arrears question, unless the frequency has no due date or the
// correction editor was left at the start of an item row.
StepOutcome askArrearsWhenDue(TallyRun& run) {
  auto& w = run.w;
  if (editorOpenedAtRowStart(w.savedColumn)) {
    w.savedColumn = 0;
    return StepOutcome::WentOn;
  }
  if (w.redoFlag == RedoFlag::NoDueDate) {
    w.redoFlag = RedoFlag::Clear;
    return StepOutcome::WentOn;
  }
  const StepOutcome arrears = enterArrears(run);
  if (endsTheEntry(arrears)) return arrears;
  w.savedColumn = 0;
  return StepOutcome::WentOn;
}

ItemOutcome enterOneItem(TallyRun& run) {
  auto& w = run.w;
  if (w.currentItem > run.suite.data.timePaymentCount) showOtherItemsHelpLine(run);
  if (!isLeftHalfItem(w.currentItem)) {
    w.entryRow = static_cast<std::int16_t>(rightRowOf(w.currentItem));
    w.entryColumn = kRightRowStart;
  }
  // The item number at the row start, then the marker on its code.
  showCell(run, w.entryRow, w.entryColumn, core::formatMask(w.currentItem, "##"));
  w.entryColumn = static_cast<std::int16_t>(w.entryColumn + (kCodeColumn - kLeftRowStart));

  const ItemOutcome codes = enterCodes(run);
  if (codes != ItemOutcome::Next) return codes;

  const bool leftHalf = isLeftHalfItem(w.currentItem);
  if (leftHalf && leftItemAt(w.entryRow) > run.suite.data.timePaymentCount) {
    w.entryColumn = kPaymentColumn;
    showMarker(run);
  } else if (leftHalf) {
    const StepOutcome timePayment = enterTimePaymentFields(run);
    if (endsTheEntry(timePayment)) return entryEndedBy(timePayment);
  }
  for (const FieldStep step : {enterPayment, enterFrequency, askArrearsWhenDue}) {
    const StepOutcome outcome = step(run);
    if (endsTheEntry(outcome)) return entryEndedBy(outcome);
  }

  if (run.suite.menuCode == core::MenuCode::AddDelete) return ItemOutcome::Finished;
  if (item(run, w.currentItem).itemCode == "MISC") {
    run.suite.data.itemCount = w.currentItem;
    return ItemOutcome::Finished;
  }
  w.entryColumn = kLeftRowStart;
  w.entryRow = static_cast<std::int16_t>(w.entryRow + 1);
  return ItemOutcome::Next;
}

// The entry resumes at currentItem, on its row.
void restartAtCurrentItem(TallyRun& run) {
  auto& w = run.w;
  w.entryRow = static_cast<std::int16_t>(leftRowOf(w.currentItem));
  w.entryColumn = kLeftRowStart;
  w.firstEntryItem = w.currentItem;
  w.redoFlag = RedoFlag::Clear;
  showEntryHelpLine(run);
}

// Items from firstEntryItem to the last item of the list, until MISC is
// done, the last slot is left blank, or the user leaves with D or Z.
EntryOutcome runItemLoop(TallyRun& run) {
  auto& w = run.w;
  for (;;) {
    const int lastItem = std::min<int>(run.suite.data.itemCount, core::kItemSlots);
    ItemOutcome outcome = ItemOutcome::Next;
    for (w.currentItem = static_cast<std::int16_t>(std::max<int>(w.firstEntryItem, 1));
         w.currentItem <= lastItem; w.currentItem = static_cast<std::int16_t>(w.currentItem + 1)) {
      outcome = enterOneItem(run);
      if (outcome != ItemOutcome::Next) break;
    }
    if (outcome == ItemOutcome::Finished || outcome == ItemOutcome::LeftForMenu) {
      // D refused at a later field ends the entry all the same; the refusal
      // must not make the next code answered (in the editor or a later
      // entry) count as refused too.
      w.miscMissing = 0;
      return outcome == ItemOutcome::LeftForMenu ? EntryOutcome::LeftForMenu
                                                 : EntryOutcome::Finished;
    }
    if (outcome == ItemOutcome::Restart) {
      restartAtCurrentItem(run);
      continue;
    }
    core::useRole(run.suite, core::Role::HelpLine);
    core::blankRow(run.suite, 23);
    return EntryOutcome::Finished;
  }
}

// Draws the table and decides where the entry goes on: at the first
// vacant slot, or nowhere when the list has none.
EntryOutcome drawTableAndEnter(TallyRun& run) {
  auto& w = run.w;
  const int stop = drawBudgetTable(run);
  if (stop > run.suite.data.itemCount || !core::isItemIndex(stop)) return EntryOutcome::Finished;
  w.currentItem = static_cast<std::int16_t>(stop);
  if (stop == 1) {
    w.firstEntryItem = 1;
    w.entryRow = kFirstItemRow;
    w.entryColumn = kLeftRowStart;
    w.redoFlag = RedoFlag::ResumeAtSlot;
  } else if (stop > 20) {
    w.firstEntryItem = static_cast<std::int16_t>(stop);
    w.entryColumn = kLeftRowStart;
    w.redoFlag = RedoFlag::ResumeAtSlot;
  }

  if (w.redoFlag == RedoFlag::ResumeAtSlot) {
    w.redoFlag = RedoFlag::Clear;
    showEntryHelpLine(run);
  } else if (w.redoFlag == RedoFlag::Clear && run.suite.menuCode == core::MenuCode::AddDelete) {
    return EntryOutcome::Finished;
  } else {
    restartAtCurrentItem(run);
  }
  return runItemLoop(run);
}

// The questions before the table: the count in Create Budget, then the
// week (W, B, Create Budget only) or payday (S). False when left with Z.
bool askOpeningQuestions(TallyRun& run) {
  const bool creating = run.suite.menuCode == core::MenuCode::CreateBudget;
  const char cycle = budgetCycle(run);
  if (creating && !askTimePaymentCount(run)) return false;
  if (creating && (cycle == 'W' || cycle == 'B')) {
    core::showWeekOfMonthScreen(run.suite);
    core::waitKey(run.suite);
    core::useRole(run.suite, core::Role::Normal);
    core::clearScreen(run.suite);
    return askAndStoreWeekOrPayday(run);
  }
  if (cycle == 'S') {
    core::clearScreen(run.suite);
    return askAndStoreWeekOrPayday(run);
  }
  return true;
}

// Add/Delete: the slot the add step prepared is entered directly, after
// the week or payday question.
EntryOutcome enterPreparedSlot(TallyRun& run) {
  auto& w = run.w;
  if (budgetCycle(run) != 'M' && !askAndStoreWeekOrPayday(run)) return EntryOutcome::LeftForMenu;
  if (!core::isItemIndex(w.savedItem)) return EntryOutcome::Finished;
  w.currentItem = w.savedItem;
  restartAtCurrentItem(run);
  return runItemLoop(run);
}

}  // namespace

EntryOutcome runBudgetEntry(TallyRun& run) {
  auto& w = run.w;
  if (w.redoFlag == RedoFlag::Clear) {
    core::useRole(run.suite, core::Role::Normal);
    core::clearScreen(run.suite);
  }
  if (w.reviewMode == ReviewMode::Reviewing) {
    w.reviewMode = ReviewMode::Off;
    core::useRole(run.suite, core::Role::Normal);
    core::clearScreen(run.suite);
  } else if (run.suite.menuCode == core::MenuCode::AddDelete) {
    if (w.redoFlag == RedoFlag::LeftRowPrepared || w.redoFlag == RedoFlag::RightRowPrepared)
      return enterPreparedSlot(run);
  } else if (!askOpeningQuestions(run)) {
    return EntryOutcome::LeftForMenu;
  }
  return drawTableAndEnter(run);
}

}  // namespace tallyset
