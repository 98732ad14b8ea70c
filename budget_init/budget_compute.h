#pragma once
// Budget figures and arrears of an item.

#include <string_view>

#include "budget_init/tally_run.h"

namespace tallyset {

// Stores the letter into frequency[i] and converts payment[i] to one budget period.
void computeBudgetFigure(TallyRun& run, int i, std::string_view letter);
// Arrears of a quarterly, semiannual or annual item due in dueMonth (1..12); shown.
void computePeriodicItemArrears(TallyRun& run, int i, int dueMonth);
// Arrears of a monthly item due in dueWeek (W, B: 1..4; S: half 1..2); shown.
void computeMonthlyItemArrears(TallyRun& run, int i, int dueWeek);
// Lowers arrears[i] by the amount typed at the arrears prompt.
void subtractBehindAmount(TallyRun& run, int i, std::string_view answerText);
// Writes arrears[i] at the marker row, one column right of the marker.
void showArrears(TallyRun& run, int i);

}  // namespace tallyset
