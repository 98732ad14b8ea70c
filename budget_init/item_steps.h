#pragma once
// The field steps of a budget item, in the order of the table's columns.

#include "budget_init/tally_run.h"

namespace tallyset {

void enterItemCode(TallyRun& run);
void enterFrequency(TallyRun& run);  // with the due-week step; calls enterDueMonth
void enterDueMonth(TallyRun& run);
void enterInterestRate(TallyRun& run);
void enterEscrow(TallyRun& run);
void enterBalance(TallyRun& run);
void enterPayment(TallyRun& run);
void enterArrears(TallyRun& run);

}  // namespace tallyset
