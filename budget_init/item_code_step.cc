#include <algorithm>
#include <string>

#include "budget_init/answer_handling.h"
#include "budget_init/entry_prompts.h"
#include "budget_init/item_steps.h"
#include "core/keys.h"
#include "core/masks.h"
#include "core/screen_text.h"

namespace tallyset {

namespace {

constexpr int kCodeLength = 5;

// The code prompt until the answer is at most 5 characters.
void askCode(TallyRun& run) {
  for (;;) {
    showPrompt(run, 24, "Enter code (5 letters or less). If none, press <ENTER>.");
    readAnswer(run);
    // Texts of the data file cannot hold a double quote. The line input never
    // takes one; should one arrive all the same, it is not kept in the code.
    std::erase(run.w.answer, '"');
    if (run.w.answer.size() <= kCodeLength) return;
    clearPromptRow(run, 24);
    console::beep(run.suite.con);
    core::showAt(run.suite, 24, 1, "Your entry, ");
    core::show(run.suite, run.w.answer);
    core::show(run.suite, ", is over 5 characters. Press any key");
    core::waitKey(run.suite);
  }
}

// MISC makes the item the last one at once; the user must confirm it.
bool miscConfirmed(TallyRun& run) {
  run.suite.data.itemCount = run.w.currentItem;
  showPrompt(run, 24, "Is this your last Code entry? (Y/N)");
  if (core::askYesNoMenu(run.suite) == "Y") return true;
  showPrompt(run, 24, "Please entitle your LAST account 'Misc'. To continue, press any key");
  core::waitKey(run.suite);
  run.suite.data.itemCount = core::kItemSlots;
  return false;
}

// An empty code turns the slot into a blank item: no payment, frequency "-".
void blankTheItem(TallyRun& run) {
  auto& it = item(run, run.w.currentItem);
  const int row = run.w.entryRow;
  it.itemCode = core::kVacantCode;
  showCell(run, row, run.w.entryColumn + 1, it.itemCode);
  it.payment = 0;
  it.budgetFigure = 0;
  it.frequency = "-";
  if (markerOnLeftHalf(run)) {
    if (isTimePaymentItem(run, run.w.currentItem)) {
      it.interestRate = 0;
      showCell(run, row, kInterestColumn + 1, core::formatMask(0, ".###"));
      it.escrow = 0;
      showCell(run, row, kEscrowColumn + 1, core::formatMask(0, "###.##"));
    }
    it.balance = 0;
    showCell(run, row, kBalanceColumn + 1, core::formatMask(0, "######.##"));
    showCell(run, row, kPaymentColumn + 1, core::formatMask(0, "#####.##"));
    showCell(run, row, kFrequencyColumn + 1, "-");
  } else {
    showCell(run, row, kRightPaymentColumn + 1, core::formatMask(0, "#####.##"));
    showCell(run, row, kRightFrequencyColumn + 1, "-");
  }
}

// After a blank item the next item's code is asked on the next row.
void moveToNextItemRow(TallyRun& run) {
  auto& w = run.w;
  if (markerOnLeftHalf(run) && w.entryRow == kLastItemRow) {
    constexpr int firstRightItem = kLeftHalfItems + 1;
    w.entryRow = static_cast<std::int16_t>(rightRowOf(firstRightItem));
    showCell(run, w.entryRow, kRightRowStart, core::formatMask(firstRightItem, "##"));
    w.entryColumn = kRightCodeColumn;
    return;
  }
  const bool left = markerOnLeftHalf(run);
  w.entryRow = static_cast<std::int16_t>(w.entryRow + 1);
  const int next = left ? leftItemAt(w.entryRow) : rightItemAt(w.entryRow);
  // Past the last slot there is no item whose number could be written.
  if (core::isItemIndex(next))
    showCell(run, w.entryRow, left ? kLeftRowStart : kRightRowStart, core::formatMask(next, "##"));
  w.entryColumn = left ? kCodeColumn : kRightCodeColumn;
}

void storeCode(TallyRun& run) {
  auto& w = run.w;
  item(run, w.currentItem).itemCode = w.answer;
  showCell(run, w.entryRow, w.entryColumn + 1, core::formatText(w.answer));
  if (w.correctingField == 1) {
    w.correctingField = 0;
    return;
  }
  // On to the next field: interest (left) or payment (right), 6 columns on.
  w.entryColumn = static_cast<std::int16_t>(w.entryColumn + (kInterestColumn - kCodeColumn));
  if (markerOnLeftHalf(run) && !isTimePaymentItem(run, w.currentItem))
    w.entryColumn = kPaymentColumn;
}

}  // namespace

StepOutcome enterItemCode(TallyRun& run) {
  auto& w = run.w;
  if (!core::isItemIndex(w.currentItem)) return outcomeOfLastAnswer(run);
  for (;;) {
    if (isLeftHalfItem(w.currentItem) && !isTimePaymentItem(run, leftItemAt(w.entryRow)))
      showOtherItemsHelpLine(run);
    showMarker(run);
    showAutomaticHelp(run, AutoHelpRule::LeftHalfOnly);
    askCode(run);
    clearAutomaticHelp(run, AutoHelpRule::LeftHalfOnly);
    if (w.answer == "MISC" && !miscConfirmed(run)) continue;

    const AnswerOutcome handled = handleSpecialAnswer(run);
    // D refused without MISC: the caller restarts the entry at this item.
    if (w.miscMissing == 1) return stepEndedBy(handled);
    if (endsTheStep(handled)) return stepEndedBy(handled);
    if (handled == AnswerOutcome::AskAgain) continue;

    eraseMarker(run);
    if (!w.answer.empty()) {
      storeCode(run);
      return StepOutcome::WentOn;
    }
    blankTheItem(run);
    if (w.addingItem == 1) {
      w.addingItem = 0;
      return StepOutcome::WentOn;
    }
    moveToNextItemRow(run);
    w.correctingField = 0;
    return StepOutcome::WentOn;
  }
}

}  // namespace tallyset
