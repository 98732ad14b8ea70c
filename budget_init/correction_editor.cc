#include <algorithm>
#include <string>
#include <string_view>

#include "budget_init/answer_handling.h"
#include "budget_init/budget_table.h"
#include "budget_init/entry_prompts.h"
#include "budget_init/entry_screens.h"
#include "budget_init/item_steps.h"
#include "budget_init/table_geometry.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/screen_text.h"

namespace tallyset {

namespace {

constexpr std::string_view kEditorHelp = "Use Arrow keys to move Cursor. R=Ready to correct. D=Done  Z=Menu";

// The left-half item on the row is a time-payment account.
bool rowIsTimePaymentItem(int row, int timePaymentCount) {
  return leftItemAt(row) <= timePaymentCount;
}

CursorSpot moveDown(CursorSpot spot, int timePaymentCount) {
  // Below the last time-payment item there are no interest, escrow or
  // balance cells to land on.
  const bool timePaymentColumn = spot.column == kInterestColumn || spot.column == kEscrowColumn ||
                                 spot.column == kBalanceColumn;
  if (timePaymentColumn && leftItemAt(spot.row) >= timePaymentCount) spot.column = kPaymentColumn;
  if (spot.row < kLastItemRow) ++spot.row;
  return spot;
}

CursorSpot moveUp(CursorSpot spot) {
  if (spot.row > kFirstItemRow) --spot.row;
  return spot;
}

// A column that is no cursor stop (the editor was started elsewhere) makes
// the left arrow act as the down arrow.
CursorSpot moveLeft(CursorSpot spot, int timePaymentCount) {
  switch (spot.column) {
    case kRightFrequencyColumn:
      spot.column = kRightPaymentColumn;
      return spot;
    case kRightPaymentColumn:
      spot.column = kRightCodeColumn;
      return spot;
    case kRightCodeColumn:
      spot.column = kFrequencyColumn;
      return spot;
    case kFrequencyColumn:
      spot.column = kPaymentColumn;
      return spot;
    case kPaymentColumn:
      spot.column = rowIsTimePaymentItem(spot.row, timePaymentCount) ? kBalanceColumn : kCodeColumn;
      return spot;
    case kBalanceColumn:
      spot.column = kEscrowColumn;
      return spot;
    case kEscrowColumn:
      spot.column = kInterestColumn;
      return spot;
    case kInterestColumn:
      spot.column = kCodeColumn;
      return spot;
    case kCodeColumn:
      return spot;
    default: return moveDown(spot, timePaymentCount);
  }
}

// ... and the right arrow act as the left arrow.
CursorSpot moveRight(CursorSpot spot, int itemCount, int timePaymentCount) {
  switch (spot.column) {
    case kCodeColumn:
      spot.column =
          rowIsTimePaymentItem(spot.row, timePaymentCount) ? kInterestColumn : kPaymentColumn;
      return spot;
    case kInterestColumn:
      spot.column = kEscrowColumn;
      return spot;
    case kEscrowColumn:
      spot.column = kBalanceColumn;
      return spot;
    case kBalanceColumn:
      spot.column = kPaymentColumn;
      return spot;
    case kPaymentColumn:
      spot.column = kFrequencyColumn;
      return spot;
    case kFrequencyColumn:
      spot.column = itemCount > kLeftHalfItems ? kRightCodeColumn : kFrequencyColumn;
      return spot;
    case kRightCodeColumn:
      spot.column = kRightPaymentColumn;
      return spot;
    case kRightPaymentColumn:
      spot.column = kRightFrequencyColumn;
      return spot;
    case kRightFrequencyColumn:
      return spot;
    default: return moveLeft(spot, timePaymentCount);
  }
}

void showMarkerAt(TallyRun& run, int row, int column) {
  core::useRole(run.suite, core::Role::Marker);
  core::showAt(run.suite, row, column, ">");
}

void eraseMarkerAt(TallyRun& run, int row, int column) {
  core::useRole(run.suite, core::Role::Normal);
  core::showAt(run.suite, row, column, " ");
}

void showEditorPrompt(TallyRun& run) {
  core::useRole(run.suite, core::Role::Prompt);
  core::blankRow(run.suite, 24);
  core::blankRow(run.suite, 25);
  core::showAt(run.suite, 24, 1, kEditorHelp);
}

// D: back to where the editor was started, with the entry help line of
// the item there.
void endAtSavedPosition(TallyRun& run) {
  auto& w = run.w;
  eraseMarkerAt(run, w.entryRow, w.entryColumn);
  w.entryRow = w.savedRow;
  w.entryColumn = w.savedColumn;
  if (!isRowStart(w.entryColumn)) showMarkerAt(run, w.entryRow, w.entryColumn);

  const int savedIndex = itemAt(w.savedRow, w.savedColumn);
  const bool timePayment =
      w.reviewMode == ReviewMode::Off && savedIndex <= run.suite.data.timePaymentCount;
  core::useRole(run.suite, core::Role::Prompt);
  core::blankRow(run.suite, 24);
  core::useRole(run.suite, core::Role::HelpLine);
  core::blankRow(run.suite, 23);
  core::showAt(run.suite, 23, 1, timePayment ? kTimePaymentHelpLine : kOtherItemsHelpLine);
}

struct FieldCell {
  int column;
  int blanks;  // the width of the value right of the marker
  FieldStep enter;
};

constexpr FieldCell kFieldCells[] = {
    {kCodeColumn, 5, enterItemCode},
    {kInterestColumn, 5, enterInterestRate},
    {kEscrowColumn, 6, enterEscrow},
    {kBalanceColumn, 9, enterBalance},
    {kPaymentColumn, 8, enterPayment},
    {kFrequencyColumn, 1, enterFrequency},
    {kRightCodeColumn, 5, enterItemCode},
    {kRightPaymentColumn, 8, enterPayment},
    {kRightFrequencyColumn, 1, enterFrequency},
};

}  // namespace

CursorSpot moveEditorCursor(CursorSpot from, char arrow, int itemCount, int timePaymentCount) {
  switch (arrow) {
    case core::kRightArrow.front():
      return moveRight(from, itemCount, timePaymentCount);
    case core::kLeftArrow.front():
      return moveLeft(from, timePaymentCount);
    case core::kDownArrow.front():
      return moveDown(from, timePaymentCount);
    case core::kUpArrow.front():
      return moveUp(from);
    default: return from;
  }
}

CursorSpot keepCursorOnItemRow(CursorSpot spot, int itemCount) {
  // The last row of the half the cursor is in; it counts as the right half
  // from the right half's code column on.
  const bool rightHalf = spot.column >= kRightCodeColumn;
  const int lastRow = rightHalf ? rightRowOf(itemCount) : leftRowOf(itemCount);
  spot.row = std::min(spot.row, lastRow);
  // A cursor above the first item row (a list without items in this half,
  // or a start position off the table) stays on the first item row.
  spot.row = std::max(spot.row, kFirstItemRow);
  return spot;
}

EditorOutcome runCorrectionEditor(TallyRun& run) {
  auto& w = run.w;
  core::useRole(run.suite, core::Role::HelpLine);
  core::blankRow(run.suite, 23);
  for (;;) {
    showEditorPrompt(run);
    const CursorSpot kept = keepCursorOnItemRow({w.entryRow, w.entryColumn}, run.suite.data.itemCount);
    w.entryRow = static_cast<std::int16_t>(kept.row);
    showMarkerAt(run, w.entryRow, w.entryColumn);

    const std::string key = core::arrowOf(core::waitKey(run.suite));
    if (core::isArrow(key)) {
      eraseMarkerAt(run, w.entryRow, w.entryColumn);
      const CursorSpot moved = moveEditorCursor({w.entryRow, w.entryColumn}, key[0],
                                                run.suite.data.itemCount, run.suite.data.timePaymentCount);
      w.entryRow = static_cast<std::int16_t>(moved.row);
      w.entryColumn = static_cast<std::int16_t>(moved.column);
    } else if (key == "R") {
      core::useRole(run.suite, core::Role::Prompt);
      core::blankRow(run.suite, 24);
      if (correctOneField(run) == StepOutcome::LeftForMenu) return EditorOutcome::LeftForMenu;
      core::useRole(run.suite, core::Role::Prompt);
      core::blankRow(run.suite, 24);
    } else if (key == "D") {
      endAtSavedPosition(run);
      return EditorOutcome::Done;
    } else if (key == "Z") {
      w.answer = "Z";
      // Z is always the save question.
      static_cast<void>(handleSpecialAnswer(run));
      return EditorOutcome::LeftForMenu;
    }
  }
}

StepOutcome correctOneField(TallyRun& run) {
  auto& w = run.w;
  const auto cell = std::find_if(std::begin(kFieldCells), std::end(kFieldCells),
                                 [&](const FieldCell& c) { return c.column == w.entryColumn; });
  if (cell == std::end(kFieldCells)) return StepOutcome::WentOn;
  const int index = itemAt(w.entryRow, w.entryColumn);
  if (!core::isItemIndex(index)) return StepOutcome::WentOn;

  core::useRole(run.suite, core::Role::Normal);
  core::showAt(run.suite, w.entryRow, w.entryColumn + 1, std::string(static_cast<size_t>(cell->blanks), ' '));
  w.correctingField = 1;
  w.savedItem = w.currentItem;
  w.currentItem = static_cast<std::int16_t>(index);
  const CursorSpot before{w.entryRow, w.entryColumn};
  // A corrected field left with D stored nothing and the editor carries on;
  // one left with Z ends the editor.
  const StepOutcome corrected = cell->enter(run);
  w.currentItem = w.savedItem;
  // D refused at a corrected field only tells; the editor carries on.
  w.miscMissing = 0;

  // The payment and frequency steps move the marker on to the frequency and
  // the due date; the cursor stays on the cell that was corrected. Only a
  // code left blank moves it, to the next item's code.
  if (w.entryRow == before.row && w.entryColumn != before.column) {
    eraseMarkerAt(run, w.entryRow, w.entryColumn);
    w.entryColumn = static_cast<std::int16_t>(before.column);
  }

  // A field step stores its value and clears the flag; a step left with D
  // (or with Z) stored nothing: the flag must not turn the next entry step
  // into a correction, and the erased cells show the item as it stands.
  if (w.correctingField == 1) {
    w.correctingField = 0;
    if (corrected != StepOutcome::LeftForMenu) drawItemRow(run, index);
  }
  return corrected;
}

}  // namespace tallyset
