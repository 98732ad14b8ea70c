#include "budget_init/item_steps.h"

// Placeholder until the field steps are written.
namespace tallyset {

void enterItemCode(TallyRun&) {}
void enterFrequency(TallyRun&) {}
void enterDueMonth(TallyRun&) {}
void enterInterestRate(TallyRun&) {}
void enterEscrow(TallyRun&) {}
void enterBalance(TallyRun&) {}
void enterPayment(TallyRun&) {}
void enterArrears(TallyRun&) {}

}  // namespace tallyset
