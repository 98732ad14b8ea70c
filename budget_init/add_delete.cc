#include "budget_init/add_delete.h"

#include <cmath>
#include <string>

#include "budget_init/answer_handling.h"
#include "budget_init/budget_entry.h"
#include "budget_init/budget_table.h"
#include "budget_init/entry_prompts.h"
#include "budget_init/item_moves.h"
#include "budget_init/table_geometry.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/masks.h"
#include "core/rounding.h"
#include "core/saving.h"
#include "core/screen_text.h"

namespace tallyset {

namespace {

// A part of the flow left with Z: no item is being added any more, and the
// menu comes back.
bool leftForMenu(TallyRun& run, EntryOutcome outcome) {
  if (outcome != EntryOutcome::LeftForMenu) return false;
  run.w.addingItem = 0;
  return leftForMenu(run.suite, outcome);
}

// "Add or Delete? ('A' or 'D') (Z=Menu)" with the two initials in the banner colours.
std::string askAddOrDelete(TallyRun& run) {
  auto& suite = run.suite;
  for (;;) {
    clearPromptRow(run, 24);
    core::useRole(suite, core::Role::Banner);
    core::showAt(suite, 24, 1, "A");
    core::useRole(suite, core::Role::Prompt);
    core::show(suite, "dd or ");
    core::useRole(suite, core::Role::Banner);
    core::show(suite, "D");
    core::useRole(suite, core::Role::Prompt);
    core::show(suite, "elete? ('A' or 'D')");
    core::show(suite, " (Z=Menu)");
    const std::string key = core::waitKey(suite);
    if (key == "A" || key == "D" || key == "Z") return key;
  }
}

void showNoRoom(TallyRun& run, std::string_view endPiece1, std::string_view endPiece2) {
  clearPromptRow(run, 24);
  clearPromptRow(run, 25);
  core::showAt(run.suite, 24, 1, "There is no room for a new item. You may want to combine with ");
  core::showAt(run.suite, 25, 1, endPiece1);
  core::show(run.suite, endPiece2);
  core::waitKey(run.suite);
}

// Clears the new item's row but for its number and marks which half of the
// table it is in, so that the driver enters just this item.
void prepareNewRow(TallyRun& run) {
  auto& w = run.w;
  const int i = w.savedItem;
  if (!core::isItemIndex(i)) return;
  core::useRole(run.suite, core::Role::Normal);
  // Everything right of the item number: columns 4..52 on the left, 54..80 on the right.
  if (isLeftHalfItem(i)) {
    w.entryRow = static_cast<std::int16_t>(leftRowOf(i));
    w.entryColumn = kCodeColumn + 1;
    core::showAt(run.suite, w.entryRow, w.entryColumn,
                 std::string(kLeftHalfLastColumn - kCodeColumn, ' '));
    w.redoFlag = RedoFlag::LeftRowPrepared;
  } else {
    w.entryRow = static_cast<std::int16_t>(rightRowOf(i));
    w.entryColumn = kRightRowStart;
    core::showAt(run.suite, w.entryRow, w.entryColumn,
                 std::string(console::kColumns - kRightRowStart + 1, ' '));
    w.redoFlag = RedoFlag::RightRowPrepared;
  }
  auto& it = item(run, i);
  it.reserveHeld = 0;
  if (!isTimePaymentItem(run, i)) it.balance = 0;
}

// After items moved the table is drawn again, before the new row is prepared.
void placeNewItem(TallyRun& run, const NewItemSlot& place) {
  if (place.kind == NewItemSlot::Kind::MovedItems) {
    core::useRole(run.suite, core::Role::Normal);
    drawBudgetTable(run);
  }
  run.w.savedItem = static_cast<std::int16_t>(place.slot);
  prepareNewRow(run);
}

EntryOutcome addItem(TallyRun& run) {
  clearPromptRow(run, 24);
  core::showAt(run.suite, 24, 1, "Is new item a Time-Payment account? (Y/N) (Z=Menu)");
  run.w.answer = core::askYesNoMenu(run.suite);
  if (handleSpecialAnswer(run) == AnswerOutcome::LeftForMenu) return EntryOutcome::LeftForMenu;

  if (run.w.answer == "Y") {
    const NewItemSlot place = makeRoomForTimePaymentItem(run.suite.data);
    if (place.kind == NewItemSlot::Kind::NoRoom) {
      showNoRoom(run, "another item, or delete an item. To continue, ", "press any key.");
      return EntryOutcome::Finished;
    }
    placeNewItem(run, place);
  } else {
    const NewItemSlot place = makeRoomForOtherItem(run.suite.data);
    if (place.kind == NewItemSlot::Kind::NoRoom) {
      showNoRoom(run, "another item, or delete an item. To continue, press ", "any key.");
      return EntryOutcome::Finished;
    }
    placeNewItem(run, place);
  }
  return EntryOutcome::Finished;
}

void askItemNumber(TallyRun& run) {
  auto& w = run.w;
  w.redoFlag = RedoFlag::Clear;
  clearPromptRow(run, 24);
  core::showAt(run.suite, 24, 1, "Enter # of Budget-item you wish to delete.(1-");
  core::show(run.suite, core::formatNumber(run.suite.data.itemCount));
  core::show(run.suite, ") (Z=Menu)");
  readAnswer(run);
}

void refuseOutOfRange(TallyRun& run) {
  clearPromptRow(run, 24);
  core::showAt(run.suite, 24, 1, "Your entry, ");
  core::show(run.suite, run.w.answer);
  core::show(run.suite, ", is not within range of 1 to ");
  core::show(run.suite, core::formatNumber(run.suite.data.itemCount));
  core::show(run.suite, " Press any key.");
  core::waitKey(run.suite);
}

// The item number, asked until it names an item of the list; 0 after Z.
int chooseItemToDelete(TallyRun& run) {
  auto& w = run.w;
  for (;;) {
    askItemNumber(run);
    checkNumericAnswer(run);
    if (w.redoFlag == RedoFlag::AnswerRefused) continue;
    const AnswerOutcome handled = handleSpecialAnswer(run);
    // A refused D here says only that the list must end with MISC; the next
    // code prompt must not take it for its own refusal.
    w.miscMissing = 0;
    if (handled == AnswerOutcome::LeftForMenu) return 0;
    // Rounded halves to even; the command letters read as 0.
    const double n = core::roundHalfToEven(answerValue(w.answer));
    if (n >= 1 && n <= run.suite.data.itemCount) return static_cast<int>(n);
    refuseOutOfRange(run);
  }
}

EntryOutcome deleteItem(TallyRun& run) {
  const int n = chooseItemToDelete(run);
  if (n == 0) return EntryOutcome::LeftForMenu;
  deleteItemAt(run.suite.data, n);
  return EntryOutcome::Finished;
}

bool doneAddingOrDeleting(TallyRun& run) {
  clearPromptRow(run, 24);
  core::showAt(run.suite, 24, 1, "Are you done adding or deleting? (Y/N)");
  return core::askYesNoMenu(run.suite) != "N";
}

void showReserveMessage(TallyRun& run) {
  clearPromptRow(run, 24);
  core::showAt(run.suite, 24, 1,
               "All reserve amts of any deleted accounts have been transferred to your");
  core::showAt(run.suite, 25, 1, "MISC account. Press any key to continue.");
  core::waitKey(run.suite);
  clearPromptRow(run, 25);
}

// One addition or deletion and the entry or redraw after it; false when
// the flow was left with Z.
bool addOrDeleteOnce(TallyRun& run) {
  const std::string choice = askAddOrDelete(run);
  if (choice == "Z") {
    core::askSaveOnMenu(run.suite);
    return !leftForMenu(run, EntryOutcome::LeftForMenu);
  }
  if (choice == "A") run.w.addingItem = 1;
  const EntryOutcome changed = choice == "A" ? addItem(run) : deleteItem(run);
  if (leftForMenu(run, changed)) return false;

  core::useRole(run.suite, core::Role::Normal);
  const EntryOutcome entry = runBudgetEntry(run);
  // The code step ends an added item's entry on an empty code only while
  // the item is being added; later entries move on to the next item.
  run.w.addingItem = 0;
  return !leftForMenu(run, entry);
}

}  // namespace

void runAddDeleteFlow(TallyRun& run) {
  if (leftForMenu(run, runBudgetEntry(run))) return;
  for (;;) {
    if (!addOrDeleteOnce(run)) return;
    if (doneAddingOrDeleting(run)) break;
    run.w.redoFlag = RedoFlag::Clear;
  }

  showReserveMessage(run);
  if (leftForMenu(run, runReviewStep(run))) return;
  run.w.redoFlag = RedoFlag::Clear;
  run.w.reviewMode = ReviewMode::Off;
  core::saveAfterStep(run.suite);
}

}  // namespace tallyset
