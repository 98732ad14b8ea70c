#pragma once
// The budget table, its correction editor and the review step.

#include "budget_init/step_outcome.h"
#include "budget_init/tally_run.h"

namespace tallyset {

// Clears the screen and draws the table; returns the vacant slot at which
// drawing stopped, or itemCount + 1 when every item was drawn. Sets leftRows.
int drawBudgetTable(TallyRun& run);
// Draws the row of item i (left half for 1..19, right half for 20..38) in
// the normal colour, as the table shows it.
void drawItemRow(TallyRun& run, int i);

// How the correction editor ended; its caller must act on it.
enum class [[nodiscard]] EditorOutcome{
    Done,         // D: back at the saved position
    LeftForMenu,  // Z, in the editor or in a corrected field: menuReturn is set
};

// The cursor editor from (entryRow, entryColumn); ends on D or Z.
EditorOutcome runCorrectionEditor(TallyRun& run);
// R in the editor: re-enters the field under the cursor; how its step ended
// (WentOn also when the cursor is on no field).
StepOutcome correctOneField(TallyRun& run);
// "Any changes? (Y/N)", the editor, and keeping MISC last, until N (Finished)
// or Z (LeftForMenu).
EntryOutcome runReviewStep(TallyRun& run);

// The editor's cursor: the marker's screen row and column.
struct CursorSpot {
  int row = 4;
  int column = 3;
  bool operator==(const CursorSpot&) const = default;
};
// One move of the editor's cursor for the arrow scan code "H" (up), "P"
// (down), "K" (left) or "M" (right); any other key leaves it in place.
CursorSpot moveEditorCursor(CursorSpot from, char arrow, int itemCount, int timePaymentCount);
// Keeps the cursor on a row that shows an item of its half of the table.
CursorSpot keepCursorOnItemRow(CursorSpot spot, int itemCount);

}  // namespace tallyset
