#include "income_savings/savings_block.h"

// Placeholder until the savings block is written.
namespace purserep {

void showSavings(PurseRun&) {}
void enterTotalSavings(PurseRun&) {}
void enterReserveCode(PurseRun&, int) {}
void enterReserveAmount(PurseRun&, int) {}
void askSavingsChanges(PurseRun& run) { run.w.changeMode = 0; }
void drawSavingsExplanationText(PurseRun&) {}

}  // namespace purserep
