#include <algorithm>
#include <string>
#include <string_view>

#include "budget_init/answer_handling.h"
#include "budget_init/budget_table.h"
#include "budget_init/entry_prompts.h"
#include "budget_init/entry_screens.h"
#include "budget_init/item_steps.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/screen_text.h"

namespace tallyset {

namespace {

constexpr std::string_view kEditorHelp = "Use Arrow keys to move Cursor. R=Ready to correct. D=Done  Z=Menu";
constexpr int kFirstItemRow = 4;
constexpr int kLastItemRow = 22;

// A left-half row stands for item row - 3.
bool rowIsTimePaymentItem(int row, int timePaymentCount) { return row - 3 <= timePaymentCount; }

bool isArrow(const std::string& key) {
  return key == "H" || key == "P" || key == "K" || key == "M";
}

CursorSpot moveDown(CursorSpot spot, int timePaymentCount) {
  // Below the last time-payment item there are no interest, escrow or
  // balance cells to land on.
  const bool timePaymentColumn = spot.column == 9 || spot.column == 14 || spot.column == 22;
  if (timePaymentColumn && spot.row - 3 >= timePaymentCount) spot.column = 32;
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
    case 71: spot.column = 62; return spot;
    case 62: spot.column = 56; return spot;
    case 56: spot.column = 41; return spot;
    case 41: spot.column = 32; return spot;
    case 32: spot.column = rowIsTimePaymentItem(spot.row, timePaymentCount) ? 22 : 3; return spot;
    case 22: spot.column = 14; return spot;
    case 14: spot.column = 9; return spot;
    case 9: spot.column = 3; return spot;
    case 3: return spot;
    default: return moveDown(spot, timePaymentCount);
  }
}

// ... and the right arrow act as the left arrow.
CursorSpot moveRight(CursorSpot spot, int itemCount, int timePaymentCount) {
  switch (spot.column) {
    case 3: spot.column = rowIsTimePaymentItem(spot.row, timePaymentCount) ? 9 : 32; return spot;
    case 9: spot.column = 14; return spot;
    case 14: spot.column = 22; return spot;
    case 22: spot.column = 32; return spot;
    case 32: spot.column = 41; return spot;
    case 41: spot.column = itemCount >= 20 ? 56 : 41; return spot;
    case 56: spot.column = 62; return spot;
    case 62: spot.column = 71; return spot;
    case 71: return spot;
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
  if (w.entryColumn != 1 && w.entryColumn != 54) showMarkerAt(run, w.entryRow, w.entryColumn);

  const int savedIndex = w.savedColumn >= 55 ? w.savedRow + 16 : w.savedRow - 3;
  const bool timePayment = w.reviewMode == 0 && savedIndex <= run.suite.data.timePaymentCount;
  core::useRole(run.suite, core::Role::Prompt);
  core::blankRow(run.suite, 24);
  core::useRole(run.suite, core::Role::HelpLine);
  core::blankRow(run.suite, 23);
  core::showAt(run.suite, 23, 1, timePayment ? kTimePaymentHelpLine : kOtherItemsHelpLine);
}

struct FieldCell {
  int column;
  int blanks;        // the width of the value right of the marker
  int indexOffset;   // item = row + offset
  void (*enter)(TallyRun&);
};

constexpr FieldCell kFieldCells[] = {
    {3, 5, -3, enterItemCode},   {9, 5, -3, enterInterestRate}, {14, 6, -3, enterEscrow},
    {22, 9, -3, enterBalance},   {32, 8, -3, enterPayment},     {41, 1, -3, enterFrequency},
    {56, 5, 16, enterItemCode},  {62, 8, 16, enterPayment},     {71, 1, 16, enterFrequency},
};

}  // namespace

CursorSpot moveEditorCursor(CursorSpot from, char arrow, int itemCount, int timePaymentCount) {
  switch (arrow) {
    case 'M': return moveRight(from, itemCount, timePaymentCount);
    case 'K': return moveLeft(from, timePaymentCount);
    case 'P': return moveDown(from, timePaymentCount);
    case 'H': return moveUp(from);
    default: return from;
  }
}

CursorSpot keepCursorOnItemRow(CursorSpot spot, int itemCount) {
  if (spot.column < 56 && spot.row > itemCount + 3) spot.row = itemCount + 3;
  if (spot.column >= 56 && spot.row > itemCount - 16) spot.row = itemCount - 16;
  // A cursor above the first item row (a list without items in this half,
  // or a start position off the table) stays on the first item row.
  spot.row = std::max(spot.row, kFirstItemRow);
  return spot;
}

void runCorrectionEditor(TallyRun& run) {
  auto& w = run.w;
  core::useRole(run.suite, core::Role::HelpLine);
  core::blankRow(run.suite, 23);
  for (;;) {
    showEditorPrompt(run);
    const CursorSpot kept = keepCursorOnItemRow({w.entryRow, w.entryColumn}, run.suite.data.itemCount);
    w.entryRow = static_cast<std::int16_t>(kept.row);
    showMarkerAt(run, w.entryRow, w.entryColumn);

    const std::string key = core::arrowOf(core::waitKey(run.suite));
    if (isArrow(key)) {
      eraseMarkerAt(run, w.entryRow, w.entryColumn);
      const CursorSpot moved = moveEditorCursor({w.entryRow, w.entryColumn}, key[0],
                                                run.suite.data.itemCount, run.suite.data.timePaymentCount);
      w.entryRow = static_cast<std::int16_t>(moved.row);
      w.entryColumn = static_cast<std::int16_t>(moved.column);
    } else if (key == "R") {
      core::useRole(run.suite, core::Role::Prompt);
      core::blankRow(run.suite, 24);
      correctOneField(run);
      if (run.suite.menuReturn != 0) return;
      core::useRole(run.suite, core::Role::Prompt);
      core::blankRow(run.suite, 24);
    } else if (key == "D") {
      endAtSavedPosition(run);
      return;
    } else if (key == "Z") {
      w.answer = "Z";
      handleSpecialAnswer(run);
      return;
    }
  }
}

void correctOneField(TallyRun& run) {
  auto& w = run.w;
  const auto cell = std::find_if(std::begin(kFieldCells), std::end(kFieldCells),
                                 [&](const FieldCell& c) { return c.column == w.entryColumn; });
  if (cell == std::end(kFieldCells)) return;
  const int index = w.entryRow + cell->indexOffset;
  if (!core::isItemIndex(index)) return;

  core::useRole(run.suite, core::Role::Normal);
  core::showAt(run.suite, w.entryRow, w.entryColumn + 1, std::string(static_cast<size_t>(cell->blanks), ' '));
  w.correctingField = 1;
  w.savedItem = w.currentItem;
  w.currentItem = static_cast<std::int16_t>(index);
  const CursorSpot before{w.entryRow, w.entryColumn};
  cell->enter(run);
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
    if (run.suite.menuReturn == 0) drawItemRow(run, index);
  }
}

}  // namespace tallyset
