#pragma once
// Small pieces the field steps of a budget item share: the prompt rows, the
// field marker, the table cells, and what the budget cycle offers.

#include <string>
#include <string_view>

#include "budget_init/table_geometry.h"
#include "budget_init/tally_run.h"

namespace tallyset {

inline constexpr std::string_view kOtherItemsHelpLine =
    "Enter other items to be budgeted .  D=Done  E=Error  Z=Menu  H=Help";

// In the prompt colour: blanks the row and writes text at its column 1.
void showPrompt(TallyRun& run, int row, std::string_view text);
// In the prompt colour: blanks the row.
void clearPromptRow(TallyRun& run, int row);
// Reads a typed line at the cursor into w.answer, upper-cased.
void readAnswer(TallyRun& run);

// The field marker ">" at (entryRow, entryColumn) in the marker colour; the
// normal colour is selected afterwards.
void showMarker(TallyRun& run);
// A blank at (entryRow, entryColumn) in the normal colour.
void eraseMarker(TallyRun& run);
// Writes a cell of the budget table in the normal colour.
void showCell(TallyRun& run, int row, int column, std::string_view text);

// Row 23 in the help-line colour: the help line for the items after the
// time-payment accounts; the prompt colour is selected afterwards.
void showOtherItemsHelpLine(TallyRun& run);

// Items 1..timePaymentCount are the time-payment accounts.
bool isTimePaymentItem(const TallyRun& run, int i);
// The marker stands in the left half of the table.
bool markerOnLeftHalf(const TallyRun& run);

// The budget cycle: 'W', 'B', 'S', or 'M' for any other letter.
char budgetCycle(const TallyRun& run);
// The frequency letter of an item paid once per budget period: W, B, T, and
// I (indefinite) in a monthly budget.
std::string ownCycleLetter(const TallyRun& run);

// The number a single key stands for: "1".."9" give 1..9, every other key 0.
int keyValue(std::string_view key);

}  // namespace tallyset
