/*
 * Asks for the amount behind on the current item until an answer is accepted or ends the step,
 * then lowers the item's arrears by it, redraws the cell and settles the marker or the correction
 * state.
 */
#include "budget_init/answer_handling.h"
#include "budget_init/budget_compute.h"
#include "budget_init/entry_prompts.h"
#include "budget_init/item_steps.h"
#include "core/masks.h"

namespace tallyset {

namespace {

void showItemArrears(TallyRun& run) {
  const auto& w = run.w;
  const char* mask = w.entryColumn == kArrearsColumn ? "######.##" : "####.##";
  showCell(run, w.entryRow, w.entryColumn + 1,
           core::formatMask(item(run, w.currentItem).arrears, mask));
}

}  // namespace

StepOutcome enterArrears(TallyRun& run) {
  auto& w = run.w;
  if (!core::isItemIndex(w.currentItem)) return outcomeOfLastAnswer(run);
  for (;;) {
    clearPromptRow(run, 24);
    showArrearsAutomaticHelp(run);
    showPrompt(run, 24, "How much are you behind on this item? (Enter '0' if none)");
    readAnswer(run);
    clearAutomaticHelp(run, AutoHelpRule::LeftHalfOnly);
    if (w.answer == "E") {
      refuseCorrection(run);
      continue;
    }
    // E was refused above: AskAgain is H's help.
    const AnswerOutcome handled = handleSpecialAnswer(run);
    if (endsTheStep(handled)) return stepEndedBy(handled);
    if (handled == AnswerOutcome::AskAgain) continue;
    break;
  }
  // Kept after the loop so that a repeated prompt cannot subtract twice: arrears of -200.02 and an
  // answer of 25 give -225.02, and 0 changes nothing.
  subtractBehindAmount(run, w.currentItem, w.answer);
  showItemArrears(run);
  if (w.correctingField == 1) {
    w.correctingField = 0;
  } else {
    eraseMarker(run);
  }
  return StepOutcome::WentOn;
}

}  // namespace tallyset
