#include "budget_init/budget_table.h"

#include <algorithm>
#include <string>

#include "budget_init/table_geometry.h"
#include "core/colour_roles.h"
#include "core/masks.h"
#include "core/screen_text.h"

namespace tallyset {

namespace {

constexpr std::string_view kLeftHeading = "#  CODE   INT  ESCROW   BALANCE  PAYMENT FRQ ARREARS  ";
constexpr std::string_view kRightHeading = "#  CODE  PAYMENT FRQ ARRS ";

// Row 1: the title, and the session date as the user typed it.
void drawTitleRow(TallyRun& run) {
  core::showAt(run.suite, 1, 35, "-");
  core::show(run.suite, " BUDGET ");
  core::show(run.suite, "-");
  core::show(run.suite, std::string(27, ' '));
  core::show(run.suite, run.suite.session.sessionDate);
}

// Rows 2 and 3: the headings and the rule under them; the right half only
// exists when the list runs past the left half.
void drawHeadings(TallyRun& run, int itemCount) {
  core::showAt(run.suite, 2, 1, kLeftHeading);
  if (itemCount > kLeftHalfItems) {
    core::show(run.suite, kRightHeading);
    core::showAt(run.suite, 3, 1, std::string(80, '~'));
    run.w.leftRows = kLeftHalfItems;
  } else {
    core::showAt(run.suite, 3, 1, std::string(kLeftHalfLastColumn, '~'));
    run.w.leftRows = static_cast<std::int16_t>(itemCount);
  }
}

// Each value is one piece of text, so an overflowing mask pushes the rest
// of the row right as the screen places it.
void showPieces(TallyRun& run, std::initializer_list<std::string> pieces) {
  bool first = true;
  for (const std::string& piece : pieces) {
    if (!first) core::show(run.suite, " ");
    core::show(run.suite, piece);
    first = false;
  }
}

void drawLeftRow(TallyRun& run, int i) {
  const core::BudgetItem& it = item(run, i);
  core::locate(run.suite, leftRowOf(i), kLeftRowStart);
  showPieces(run, {core::formatMask(i, "##"), core::formatText(it.itemCode),
                   core::formatMask(it.interestRate, ".###"), core::formatMask(it.escrow, "###.##"),
                   core::formatMask(it.balance, "#######.##"), core::formatMask(it.payment, "#####.##"),
                   it.frequency, core::formatMask(it.arrears, "######.##")});
}

void drawRightRow(TallyRun& run, int i) {
  const core::BudgetItem& it = item(run, i);
  core::locate(run.suite, rightRowOf(i), kRightHalfColumn);
  showPieces(run, {core::formatMask(i, "###"), core::formatText(it.itemCode),
                   core::formatMask(it.payment, "#####.##"), it.frequency,
                   core::formatMask(it.arrears, "####.##")});
}

}  // namespace

void drawItemRow(TallyRun& run, int i) {
  if (!core::isItemIndex(i)) return;
  core::useRole(run.suite, core::Role::Normal);
  if (isLeftHalfItem(i)) {
    drawLeftRow(run, i);
  } else {
    drawRightRow(run, i);
  }
}

int drawBudgetTable(TallyRun& run) {
  const int itemCount = std::clamp<int>(run.suite.data.itemCount, 0, core::kItemSlots);
  core::useRole(run.suite, core::Role::Normal);
  core::clearScreen(run.suite);
  drawTitleRow(run);
  drawHeadings(run, itemCount);

  // The list ends at its first vacant slot: the items after it were never entered.
  for (int i = 1; i <= run.w.leftRows; ++i) {
    if (core::isVacantSlot(item(run, i))) return i;
    drawItemRow(run, i);
  }
  for (int i = kLeftHalfItems + 1; i <= itemCount; ++i) {
    if (core::isVacantSlot(item(run, i))) return i;
    drawItemRow(run, i);
  }
  return itemCount + 1;
}

}  // namespace tallyset
