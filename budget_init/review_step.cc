#include <algorithm>
#include <string>

#include "budget_init/answer_handling.h"
#include "budget_init/budget_entry.h"
#include "budget_init/budget_table.h"
#include "budget_init/item_moves.h"
#include "budget_init/table_geometry.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/screen_text.h"

namespace tallyset {

namespace {

// MISC must be the last item: the first item named MISC moves one place
// towards the end when an item follows it. True when an item is named MISC
// (the table is then redrawn).
bool keepMiscLast(TallyRun& run) {
  auto& data = run.suite.data;
  const int scanEnd = std::min<int>(data.itemCount, core::kItemSlots);
  for (int i = 1; i <= scanEnd; ++i) {
    if (item(run, i).itemCode != "MISC") continue;
    if (i < core::kItemSlots && item(run, i + 1).itemCode != core::kVacantCode) {
      exchangeItems(data, i, i + 1);
      // The list never holds more than its 38 slots.
      if (data.itemCount < core::kItemSlots) ++data.itemCount;
    }
    return true;
  }
  return false;
}

// Y, N, or Z (the save question, then back to the menu).
AnswerOutcome askForChanges(TallyRun& run) {
  core::useRole(run.suite, core::Role::HelpLine);
  core::blankRow(run.suite, 23);
  core::useRole(run.suite, core::Role::Prompt);
  core::blankRow(run.suite, 24);
  core::showAt(run.suite, 24, 1, "Any changes? (Y/N)");
  run.w.answer = core::askYesNoMenu(run.suite);
  return handleSpecialAnswer(run);
}

}  // namespace

EntryOutcome runReviewStep(TallyRun& run) {
  auto& w = run.w;
  for (;;) {
    if (askForChanges(run) == AnswerOutcome::LeftForMenu) break;
    if (w.answer == "N") {
      core::useRole(run.suite, core::Role::Prompt);
      core::blankRow(run.suite, 24);
      w.reviewMode = ReviewMode::Off;
      return EntryOutcome::Finished;
    }
    w.reviewMode = ReviewMode::Reviewing;
    run.suite.data.budgetRevised = 1;
    // The editor starts, and ends, on the first item's code.
    w.entryRow = w.savedRow = kFirstItemRow;
    w.entryColumn = w.savedColumn = kCodeColumn;
    if (runCorrectionEditor(run) == EditorOutcome::LeftForMenu) break;
    if (keepMiscLast(run) && runBudgetEntry(run) == EntryOutcome::LeftForMenu) break;
  }
  // Left with Z: the next budget flow must not take itself for the redraw
  // after corrections.
  w.reviewMode = ReviewMode::Off;
  return EntryOutcome::LeftForMenu;
}

}  // namespace tallyset
