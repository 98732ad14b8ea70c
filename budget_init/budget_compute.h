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
// A week, payday or due week outside the weeks-behind table leaves them as they are.
void computeMonthlyItemArrears(TallyRun& run, int i, int dueWeek);
// Lowers arrears[i] by the amount typed at the arrears prompt.
void subtractBehindAmount(TallyRun& run, int i, std::string_view answerText);
// Writes arrears[i] at the marker row, one column right of the marker.
void showArrears(TallyRun& run, int i);

// The pure conversions behind the operations above.

// The budget figure of a payment for the cycle letter and the frequency
// letter; `current` comes back where no conversion applies to the cycle.
float budgetFigureFor(std::string_view programType, std::string_view frequency, float payment,
                      float current);
// The budget periods of the current month already passed, by cycle letter
// and the session's week of the month (W, B) or payday (S); 0 in a monthly
// budget and for a week or payday that is not known.
int periodsPassedThisMonth(std::string_view programType, int weekOfMonth, int paydayNumber);
// The arrears of a quarterly (Q), semiannual (S) or annual (A) item due in
// dueMonth, seen from sessionMonth; negative when behind.
float periodicArrears(std::string_view frequency, float payment, float budgetFigure,
                      int sessionMonth, int dueMonth, int periodsPassed);

}  // namespace tallyset
